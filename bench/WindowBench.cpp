// The window's share of a keystroke: one readout painted into an image, and a keystroke from the number
// field's new text until every visible readout has been repainted.
#include "Benchmarks.h"
#include "LCDScreen.h"
#include "Main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <array>
#include <vector>

namespace velmora::bench {

namespace {

void BM_ReadoutPaint(benchmark::State& state, int chars, std::string_view text)
{
    TLCDScreen readout(chars);
    readout.SetText(text);
    QImage image(readout.size(), QImage::Format_RGB32);
    for (auto _ : state)
        readout.render(&image);
}

// Notes which of the readouts have received a paint event since the last Reset.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(const QList<TLCDScreen*>& readouts)
        : FReadouts(readouts.begin(), readouts.end())
        , FPainted(FReadouts.size())
    {
        for (TLCDScreen* readout : FReadouts)
            readout->installEventFilter(this);
    }

    void Reset() { std::fill(FPainted.begin(), FPainted.end(), false); }

    bool EveryVisibleOnePainted() const
    {
        for (std::size_t i = 0; i < FReadouts.size(); ++i) {
            if (FReadouts[i]->isVisible() && !FPainted[i])
                return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto found = std::find(FReadouts.begin(), FReadouts.end(), watched);
            FPainted[static_cast<std::size_t>(found - FReadouts.begin())] = true;
        }
        return false;
    }

private:
    std::vector<TLCDScreen*> FReadouts;
    std::vector<bool> FPainted;
};

// Runs the event loop until the condition holds; false if it still does not after a few seconds.
template <typename Condition> bool ProcessEventsUntil(Condition condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.hasExpired(5000))
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Alternates the number field between two texts, as typing and deleting a last digit does.
void BM_Keystroke(benchmark::State& state, QString first, QString second)
{
    TFormMain window([](const std::string&) { return false; });
    window.show();
    auto* number = window.findChild<QLineEdit*>(QStringLiteral("EditNr"));
    TPaintWatch watch(window.findChildren<TLCDScreen*>());
    number->setText(second);
    if (!ProcessEventsUntil(
            [&] { return window.windowHandle()->isExposed() && watch.EveryVisibleOnePainted(); })) {
        state.SkipWithError("the window was never shown");
        return;
    }

    const std::array<QString, 2> texts{first, second};
    std::size_t next = 0;
    for (auto _ : state) {
        watch.Reset();
        number->setText(texts[next]);
        next ^= 1;
        if (!ProcessEventsUntil([&] { return watch.EveryVisibleOnePainted(); })) {
            state.SkipWithError("a visible readout was not repainted");
            return;
        }
    }
}

} // namespace

void RegisterWindowBenchmarks()
{
    benchmark::RegisterBenchmark("ReadoutPaint/3_chars", BM_ReadoutPaint, 3, "117");
    benchmark::RegisterBenchmark("ReadoutPaint/5_chars", BM_ReadoutPaint, 5, "32641");
    benchmark::RegisterBenchmark(
        "Keystroke/bank_view", BM_Keystroke, QStringLiteral("42"), QStringLiteral("43"));
    benchmark::RegisterBenchmark(
        "Keystroke/view_switch", BM_Keystroke, QStringLiteral("117"), QStringLiteral("17"));
}

} // namespace velmora::bench
