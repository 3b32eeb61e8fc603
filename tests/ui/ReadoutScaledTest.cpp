// The window under high-DPI scaling: every readout dot stays a crisp solid square on one even grid,
// and the copy picture keeps whole device pixels per design pixel.
#include "Design.h"
#include "LCDScreen.h"
#include "Main.h"
#include "Shell32X.h"

#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QPixmap>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <vector>

using velmora::TLCDScreen;

namespace {

struct TRun {
    int Start, Length;
};

// The runs of pixels that differ from `face` along a line, between `from` and `to`.
template <typename PixelAt> std::vector<TRun> RunsOff(QRgb face, int from, int to, PixelAt pixelAt)
{
    std::vector<TRun> runs;
    for (int i = from; i < to; ++i) {
        if (pixelAt(i) == face)
            continue;
        if (!runs.empty() && runs.back().Start + runs.back().Length == i)
            ++runs.back().Length;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

} // namespace

class ReadoutScaledTest : public QObject {
    Q_OBJECT

private slots:
    void dotsAreCrispSquaresOnOneGrid();
    void theCopyPictureIsDrawnAtAWholeScaleAndCentred();
};

// Run with QT_SCALE_FACTOR set. Through the first row of dots and the first column of dots, the dots
// are runs of one size, one pitch apart from the first to the last, across cells as well; each dot is
// a solid square, and no pixel blends the yellow with anything else.
void ReadoutScaledTest::dotsAreCrispSquaresOnOneGrid()
{
    TLCDScreen readout(3);
    readout.SetText("888");
    const QPixmap pixmap = readout.grab();
    const qreal ratio = pixmap.devicePixelRatio();
    QVERIFY2(ratio > 1, "run this test with QT_SCALE_FACTOR above 1");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.width(), static_cast<int>(std::lround(52 * ratio)));
    QCOMPARE(image.height(), static_cast<int>(std::lround(28 * ratio)));

    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb shadow = readout.palette().color(QPalette::Dark).rgb();
    const QRgb face = readout.palette().color(QPalette::Button).rgb();
    const int border = std::max(1, static_cast<int>(std::lround(ratio)));

    // The first row and column inside the border that hold a dot.
    const auto runsAcross = [&](int y) {
        return RunsOff(face, border, image.width() - border, [&](int x) { return image.pixel(x, y); });
    };
    int top = border;
    while (top < image.height() - border && runsAcross(top).empty())
        ++top;
    const std::vector<TRun> columns = runsAcross(top);
    const int left = columns.empty() ? border : columns.front().Start;
    const std::vector<TRun> rows
        = RunsOff(face, border, image.height() - border, [&](int y) { return image.pixel(left, y); });
    QCOMPARE(columns.size(), std::size_t{15});
    QCOMPARE(rows.size(), std::size_t{7});

    const int dot = columns.front().Length;
    const int pitch = columns[1].Start - columns[0].Start;
    QVERIFY(dot >= std::lround(2 * ratio) - 1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        QCOMPARE(columns[i].Length, dot);
        QCOMPARE(columns[i].Start, left + static_cast<int>(i) * pitch);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].Length, dot);
        QCOMPARE(rows[i].Start, top + static_cast<int>(i) * pitch);
    }

    for (const TRun& column : columns) {
        for (const TRun& row : rows) {
            const QRgb colour = image.pixel(column.Start, row.Start);
            QVERIFY(colour == yellow || colour == shadow);
            for (int y = row.Start; y < row.Start + dot; ++y)
                for (int x = column.Start; x < column.Start + dot; ++x)
                    QCOMPARE(image.pixel(x, y), colour);
        }
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgb(image.pixel(x, y));
            const bool yellowish = pixel.red() > 200 && pixel.green() > 200 && pixel.blue() < 100;
            QVERIFY(!yellowish || image.pixel(x, y) == yellow);
        }
    }
}

// Each colour of the picture covers its design pixels times a whole scale squared, no pixel blends
// two of them, and the picture's 16 by 16 cell is centred in the button.
void ReadoutScaledTest::theCopyPictureIsDrawnAtAWholeScaleAndCentred()
{
    velmora::TFormMain window(&velmora::ShellOpen);
    window.findChild<QLineEdit*>("EditNr")->setText(QStringLiteral("117"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* button = window.findChild<QToolButton*>("SpeedButton1");
    const QPixmap pixmap = button->grab();
    QVERIFY2(pixmap.devicePixelRatio() > 1, "run this test with QT_SCALE_FACTOR above 1");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb face = button->palette().color(QPalette::Window).rgb();

    QMap<QRgb, int> counted;
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == face)
                continue;
            ++counted[pixel];
            drawn |= QRect(x, y, 1, 1);
        }
    }
    QMap<QRgb, int> designed;
    QRect designDrawn;
    const auto& drawing = velmora::design::CopyPicture;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char key = drawing[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (key == 'm')
                continue;
            ++designed[0xFF000000U | velmora::design::CopyPictureColour(key)];
            designDrawn |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(counted.keys(), designed.keys());
    const int scale = drawn.width() / designDrawn.width();
    QVERIFY(scale >= 1);
    QCOMPARE(drawn.size(), designDrawn.size() * scale);
    for (auto colour = designed.cbegin(); colour != designed.cend(); ++colour)
        QCOMPARE(counted[colour.key()], colour.value() * scale * scale);

    const QPoint cell = drawn.topLeft() - designDrawn.topLeft() * scale;
    QVERIFY(std::abs(2 * cell.x() + 16 * scale - image.width()) <= 2);
    QVERIFY(std::abs(2 * cell.y() + 16 * scale - image.height()) <= 2);
}

QTEST_MAIN(ReadoutScaledTest)
#include "ReadoutScaledTest.moc"
