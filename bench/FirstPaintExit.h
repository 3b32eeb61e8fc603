// Ends a start-up probe at the end of its window's first complete paint, and reports when that was and
// how much memory the process held at its peak.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace velmora::bench {

class TFirstPaintExit : public QObject {
public:
    explicit TFirstPaintExit(QWidget* window) { window->installEventFilter(this); }

protected:
    // The window is painted first, then its children, then the result goes to the screen, all
    // within one event; a zero timer fires once that event is done.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FPainted) {
            FPainted = true;
            QTimer::singleShot(0, this, &TFirstPaintExit::ReportAndQuit);
        }
        return false;
    }

private:
    // The wall clock in microseconds since the epoch, to be set against the moment the program was
    // started, and the peak resident memory in KiB.
    static void ReportAndQuit()
    {
        const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("%lld %ld\n", static_cast<long long>(now.count()), usage.ru_maxrss);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    bool FPainted = false;
};

} // namespace velmora::bench
