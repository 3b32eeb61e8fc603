// velmora_bench's entry: Google Benchmark's flags, then an application on Qt's offscreen platform.
#include "Benchmarks.h"
#include "Look.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The window benchmarks measure our painting, not a display server's, so they draw offscreen.
    char platformOption[] = "-platform";
    char platform[] = "offscreen";
    char* qtArguments[] = {argv[0], platformOption, platform, nullptr};
    int qtArgumentCount = 3;
    QApplication application(qtArgumentCount, qtArguments);
    velmora::ApplyDesignLook();

    velmora::bench::RegisterConversionBenchmarks();
    velmora::bench::RegisterWindowBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
