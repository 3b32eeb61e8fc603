// The window as designed: its controls, their places, captions and first texts, fonts, focus and flags.
#include "Contrast.h"
#include "Design.h"
#include "LCDScreen.h"
#include "Shell32X.h"

#include "CaptionCheck.h"
#include "WindowFixture.h"
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <utility>

using velmora::TLCDScreen;

namespace {

QString TextOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (const auto* readout = qobject_cast<const TLCDScreen*>(control))
        return QString::fromStdString(readout->Text());
    return {};
}

} // namespace

class WindowTest : public WindowFixture {
    Q_OBJECT

private slots:
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void controlsAreCreatedInDesignOrder();
    void fonts();
    void windowFrame();
    void iconIsTheProgramsIcoUpTo64Pixels();
    void numberFieldHasFocusWithItsTextSelected();
    void numberFieldTakesTheEntryLengthAndNoMore();
    void tabVisitsTheNumberFieldAndTheMessageOnly();
    void captionsFitTheirLabelsAndStayInside();
    void captionsStayWholeAndClearInAWiderFont();
    void opensAtTheTopLeftOfTheAvailableArea();
    void copyPictureIsTwoPagesOnATransparentGround();
    void aDarkPaletteKeepsTheLinkAndTheCopyPictureReadable_data();
    void aDarkPaletteKeepsTheLinkAndTheCopyPictureReadable();

private:
};

void WindowTest::controlsAsDesigned_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");

    const auto row
        = [](const char* name, const char* parent, QRect place, const QString& text, bool visible) {
              QTest::newRow(name) << QString::fromLatin1(parent) << place << text << visible;
          };
    row("Label1", "", {8, 8, 213, 23}, "Enter Bank Program #: B", true);
    row("EditNr", "", {224, 4, 73, 29}, "0", true);
    row("GroupBank", "", {8, 48, 137, 137}, "Bank", true);
    row("Label3", "GroupBank", {32, 56, 20, 13}, "MSB", true);
    row("LCDMSB", "GroupBank", {16, 21, 52, 28}, "  0", true);
    row("Label2", "GroupBank", {88, 56, 17, 13}, "LSB", true);
    row("LCDLSB", "GroupBank", {72, 21, 52, 28}, "  0", true);
    row("LCD16", "GroupBank", {32, 77, 82, 28}, "    0", true);
    row("Label4", "GroupBank", {56, 112, 27, 13}, "16 Bit", true);
    row("GroupPgm", "", {160, 48, 137, 137}, "Program", true);
    row("LCDB", "GroupPgm", {40, 77, 52, 28}, "127", true);
    row("Label7", "GroupPgm", {32, 112, 76, 13}, "B-Bank Program", true);
    row("LCDMIDI", "GroupPgm", {40, 21, 52, 28}, "127", true);
    row("Label5", "GroupPgm", {32, 56, 67, 13}, "MIDI-Program", true);
    row("GroupDrum", "", {8, 48, 289, 137}, "Drum Set", false);
    row("Label6", "GroupDrum", {8, 24, 256, 13}, "Switch to Drums in selected channel (SysEx message)",
        false);
    row("SpeedButton1", "GroupDrum", {256, 40, 23, 22}, "", false);
    row("LCDMIDI_Dr", "GroupDrum", {32, 77, 52, 28}, "127", false);
    row("Label8", "GroupDrum", {24, 112, 67, 13}, "MIDI-Program", false);
    row("LCDB_Dr", "GroupDrum", {120, 77, 52, 28}, "127", false);
    row("Label9", "GroupDrum", {112, 112, 76, 13}, "B-Bank Program", false);
    row("LCDCh", "GroupDrum", {208, 77, 37, 28}, "10", false);
    row("Label10", "GroupDrum", {200, 112, 72, 13}, "Drums Channel", false);
    row("EditD10", "GroupDrum", {8, 40, 249, 22}, "", false);
    row("UDCh", "GroupDrum", {248, 77, 16, 28}, "", false);
}

