// One conversion ("convert") or one readout paint ("paint"), each after a warm-up, for callgrind to
// count: scripts/bench collects only inside the function named Counted...
#include "Convert.h"
#include "LCDScreen.h"

#include <QApplication>
#include <QImage>

#include <cstdio>
#include <string_view>

namespace {

[[gnu::noinline]] velmora::TReadoutSet CountedConvertEntry()
{
    return velmora::ConvertEntry("117", 10);
}

[[gnu::noinline]] void CountedReadoutPaint(velmora::TLCDScreen& readout, QImage& image)
{
    readout.render(&image);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string_view what = argc > 1 ? argv[1] : "";
    if (what == "convert") {
        // The warm-up binds the library's calls, which the counted call would otherwise pay for.
        velmora::ConvertEntry("117", 10);
        return CountedConvertEntry().View == velmora::rvDrumSet ? 0 : 1;
    }
    if (what == "paint") {
        char platformOption[] = "-platform";
        char platform[] = "offscreen";
        char* qtArguments[] = {argv[0], platformOption, platform, nullptr};
        int qtArgumentCount = 3;
        QApplication application(qtArgumentCount, qtArguments);
        velmora::TLCDScreen readout(3);
        readout.SetText("117");
        QImage image(readout.size(), QImage::Format_RGB32);
        readout.render(&image);
        CountedReadoutPaint(readout, image);
        return 0;
    }
    std::fprintf(stderr, "usage: %s convert|paint\n", argv[0]);
    return 2;
}
