// The dot-matrix readout, pixel by pixel, at a device pixel ratio of 1.
#include "Readout.h"
#include "LCDScreen.h"
#include "PaintCounter.h"

#include <QImage>
#include <QPalette>
#include <QTest>

#include <set>
#include <utility>

using velmora::GlyphFor;
using velmora::TLCDScreen;

namespace {

// The dots of one text that should be lit, as (dot column across the whole readout, row).
std::set<std::pair<int, int>> LitDots(std::string_view text, int chars)
{
    std::set<std::pair<int, int>> lit;
    // Stops at the shorter of the two: "1234567" in 5 cells gives five glyphs, and "7" in 2 cells
    // leaves the second without lit dots.
    for (int cell = 0; cell < chars && cell < static_cast<int>(text.size()); ++cell) {
        const auto rows = GlyphFor(text[static_cast<std::size_t>(cell)]);
        // Bit 0x10 is the leftmost of the five columns and 0x01 the rightmost. Cells follow each
        // other without a spare column, so column 2 of the second cell is 1 * 5 + 2 = 7.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (rows[static_cast<std::size_t>(row)] & (0x10 >> column))
                    lit.insert({cell * 5 + column, row});
    }
    return lit;
}

// The fixed format makes pixel() return opaque values that compare directly with qRgb() and lets
// two grabs be compared as whole images.
QImage Grab(TLCDScreen& readout)
{
    return readout.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ReadoutTest : public QObject {
    Q_OBJECT

private slots:
    void drawsBorderBackgroundAndDotGrid_data();
    void drawsBorderBackgroundAndDotGrid();
    void zeroCarriesItsDiagonal();
    void minusIsOneMiddleRow();
    void charactersWithoutAShapeShowAsBlank();
    void writingTheSameTextRepaintsAtOnce();
};

void ReadoutTest::drawsBorderBackgroundAndDotGrid_data()
{
    QTest::addColumn<int>("chars");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QSize>("size");

    // Widths follow from 5 dot columns per character at 3 pixels each, plus 7: two margins of 4,
    // less the gap after the last dot. So 3 characters give 15 * 3 + 7 = 52, and 7 rows give 7 * 3
    // + 7 = 28.
    QTest::newRow("3 chars, negative") << 3 << QByteArray("-10") << QSize(52, 28);
    QTest::newRow("5 chars, text cut after 5") << 5 << QByteArray("1234567") << QSize(82, 28);
    QTest::newRow("2 chars, short text leaves blank cells") << 2 << QByteArray("7") << QSize(37, 28);
    QTest::newRow("3 chars, empty") << 3 << QByteArray() << QSize(52, 28);
}

// Every pixel is checked against the look of the readout: a one-pixel sunken border, three pixels
// of face colour, then 2 by 2 dots at a pitch of 3 pixels, lit yellow or unlit in the shadow colour.
void ReadoutTest::drawsBorderBackgroundAndDotGrid()
{
    QFETCH(int, chars);
    QFETCH(QByteArray, text);
    QFETCH(QSize, size);

    TLCDScreen readout(chars);
    readout.SetText(text.toStdString());
    const QImage image = Grab(readout);
    QCOMPARE(image.size(), size);

    const QPalette& colors = readout.palette();
    const QRgb face = colors.color(QPalette::Button).rgb();
    const QRgb shadow = colors.color(QPalette::Dark).rgb();
    const QRgb highlight = colors.color(QPalette::Light).rgb();
    const QRgb yellow = qRgb(255, 255, 0);
    // If two of these were the same, a border or dot in the wrong colour could pass unseen.
    QVERIFY(face != shadow && shadow != highlight && face != highlight);

    const auto lit = LitDots(text.toStdString(), chars);
    // Keeps the check from being hollow: a text that isn't empty must light at least one dot. A
    // row of spaces alone would fail here.
    QVERIFY(!text.isEmpty() == !lit.empty());
    const int w = size.width();
    const int h = size.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            QRgb expected = face;
            // The order settles the corners: top right belongs to the shadow, bottom left to the
            // highlight. Dots start at pixel 4, so x = 4 and 5 are dot column 0, x = 6 is a gap
            // and x = 7 begins column 1.
            if (y == 0 || (x == 0 && y < h - 1))
                expected = shadow;
            else if (y == h - 1 || x == w - 1)
                expected = highlight;
            else if (x >= 4 && y >= 4 && (x - 4) % 3 < 2 && (y - 4) % 3 < 2 && x < w - 4 && y < h - 4)
                expected = lit.count({(x - 4) / 3, (y - 4) / 3}) ? yellow : shadow;
            if (image.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

// The classic LCD zero: a ring with a stroke from bottom left to top right.
void ReadoutTest::zeroCarriesItsDiagonal()
{
    TLCDScreen readout(1);
    readout.SetText("0");
    const QImage image = Grab(readout);
    // Samples the top left pixel of a dot; column 3, row 2 is read at (13, 10).
    const auto isLit
        = [&](int column, int row) { return image.pixel(4 + 3 * column, 4 + 3 * row) == qRgb(255, 255, 0); };
    QVERIFY(isLit(1, 4));
    QVERIFY(isLit(2, 3));
    QVERIFY(isLit(3, 2));
    // The mirrored dots must stay dark, or a stroke leaning the other way, or a cross, would pass
    // too.
    QVERIFY(!isLit(1, 2));
    QVERIFY(!isLit(3, 4));
    QVERIFY(isLit(0, 3) && isLit(4, 3) && isLit(2, 0) && isLit(2, 6));
}

void ReadoutTest::minusIsOneMiddleRow()
{
    TLCDScreen readout(1);
    readout.SetText("-");
    const QImage image = Grab(readout);
    // Comparing against row == 3 checks both ways: the five middle dots are lit and the other
    // thirty are not.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 5; ++column)
            QCOMPARE(image.pixel(4 + 3 * column, 4 + 3 * row) == qRgb(255, 255, 0), row == 3);
}

void ReadoutTest::charactersWithoutAShapeShowAsBlank()
{
    TLCDScreen blank(3);
    blank.SetText("   ");
    TLCDScreen unknown(3);
    unknown.SetText("A\t?");
    QCOMPARE(Grab(unknown), Grab(blank));
}

void ReadoutTest::writingTheSameTextRepaintsAtOnce()
{
    QWidget window;
    // The window owns the readout and deletes it when it goes out of scope.
    auto* readout = new TLCDScreen(3, &window);
    window.show();
    // Waiting comes before the counter is installed, so that the paints of first showing the
    // window are not counted.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const PaintCounter paints(readout);
    readout->SetText("  1");
    // No events are processed between SetText and this check, so a repaint that was merely
    // scheduled would still count 0.
    QCOMPARE(paints.Count(), 1);
    readout->SetText("  1");
    QCOMPARE(paints.Count(), 2);
}

QTEST_MAIN(ReadoutTest)
#include "ReadoutTest.moc"