// Labels may grow where the font at hand is wider; everything else is exact.
void WindowTest::controlsAsDesigned()
{
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);
    QFETCH(bool, visible);

    const auto* control = FWindow->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    const QWidget* expectedParent
        = parent.isEmpty() ? FWindow.get() : FWindow->findChild<QWidget*>(parent, Qt::FindDirectChildrenOnly);
    QCOMPARE(control->parentWidget(), expectedParent);
    QCOMPARE(control->height(), place.height());
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        // A left-aligned caption grows to the right only, a centred one about its centre.
        QVERIFY(control->geometry().contains(place));
        QCOMPARE(control->y(), place.y());
        if (label->alignment() & Qt::AlignHCenter)
            QVERIFY(std::abs(control->geometry().center().x() - place.center().x()) <= 1);
        else
            QCOMPARE(control->x(), place.x());
    } else {
        QCOMPARE(control->pos(), place.topLeft());
        QCOMPARE(control->width(), place.width());
    }
    if (!text.isEmpty() || !qobject_cast<const QLabel*>(control))
        QCOMPARE(TextOf(control), text);
    QCOMPARE(control->isVisibleTo(FWindow.get()), visible);
}

void WindowTest::controlsAreCreatedInDesignOrder()
{
    const QStringList window{"Label1", "TxtCopyright", "EditNr", "GroupBank", "GroupPgm", "GroupDrum"};
    const QStringList bank{"Label3", "LCDMSB", "Label2", "LCDLSB", "LCD16", "Label4"};
    const QStringList program{"LCDB", "Label7", "LCDMIDI", "Label5"};
    const QStringList drum{"Label6", "SpeedButton1", "LCDMIDI_Dr", "Label8", "LCDB_Dr", "Label9", "LCDCh",
        "Label10", "EditD10", "UDCh"};
    const auto namesUnder = [](const QObject* parent) -> QStringList {
        QStringList names;
        for (const QObject* child : parent->children())
            if (child->isWidgetType() && !child->objectName().isEmpty())
                names << child->objectName();
        return names;
    };
    QCOMPARE(namesUnder(FWindow.get()), window);
    QCOMPARE(namesUnder(FWindow->findChild<QGroupBox*>("GroupBank")), bank);
    QCOMPARE(namesUnder(FWindow->findChild<QGroupBox*>("GroupPgm")), program);
    QCOMPARE(namesUnder(FWindow->findChild<QGroupBox*>("GroupDrum")), drum);
}

void WindowTest::fonts()
{
    const auto fontOf = [this](const char* name) { return FWindow->findChild<QWidget*>(name)->font(); };
    QCOMPARE(QFontInfo(FWindow->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(FWindow->font().pixelSize(), 11);
    QCOMPARE(fontOf("Label1").pixelSize(), 19);
    QCOMPARE(fontOf("Label1").family(), QStringLiteral("Tahoma"));
    QCOMPARE(fontOf("EditNr").pixelSize(), 17);
    QVERIFY(fontOf("EditNr").bold());
    QCOMPARE(QFontInfo(fontOf("EditNr")).family(), QStringLiteral("Tahoma"));
    QVERIFY(QFontInfo(fontOf("EditNr")).bold());
    QCOMPARE(fontOf("Label6").pixelSize(), 11);
    QVERIFY(!fontOf("Label6").bold());

    // The message field is met in the drum-set view, and has its font there.
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), QStringLiteral("117"));
    QVERIFY(FWindow->findChild<QWidget*>("EditD10")->isVisible());
    QCOMPARE(fontOf("EditD10").pixelSize(), 11);
    QVERIFY(QFontInfo(fontOf("EditD10")).fixedPitch());

    const auto* link = FWindow->findChild<QLabel*>("TxtCopyright");
    QVERIFY(link->font().underline());
    QCOMPARE(link->font().pixelSize(), 11);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!link->text().isEmpty());
}

