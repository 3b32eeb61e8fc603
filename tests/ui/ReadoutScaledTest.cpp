// The readout under high-DPI scaling: every dot stays a crisp solid square.
#include "LCDScreen.h"

#include <QtTest>

#include <cmath>

using velmora::TLCDScreen;

class ReadoutScaledTest : public QObject {
    Q_OBJECT

private slots:
    void dotsAreCrispSquares();
};

// Run with QT_SCALE_FACTOR set; each dot covers round(2 * ratio) device pixels each way, all of one
// colour, with face colour around it, and no pixel blends the yellow with anything else.
void ReadoutScaledTest::dotsAreCrispSquares()
{
    TLCDScreen readout(3);
    readout.SetText("888");
    const QPixmap pixmap = readout.grab();
    const qreal ratio = pixmap.devicePixelRatio();
    QVERIFY2(ratio > 1, "run this test with QT_SCALE_FACTOR above 1");
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.width(), static_cast<int>(std::lround(52 * ratio)));

    const QRgb yellow = qRgb(255, 255, 0);
    const QRgb shadow = readout.palette().color(QPalette::Dark).rgb();
    const QRgb face = readout.palette().color(QPalette::Button).rgb();
    const auto device = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
    const int dot = device(2);

    for (int column = 0; column < 15; ++column) {
        for (int row = 0; row < 7; ++row) {
            const int left = device(4 + 3 * column);
            const int top = device(4 + 3 * row);
            const QRgb colour = image.pixel(left, top);
            QVERIFY(colour == yellow || colour == shadow);
            for (int y = top; y < top + dot; ++y)
                for (int x = left; x < left + dot; ++x)
                    QCOMPARE(image.pixel(x, y), colour);
            QCOMPARE(image.pixel(left + dot, top), face);
            QCOMPARE(image.pixel(left, top + dot), face);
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

QTEST_MAIN(ReadoutScaledTest)
#include "ReadoutScaledTest.moc"
