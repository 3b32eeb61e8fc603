// Build tool: writes the window icon's pictures from an .ico file as a C++ header of ARGB pixels, so
// that the program shows its icon without reading an .ico, which would load Qt's image-format plug-ins
// at every start. Only the pictures up to the window's largest size are kept.
//
// usage: velmora_icon_pixels ICO HEADER
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The largest picture a window's icon is shown at; desktops draw larger ones from the desktop file's SVG.
constexpr int LargestSize = 64;

int Fail(const std::string& message)
{
    std::fprintf(stderr, "velmora_icon_pixels: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return Fail("usage: velmora_icon_pixels ICO HEADER");

    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    std::vector<QImage> pictures;
    for (int index = 0; index < reader.imageCount(); ++index) {
        if (!reader.jumpToImage(index))
            return Fail("cannot find picture " + std::to_string(index) + " of " + argv[1]);
        const QImage picture = reader.read();
        if (picture.isNull())
            return Fail("cannot read " + std::string(argv[1]) + ": " + reader.errorString().toStdString());
        if (picture.width() <= LargestSize && picture.width() == picture.height())
            pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    }
    if (pictures.empty())
        return Fail(std::string("no square picture of at most 64 pixels in ") + argv[1]);

    std::ostringstream header;
    header << "// Made by velmora_icon_pixels from the program's .ico at build time.\n"
              "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace velmora::icon {\n\n"
           << std::hex << std::setfill('0');
    for (const QImage& picture : pictures) {
        header << "inline constexpr std::uint32_t Pixels" << std::dec << picture.width() << std::hex
               << "[] = {";
        for (int y = 0; y < picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            header << "\n   ";
            for (int x = 0; x < picture.width(); ++x)
                header << " 0x" << std::setw(8) << line[x] << ',';
        }
        header << "\n};\n\n";
    }
    header << std::dec << "struct TPicture {\n    int Size;\n    const std::uint32_t* Pixels;\n};\n\n"
           << "inline constexpr std::array<TPicture, " << pictures.size() << "> Pictures{{\n";
    for (const QImage& picture : pictures)
        header << "    {" << picture.width() << ", Pixels" << picture.width() << "},\n";
    header << "}};\n\n} // namespace velmora::icon\n";

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << header.str();
    out.close();
    if (!out)
        return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
