// Helps the end-to-end test read the window: where the design puts the controls it works, and
// readouts painted by the very widget the window shows, to read the screen's cells against.
#include "Design.h"
#include "LCDScreen.h"

#include <QApplication>
#include <QImage>
#include <QStringList>

#include <array>
#include <cstdio>
#include <string_view>

namespace {

using velmora::TLCDScreen;
namespace design = velmora::design;

struct TNamedPlace {
    std::string_view Name;
    design::TPlace Place;
};

struct TNamedRect {
    std::string_view Name;
    design::TRect Rect;
};

constexpr design::TPlace In(const design::TRect& group, const design::TPlace& place)
{
    return {group.X + place.X, group.Y + place.Y};
}

constexpr design::TRect In(const design::TRect& group, const design::TRect& rect)
{
    return {group.X + rect.X, group.Y + rect.Y, rect.Width, rect.Height};
}

// Places relative to the window's client area.
constexpr std::array<TNamedPlace, 8> Readouts{{
    {"LCDMSB", In(design::GroupBank, design::LCDMSB)},
    {"LCDLSB", In(design::GroupBank, design::LCDLSB)},
    {"LCD16", In(design::GroupBank, design::LCD16)},
    {"LCDB", In(design::GroupPgm, design::LCDB)},
    {"LCDMIDI", In(design::GroupPgm, design::LCDMIDI)},
    {"LCDMIDI_Dr", In(design::GroupDrum, design::LCDMIDI_Dr)},
    {"LCDB_Dr", In(design::GroupDrum, design::LCDB_Dr)},
    {"LCDCh", In(design::GroupDrum, design::LCDCh)},
}};

constexpr std::array<TNamedRect, 5> Controls{{
    {"EditNr", design::EditNr},
    {"TxtCopyright", design::TxtCopyright},
    {"EditD10", In(design::GroupDrum, design::EditD10)},
    {"SpeedButton1", In(design::GroupDrum, design::SpeedButton1)},
    {"UDCh", In(design::GroupDrum, design::UDCh)},
}};

void PrintLayout()
{
    std::printf("{\"client\": [%d, %d],\n", design::ClientWidth, design::ClientHeight);
    std::printf(" \"dots\": {\"inset\": %d, \"size\": %d, \"pitch\": %d, \"columns\": %d, \"rows\": %d, "
                "\"cell\": %d},\n",
        TLCDScreen::Inset, TLCDScreen::DotSize, TLCDScreen::DotPitch, TLCDScreen::DotColumns,
        TLCDScreen::DotRows, TLCDScreen::CellWidth);
    std::printf(" \"readouts\": {");
    const char* separator = "";
    for (const auto& [name, place] : Readouts) {
        std::printf(
            "%s\"%.*s\": [%d, %d]", separator, static_cast<int>(name.size()), name.data(), place.X, place.Y);
        separator = ", ";
    }
    std::printf("},\n \"controls\": {");
    separator = "";
    for (const auto& [name, rect] : Controls) {
        std::printf("%s\"%.*s\": [%d, %d, %d, %d]", separator, static_cast<int>(name.size()), name.data(),
            rect.X, rect.Y, rect.Width, rect.Height);
        separator = ", ";
    }
    std::printf("}}\n");
}

// One readout as wide as `text`, painted as the window paints it.
bool SaveReadout(const QString& text, const QString& file)
{
    TLCDScreen readout(static_cast<int>(text.size()));
    readout.SetText(text.toLatin1().toStdString());
    return readout.grab().toImage().save(file, "PPM");
}

} // namespace

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2 && arguments[1] == QLatin1String("layout")) {
        PrintLayout();
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == QLatin1String("readout"))
        return SaveReadout(arguments[2], arguments[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: velmora_design_probe layout | readout TEXT FILE.ppm\n");
    return 2;
}
