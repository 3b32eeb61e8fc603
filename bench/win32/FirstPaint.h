// Ends a Windows start-up probe once its window is shown and fully painted, and reports when that was.
#pragma once

#include <windows.h>

#include <cstdio>

namespace velmora::bench {

// Handles messages until none is left, once the caller has shown its window: by then the window and
// every child have had their first WM_PAINT. Prints the moment as Unix time in microseconds, for
// the script that started the probe to subtract its own start time from.
inline int PaintAndReport()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    GdiFlush();
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    // FILETIME counts 100 ns steps from 1601; Unix time starts 11,644,473,600 seconds later.
    const unsigned long long ticks
        = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    std::printf("%llu\n", (ticks - 116'444'736'000'000'000ULL) / 10);
    return 0;
}

} // namespace velmora::bench