void WindowTest::windowFrame()
{
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Velmora"));
    QCOMPARE(FWindow->size(), QSize(307, 218));
    QCOMPARE(FWindow->minimumSize(), QSize(307, 218));
    QCOMPARE(FWindow->maximumSize(), QSize(307, 218));
    const Qt::WindowFlags flags = FWindow->windowFlags();
    QCOMPARE(FWindow->windowType(), Qt::Dialog);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // The program's own icon, whether or not the desktop knows it.
    const QIcon icon = FWindow->windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

// The icon that the program builds from pixels is the .ico's, picture for picture, at each size up to
// 64 pixels.
void WindowTest::iconIsTheProgramsIcoUpTo64Pixels()
{
    QImageReader ico(qEnvironmentVariable("VELMORA_ICON_FILE"));
    const QIcon icon = FWindow->windowIcon();
    QList<QSize> sizes;
    for (int index = 0; index < ico.imageCount(); ++index) {
        QVERIFY(ico.jumpToImage(index));
        const QImage picture = ico.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!picture.isNull(), qPrintable(ico.errorString()));
        if (picture.width() > 64)
            continue;
        sizes << picture.size();
        QCOMPARE(icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32), picture);
    }
    QCOMPARE(icon.availableSizes(), sizes);
    for (const int side : {16, 32, 48, 64})
        QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QStringLiteral("no %1-pixel icon").arg(side)));
}

void WindowTest::numberFieldHasFocusWithItsTextSelected()
{
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    QCOMPARE(QApplication::focusWidget(), number);
    QCOMPARE(number->selectedText(), QStringLiteral("0"));
    QTest::keyClick(number, Qt::Key_5);
    QCOMPARE(number->text(), QStringLiteral("5"));
}

// A longer text is cut where the field is full, and a key typed into a full field adds nothing.
void WindowTest::numberFieldTakesTheEntryLengthAndNoMore()
{
    const QString full(velmora::design::EntryMaxLength, QLatin1Char('1'));
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    number->selectAll();
    number->insert(QString(100'000, QLatin1Char('1')));
    QCOMPARE(number->text(), full);
    QTest::keyClick(number, Qt::Key_End);
    QTest::keyClick(number, Qt::Key_2);
    QCOMPARE(number->text(), full);
}

// Bank view: nothing else takes the focus. Drum view: the message field is the one other stop,
// and entering it by Tab selects the whole message.
void WindowTest::tabVisitsTheNumberFieldAndTheMessageOnly()
{
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    auto* message = FWindow->findChild<QLineEdit*>("EditD10");

    QTest::keyClick(number, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), number);

    number->setText(QStringLiteral("120"));
    QTest::keyClick(number, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), message);
    QCOMPARE(message->selectedText(), message->text());
    QVERIFY(!message->text().isEmpty());
    QTest::keyClick(message, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), number);
}

// In each view as it shows: the drum-set view's captions are fitted as that view is first shown.
void WindowTest::captionsFitTheirLabelsAndStayInside()
{
    const auto verifyShownCaptions = [this] {
        for (const QLabel* label : FWindow->findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
            const QRect inParent(label->pos(), label->size());
            QVERIFY2(label->parentWidget()->rect().contains(inParent), qPrintable(label->objectName()));
        }
    };
    verifyShownCaptions();
    FWindow->findChild<QLineEdit*>("EditNr")->setText(QStringLiteral("117"));
    QVERIFY(FWindow->findChild<QGroupBox*>("GroupDrum")->isVisible());
    verifyShownCaptions();
}

// In a font much wider than the design's, every caption stays whole and clear of its neighbours,
// in both views: its box grows into the room it has, and its font shrinks where that is not
// enough. The captions are fitted when the window is made and stay put.
void WindowTest::captionsStayWholeAndClearInAWiderFont()
{
    const QFont designFont = QApplication::font();
    QFont wider = designFont;
    wider.setStretch(150);
    QApplication::setFont(wider);
    const auto restore = qScopeGuard([&] { QApplication::setFont(designFont); });
    velmora::TFormMain window(&velmora::ShellOpen);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    VerifyCaptionsWholeAndClear(window);
    // The entry's caption is too wide for its room at the design's size.
    QVERIFY(window.findChild<QLabel*>("Label1")->font().pixelSize() < 19);

    // Typing in the bank view moves no caption.
    QList<QRect> places;
    for (const QLabel* label : window.findChildren<QLabel*>())
        places << label->geometry();
    QTest::keyClicks(window.findChild<QLineEdit*>("EditNr"), QStringLiteral("57"));
    QVERIFY(window.findChild<QGroupBox*>("GroupBank")->isVisible());
    QList<QRect> after;
    for (const QLabel* label : window.findChildren<QLabel*>())
        after << label->geometry();
    QCOMPARE(after, places);

    window.findChild<QLineEdit*>("EditNr")->setText(QStringLiteral("120"));
    QVERIFY(window.findChild<QGroupBox*>("GroupDrum")->isVisible());
    VerifyCaptionsWholeAndClear(window);
}

// Where Windows opens a dialog-style window by default. The place is the window's own, which Qt
// hands on to window managers; left to Qt, the window would be centred.
void WindowTest::opensAtTheTopLeftOfTheAvailableArea()
{
    QVERIFY(FWindow->testAttribute(Qt::WA_Moved));
    QCOMPARE(
        FWindow->frameGeometry().topLeft(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
}

void WindowTest::copyPictureIsTwoPagesOnATransparentGround()
{
    const auto* button = FWindow->findChild<QToolButton*>("SpeedButton1");
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QVERIFY(button->autoRaise());
    const QImage picture = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(16, 16));

    int transparent = 0, black = 0, navy = 0, white = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            QVERIFY2(pixel != qRgb(255, 0, 255), "magenta must be drawn transparent");
            transparent += qAlpha(pixel) == 0;
            black += pixel == qRgb(0, 0, 0);
            navy += pixel == qRgb(0, 0, 132);
            white += pixel == qRgb(255, 255, 255);
        }
    }
    QVERIFY(transparent > 0 && black > 0 && navy > 0 && white > 0);
    QCOMPARE(transparent + black + navy + white, 256);
}

void WindowTest::aDarkPaletteKeepsTheLinkAndTheCopyPictureReadable_data()
{
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("link");
    QTest::addColumn<QColor>("expectedLink"); // invalid where any colour that reads will do

    QTest::newRow("dark, with a link colour that reads")
        << QColor(0x353535) << QColor(0x8AB4F8) << QColor(0x8AB4F8);
    QTest::newRow("dark, with the default blue link") << QColor(0x2D2D2D) << QColor(Qt::blue) << QColor();
    QTest::newRow("high contrast black") << QColor(Qt::black) << QColor(0x000080) << QColor();
}

// On a dark face the link's text reaches 4.5:1 and the copy picture's outlines, black and navy in
// the design, 3:1; the palette changes while the window is open, as when the desktop's theme does.
void WindowTest::aDarkPaletteKeepsTheLinkAndTheCopyPictureReadable()
{
    QFETCH(QColor, face);
    QFETCH(QColor, link);
    QFETCH(QColor, expectedLink);

    velmora::TFormMain window(&velmora::ShellOpen);
    window.findChild<QLineEdit*>("EditNr")->setText(QStringLiteral("117"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPalette designPalette = QApplication::palette();
    QPalette dark(face);
    dark.setColor(QPalette::Link, link);
    QApplication::setPalette(dark);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(designPalette); });
    // The widgets learn of the new palette through posted events.
    QCoreApplication::sendPostedEvents();
    const unsigned faceRgb = face.rgb() & 0xFFFFFFU;

    auto* label = window.findChild<QLabel*>("TxtCopyright");
    const QImage text = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    double best = 1;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            best = std::max(best, velmora::ContrastRatio(text.pixel(x, y) & 0xFFFFFFU, faceRgb));
    QVERIFY2(
        best >= velmora::TextContrast, qPrintable(QStringLiteral("the link's text reaches %1:1").arg(best)));
    if (expectedLink.isValid())
        QCOMPARE(label->palette().color(QPalette::WindowText), expectedLink);

    // The picture sits where its first drawn pixel is; each outline pixel is checked there.
    auto* button = window.findChild<QToolButton*>("SpeedButton1");
    const QImage picture = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QPoint first(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) & 0xFFFFFFU) != faceRgb)
                first = QPoint(std::min(first.x(), x), std::min(first.y(), y));
    const auto& drawing = velmora::design::CopyPicture;
    // The drawing's first row is background; its left column starts at its second row.
    const QPoint drawingFirst(0, 1);
    int outlines = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char key = drawing[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (key != 'k' && key != 'n')
                continue;
            const QPoint at = first + QPoint(x, y) - drawingFirst;
            const double contrast = velmora::ContrastRatio(picture.pixel(at) & 0xFFFFFFU, faceRgb);
            QVERIFY2(contrast >= velmora::StrokeContrast,
                qPrintable(QStringLiteral("the outline at %1,%2 has %3:1").arg(x).arg(y).arg(contrast)));
            ++outlines;
        }
    }
    QVERIFY(outlines > 50);
}

QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
