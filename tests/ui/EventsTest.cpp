// The window at work: typing, the drum channel selector, the copy button and the link, driven as a
// user drives them and read back from what the window shows.
#include "Convert.h"
#include "Design.h"
#include "LCDScreen.h"
#include "PaintCounter.h"
#include "UpDown.h"
#include "UrlRecorder.h"
#include "Version.h"

#include "WindowFixture.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using velmora::ConvertEntry;
using velmora::TLCDScreen;
using velmora::TReadoutSet;

namespace {

constexpr char Channel10Message[] = "F0 41 10 42 12 40 10 15 01 1A F7";
constexpr char Channel11Message[] = "F0 41 10 42 12 40 1A 15 01 10 F7";

} // namespace

class EventsTest : public WindowFixture {
    Q_OBJECT

private slots:

    void typingConvertsAtEveryKey();
    void aWideNumberShowsItsFirstThreeCharacters();
    void clearingAfterADrumSetBringsBackTheBankView();
    void channelUpInTheDrumView();
    void arrowsAtTheirEndsChangeNothing_data();
    void arrowsAtTheirEndsChangeNothing();
    void channelChangeInTheBankViewUpdatesTheHiddenReadout();
    void anArrowStepsOnThePress();
    void holdingAnArrowStepsOncePerRepeat();
    void theWheelStepsOncePerNotch_data();
    void theWheelStepsOncePerNotch();
    void tabThenCopyCopiesTheWholeMessage();
    void aMouseSelectionCopiesJustThatPart();
    void copyWithNoSelectionCopiesTheMessageShown();
    void aNewMessageLeavesNoSelection();
    void linkOpensTheAddressOncePerClick();
    void readoutsNeverGoStale();
    void aHugePasteIsCutAtTheFieldsLimit_data();
    void aHugePasteIsCutAtTheFieldsLimit();
    void aPasteKeepsTheFirstLine_data();
    void aPasteKeepsTheFirstLine();
    void aPasteAtTheLimitKeepsWholeCharacters_data();
    void aPasteAtTheLimitKeepsWholeCharacters();
    void aPasteIsAnUndoStepOfItsOwn_data();
    void aPasteIsAnUndoStepOfItsOwn();
    void theMessageKeepsItsSelectionWhenTheFocusLeaves_data();
    void theMessageKeepsItsSelectionWhenTheFocusLeaves();

private:
    QLineEdit* Edit(const char* name) const { return FWindow->findChild<QLineEdit*>(name); }
    TLCDScreen* Readout(const char* name) const { return FWindow->findChild<TLCDScreen*>(name); }
    bool Shown(const char* name) const { return FWindow->findChild<QWidget*>(name)->isVisible(); }
    QToolButton* Arrow(const char* name) const
    {
        return FWindow->findChild<QWidget*>("UDCh")->findChild<QToolButton*>(name);
    }
    void Type(const QString& text) const;
    void ClickArrow(const char* name, int times = 1) const;
    void DragSelect(QLineEdit* field, int from, int to) const;
    void Paste(const QString& road, const QString& pasted) const;
    void PasteRow() const;
    void VerifyShows(const TReadoutSet& expected) const;
};

// Replaces the number field's text key by key, as a user would.
void EventsTest::Type(const QString& text) const
{
    QLineEdit* number = Edit("EditNr");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(number, Qt::Key_Backspace);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(number, c.toLatin1());
        } else {
            // A character no key of the test's keyboard map makes, as an input method would type it.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(number, &press);
        }
    }
}

void EventsTest::ClickArrow(const char* name, int times) const
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(Arrow(name), Qt::LeftButton);
}

// Selects the characters from `from` up to `to` with the mouse, at points found by asking the field.
void EventsTest::DragSelect(QLineEdit* field, int from, int to) const
{
    const auto pointAt = [field](int index) {
        const int y = field->height() / 2;
        for (int x = 0; x < field->width(); ++x)
            if (field->cursorPositionAt(QPoint(x, y)) == index)
                return QPoint(x, y);
        return QPoint(-1, -1);
    };
    const QPoint start = pointAt(from);
    const QPoint end = pointAt(to);
    QVERIFY(start.x() >= 0 && end.x() > start.x());

    QTest::mousePress(field, Qt::LeftButton, {}, start);
    QMouseEvent drag(QEvent::MouseMove, end, field->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(field, &drag);
    QTest::mouseRelease(field, Qt::LeftButton, {}, end);
}

void EventsTest::VerifyShows(const TReadoutSet& expected) const
{
    const bool drum = expected.View == velmora::rvDrumSet;
    QCOMPARE(Shown("GroupDrum"), drum);
    QCOMPARE(Shown("GroupBank"), !drum);
    QCOMPARE(Shown("GroupPgm"), !drum);
    QCOMPARE(Readout("LCDMSB")->Text(), expected.MsbText);
    QCOMPARE(Readout("LCDLSB")->Text(), expected.LsbText);
    QCOMPARE(Readout("LCD16")->Text(), expected.Bank14Text);
    QCOMPARE(Readout("LCDMIDI")->Text(), expected.ProgramText);
    QCOMPARE(Readout("LCDMIDI_Dr")->Text(), expected.ProgramText);
    QCOMPARE(Readout("LCDB")->Text(), expected.BankNumberText);
    QCOMPARE(Readout("LCDB_Dr")->Text(), expected.BankNumberText);
    QCOMPARE(Readout("LCDCh")->Text(), expected.ChannelText);
    if (drum)
        QCOMPARE(Edit("EditD10")->text().toStdString(), expected.SysExText);
}

void EventsTest::typingConvertsAtEveryKey()
{
    Type({});
    QLineEdit* number = Edit("EditNr");
    QCOMPARE(Readout("LCDB")->Text(), "  0");

    QTest::keyClick(number, Qt::Key_1);
    QCOMPARE(Readout("LCDB")->Text(), "  1");
    QCOMPARE(Readout("LCDMSB")->Text(), "  8");
    QTest::keyClick(number, Qt::Key_1);
    QCOMPARE(Readout("LCDB")->Text(), " 11");
    QCOMPARE(Readout("LCDMSB")->Text(), " 24");
    QVERIFY(Shown("GroupBank"));
    QTest::keyClick(number, Qt::Key_7);
    QVERIFY(Shown("GroupDrum"));
    QVERIFY(!Shown("GroupBank"));
    QVERIFY(!Shown("GroupPgm"));
    QCOMPARE(Readout("LCDB_Dr")->Text(), "117");
    QCOMPARE(Readout("LCDMIDI_Dr")->Text(), " 96");
    QCOMPARE(Readout("LCDCh")->Text(), "10");
    QCOMPARE(Edit("EditD10")->text(), Channel10Message);
}

void EventsTest::aWideNumberShowsItsFirstThreeCharacters()
{
    Type(QStringLiteral("1000"));
    TLCDScreen reference(3);
    reference.SetText("100");
    QCOMPARE(Readout("LCDB")->grab().toImage(), reference.grab().toImage());
}

void EventsTest::clearingAfterADrumSetBringsBackTheBankView()
{
    Type(QStringLiteral("117"));
    QVERIFY(Shown("GroupDrum"));
    QTest::keyClick(Edit("EditNr"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Edit("EditNr"), Qt::Key_Delete);
    QCOMPARE(Edit("EditNr")->text(), QString());
    VerifyShows(ConvertEntry("", 10));
    QCOMPARE(Readout("LCD16")->Text(), "    0");
    QCOMPARE(Readout("LCDMIDI")->Text(), "  1");
    QCOMPARE(Edit("EditD10")->text(), Channel10Message);
}

void EventsTest::channelUpInTheDrumView()
{
    Type(QStringLiteral("117"));
    ClickArrow("Up");
    QCOMPARE(Readout("LCDCh")->Text(), "11");
    QCOMPARE(Edit("EditD10")->text(), Channel11Message);
    QCOMPARE(Readout("LCDB_Dr")->Text(), "117");
}

void EventsTest::arrowsAtTheirEndsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("arrow");
    QTest::addColumn<int>("clicksToTheEnd");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QString>("message");
    QTest::newRow("up at 16") << QByteArray("Up") << 6 << QByteArray("16")
                              << "F0 41 10 42 12 40 1F 15 01 0B F7";
    QTest::newRow("down at 1") << QByteArray("Down") << 9 << QByteArray(" 1")
                               << "F0 41 10 42 12 40 11 15 01 19 F7";
}

// At its end an arrow neither moves the channel nor runs a conversion, so nothing is redrawn.
void EventsTest::arrowsAtTheirEndsChangeNothing()
{
    QFETCH(QByteArray, arrow);
    QFETCH(int, clicksToTheEnd);
    QFETCH(QByteArray, end);
    QFETCH(QString, message);

    Type(QStringLiteral("128"));
    ClickArrow(arrow.constData(), clicksToTheEnd);
    QCOMPARE(Readout("LCDCh")->Text(), end.toStdString());
    QCOMPARE(Edit("EditD10")->text(), message);

    QSignalSpy clicks(FWindow->findChild<QWidget*>("UDCh"), SIGNAL(Click()));
    const PaintCounter channelPaints(Readout("LCDCh"));
    const PaintCounter programPaints(Readout("LCDB_Dr"));
    ClickArrow(arrow.constData(), 2);
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(channelPaints.Count(), 0);
    QCOMPARE(programPaints.Count(), 0);
    QCOMPARE(Readout("LCDCh")->Text(), end.toStdString());
    QCOMPARE(Edit("EditD10")->text(), message);
}

void EventsTest::channelChangeInTheBankViewUpdatesTheHiddenReadout()
{
    Type(QStringLiteral("42"));
    ClickArrow("Down", 3);
    QVERIFY(!Shown("GroupDrum"));
    QCOMPARE(Readout("LCDCh")->Text(), " 7");
    VerifyShows(ConvertEntry("42", 7));
    Type(QStringLiteral("117"));
    QCOMPARE(Edit("EditD10")->text(), "F0 41 10 42 12 40 17 15 01 13 F7");
}

// The step comes with the press. Pressed and then slid off the arrow, it steps no more, neither
// while held off it nor on the release.
void EventsTest::anArrowStepsOnThePress()
{
    Type(QStringLiteral("117"));
    QToolButton* up = Arrow("Up");
    QSignalSpy clicks(FWindow->findChild<QWidget*>("UDCh"), SIGNAL(Click()));
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(Readout("LCDCh")->Text(), "11");
    QCOMPARE(Edit("EditD10")->text(), Channel11Message);

    const QPoint off(up->width() / 2, -up->height());
    QTest::mouseMove(up, off);
    QTest::qWait(up->autoRepeatDelay() + 3 * up->autoRepeatInterval());
    QTest::mouseRelease(up, Qt::LeftButton, {}, off);
    QCOMPARE(clicks.size(), 1);
    VerifyShows(ConvertEntry("117", 11));
}

// One step on the press, then one per auto-repeat: the first after the repeat delay, the next ones
// after each interval; the release adds none. Only lower bounds are checked, which a slow machine
// cannot break.
void EventsTest::holdingAnArrowStepsOncePerRepeat()
{
    Type(QStringLiteral("120"));
    QToolButton* up = Arrow("Up");
    QElapsedTimer clock;
    QList<qint64> steps;
    const QObject recorder;
    connect(FWindow->findChild<velmora::TUpDown*>("UDCh"), &velmora::TUpDown::Click, &recorder,
        [&] { steps.append(clock.elapsed()); });
    clock.start();
    QTest::mousePress(up, Qt::LeftButton);
    QCOMPARE(steps.size(), 1);
    QTRY_VERIFY(steps.size() >= 3);
    const int held = static_cast<int>(steps.size());
    QTest::mouseRelease(up, Qt::LeftButton);
    QCOMPARE(steps.size(), held);
    QVERIFY(held <= 6);

    // Qt's coarse timers may fire up to 5% early.
    QVERIFY(steps[1] - steps[0] >= up->autoRepeatDelay() * 9 / 10);
    for (int i = 2; i < held; ++i)
        QVERIFY(steps[i] - steps[i - 1] >= up->autoRepeatInterval() * 9 / 10);
    QVERIFY(up->autoRepeatDelay() > up->autoRepeatInterval());
    QCOMPARE(Readout("LCDCh")->Text(), velmora::FormatPadded(10 + held, 2));
    VerifyShows(ConvertEntry("120", 10 + held));
}

void EventsTest::theWheelStepsOncePerNotch_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("turns"); // in eighths of a degree, 120 to a notch, up positive
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("clicks");

    QTest::newRow("one notch up") << 10 << QList<int>{120} << 11 << 1;
    QTest::newRow("one notch down") << 10 << QList<int>{-120} << 9 << 1;
    QTest::newRow("three notches at once") << 10 << QList<int>{360} << 13 << 3;
    QTest::newRow("a touchpad's thirds make one notch") << 10 << QList<int>{40, 40, 30, 10} << 11 << 1;
    QTest::newRow("up at 16") << 16 << QList<int>{120, 120} << 16 << 0;
    QTest::newRow("down at 1") << 1 << QList<int>{-120} << 1 << 0;
    QTest::newRow("past 16") << 15 << QList<int>{360} << 16 << 1;
}

// Turned over either arrow, the wheel steps the channel as the arrows do: one step per notch,
// clamped at 1 and 16, and a conversion only where the channel changed.
void EventsTest::theWheelStepsOncePerNotch()
{
    QFETCH(int, start);
    QFETCH(QList<int>, turns);
    QFETCH(int, end);
    QFETCH(int, clicks);

    Type(QStringLiteral("117"));
    ClickArrow(start > 10 ? "Up" : "Down", std::abs(start - 10));
    QCOMPARE(Readout("LCDCh")->Text(), velmora::FormatPadded(start, 2));

    QSignalSpy steps(FWindow->findChild<QWidget*>("UDCh"), SIGNAL(Click()));
    const PaintCounter channelPaints(Readout("LCDCh"));
    for (const int turn : turns) {
        // As the window system delivers it, so that it reaches the selector from the arrow under
        // the pointer; the wheel need not be over the way it goes.
        QToolButton* arrow = Arrow(turn > 0 ? "Down" : "Up");
        const QPointF inWindow = arrow->mapTo(FWindow.get(), QRectF(arrow->rect()).center());
        QWindowSystemInterface::handleWheelEvent(
            FWindow->windowHandle(), inWindow, FWindow->mapToGlobal(inWindow), QPoint(), QPoint(0, turn));
        QWindowSystemInterface::flushWindowSystemEvents();
    }
    QCOMPARE(steps.size(), clicks);
    QCOMPARE(channelPaints.Count() > 0, clicks > 0);
    VerifyShows(ConvertEntry("117", end));
}

void EventsTest::tabThenCopyCopiesTheWholeMessage()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Type(QStringLiteral("117"));
    QTest::keyClick(Edit("EditNr"), Qt::Key_Tab);
    QLineEdit* message = Edit("EditD10");
    QCOMPARE(QApplication::focusWidget(), message);

    QTest::mouseClick(FWindow->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Channel10Message);
    QCOMPARE(QApplication::focusWidget(), message);
    QCOMPARE(message->selectedText(), Channel10Message);
}

void EventsTest::aMouseSelectionCopiesJustThatPart()
{
    Type(QStringLiteral("117"));
    QLineEdit* message = Edit("EditD10");
    DragSelect(message, 3, 8);
    QCOMPARE(message->selectedText(), QStringLiteral("41 10"));

    QTest::mouseClick(FWindow->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("41 10"));
}

// With nothing selected the button copies the whole message shown: after a channel change, the
// clipboard never keeps the previous channel's message.
void EventsTest::copyWithNoSelectionCopiesTheMessageShown()
{
    auto* copy = FWindow->findChild<QToolButton*>("SpeedButton1");
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Type(QStringLiteral("117"));
    QVERIFY(!Edit("EditD10")->hasSelectedText());
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Channel10Message);
    QCOMPARE(QApplication::focusWidget(), Edit("EditNr"));

    QTest::keyClick(Edit("EditNr"), Qt::Key_Tab);
    ClickArrow("Up");
    QVERIFY(!Edit("EditD10")->hasSelectedText());
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), Channel11Message);
    QVERIFY(!Edit("EditD10")->hasSelectedText());
}

void EventsTest::aNewMessageLeavesNoSelection()
{
    Type(QStringLiteral("117"));
    QTest::keyClick(Edit("EditNr"), Qt::Key_Tab);
    QVERIFY(Edit("EditD10")->hasSelectedText());
    ClickArrow("Up");
    QCOMPARE(Edit("EditD10")->text(), Channel11Message);
    QVERIFY(!Edit("EditD10")->hasSelectedText());
}

void EventsTest::linkOpensTheAddressOncePerClick()
{
    UrlRecorder browser;
    auto* link = FWindow->findChild<QLabel*>("TxtCopyright");
    QWindow* window = FWindow->windowHandle();
    const QPoint onLink = link->mapTo(FWindow.get(), link->rect().center());
    const QUrl address(QString::fromLatin1(velmora::HomepageUrl));

    QTest::mouseClick(window, Qt::LeftButton, {}, onLink);
    QCOMPARE(browser.Opened, QList<QUrl>{address});

    // Let the double-click interval pass so the next press starts a new click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    browser.Opened.clear();
    QTest::mouseDClick(window, Qt::LeftButton, {}, onLink);
    QCOMPARE(browser.Opened, QList<QUrl>{address});

    // Pressed over the link but released elsewhere: no click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    browser.Opened.clear();
    QTest::mousePress(window, Qt::LeftButton, {}, onLink);
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(150, 20));
    QCOMPARE(browser.Opened, QList<QUrl>{});
}

// After every kind of change, each readout (hidden ones too) shows the conversion of the field's
// current text and channel, whichever view was shown before.
void EventsTest::readoutsNeverGoStale()
{
    int channel = 10;
    const auto check
        = [&] { VerifyShows(ConvertEntry(Edit("EditNr")->text().toLatin1().toStdString(), channel)); };

    Type(QStringLiteral("120"));
    check();
    ClickArrow("Down", 2);
    channel = 8;
    check();
    Type(QStringLiteral("5"));
    check();
    ClickArrow("Up");
    channel = 9;
    check();
    Type(QStringLiteral("x75"));
    check();
    Type(QStringLiteral("abc"));
    check();
    Type(QStringLiteral("-7"));
    check();
    Type(QStringLiteral("\uFF11\uFF12\uFF17"));
    check();
    QCOMPARE(Readout("LCDB")->Text(), "  0");
    Edit("EditNr")->setText(QStringLiteral("128"));
    check();
}

// A paste longer than the field takes is cut where the field is full, by every road a paste takes, and
// the window shows what the characters kept give. Large as it is, the paste is taken at once.
void EventsTest::aHugePasteIsCutAtTheFieldsLimit_data()
{
    constexpr qsizetype FiveMegabytes = qsizetype{5} * 1024 * 1024;
    constexpr int Limit = velmora::design::EntryMaxLength;
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("after");

    // Leading zeros are allowed, so the first characters still make a drum set.
    const QString drumSetFirst = QString(Limit - 3, QLatin1Char('0')) + QStringLiteral("117");
    const QString huge = drumSetFirst + QString(FiveMegabytes - Limit, QLatin1Char('9'));
    for (const char* road : {"keys", "menu", "drop"})
        QTest::addRow("5 MB, %s", road) << QString() << 0 << huge << road << drumSetFirst;
    QTest::newRow("5 MB line before a line break")
        << QString() << 0 << huge + QStringLiteral("\n5") << "keys" << drumSetFirst;
    QTest::newRow("5 MB into typed text")
        << "12" << 1 << huge << "keys" << QLatin1Char('1') + drumSetFirst.left(Limit - 2) + QLatin1Char('2');
    // The digits past the limit are gone: a million zeros and a 7 are zeros alone.
    QTest::newRow("a million zeros and a 7")
        << QString() << 0 << QString(999'999, QLatin1Char('0')) + QLatin1Char('7') << "keys"
        << QString(Limit, QLatin1Char('0'));
    QTest::newRow("a million nines") << QString() << 0 << QString(1'000'000, QLatin1Char('9')) << "keys"
                                     << QString(Limit, QLatin1Char('9'));
}

void EventsTest::aHugePasteIsCutAtTheFieldsLimit()
{
    PasteRow();
}

// A line copied with its line end, from a list or a terminal, pastes as the line alone, by every road
// a paste takes; only the pasted text is cut, not what the field held.
void EventsTest::aPasteKeepsTheFirstLine_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("after");

    const auto row
        = [](const char* name, const char* before, int cursor, const char* pasted, const char* road,
              const char* after) { QTest::newRow(name) << before << cursor << pasted << road << after; };
    row("LF", "", 0, "117\n", "keys", "117");
    row("CR LF", "", 0, "117\r\n", "keys", "117");
    row("lone CR", "", 0, "117\r5", "keys", "117");
    row("second line", "", 0, "117\n118\n", "keys", "117");
    row("into the middle", "19", 1, "1\r\n2", "keys", "119");
    row("line break first", "12", 2, "\n3", "keys", "12");
    row("one line", "5", 1, "117", "keys", "5117");
    row("context menu", "", 0, "117\r\n", "menu", "117");
    row("context menu, one line", "", 0, "117", "menu", "117");
    row("drop", "", 0, "117\n", "drop", "117");
}

void EventsTest::aPasteKeepsTheFirstLine()
{
    PasteRow();
}

// The field's limit counts UTF-16 units: a character beyond the Basic Multilingual Plane, an emoji say,
// takes two. A paste that reaches the limit in the middle of one leaves it out whole, by every road
// a paste takes, so that the field never holds half a character.
void EventsTest::aPasteAtTheLimitKeepsWholeCharacters_data()
{
    constexpr int Limit = velmora::design::EntryMaxLength;
    static_assert(Limit % 2 == 1, "an empty field ends its room in the middle of a pair");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("after");

    const QString smile = QStringLiteral("\U0001F600");
    const auto smiles = [&smile](int count) { return smile.repeated(count); };
    for (const char* road : {"keys", "menu", "drop"}) {
        QTest::addRow("a pair across the limit, %s", road)
            << QString() << 0 << smiles(200) << road << smiles(Limit / 2);
        QTest::addRow("a pair just inside the limit, %s", road)
            << "1" << 1 << smiles(200) << road << QLatin1Char('1') + smiles(Limit / 2);
    }
    // A drop goes where the pointer is, not to the caret.
    for (const char* road : {"keys", "menu"})
        QTest::addRow("a pair across the limit into typed text, %s", road)
            << "12" << 1 << smiles(200) << road
            << QLatin1Char('1') + smiles(Limit / 2 - 1) + QLatin1Char('2');
    QTest::newRow("a pair across the limit before a line break")
        << QString() << 0 << smiles(200) + QStringLiteral("\n5") << "keys" << smiles(Limit / 2);
}

void EventsTest::aPasteAtTheLimitKeepsWholeCharacters()
{
    PasteRow();
}

// Types the row's `before`, pastes its `pasted` by its `road` at its `cursor`, and checks that the field
// then holds its `after` and the window shows what that gives.
void EventsTest::PasteRow() const
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, road);
    QFETCH(QString, after);

    Type(before);
    QLineEdit* number = Edit("EditNr");
    number->setCursorPosition(cursor);
    Paste(road, pasted);
    QCOMPARE(number->text(), after);
    VerifyShows(ConvertEntry(after.toStdString(), 10));
}

// Pastes into the number field by `road`: "keys" for Ctrl+V, "menu" for the context menu's Paste,
// "drop" for a drag dropped on the field.
void EventsTest::Paste(const QString& road, const QString& pasted) const
{
    QLineEdit* number = Edit("EditNr");
    QGuiApplication::clipboard()->setText(pasted);
    if (road == "keys") {
        QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    } else if (road == "menu") {
        const QPoint inside = number->rect().center();
        QContextMenuEvent open(QContextMenuEvent::Mouse, inside, number->mapToGlobal(inside));
        QApplication::sendEvent(number, &open);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
            [](const QAction* action) { return action->text().startsWith(QStringLiteral("&Paste")); });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
    } else {
        QMimeData dragged;
        dragged.setText(pasted);
        const QPoint inside = number->rect().center();
        QDragEnterEvent enter(inside, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(number, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(inside, Qt::CopyAction, &dragged, Qt::LeftButton, {});
        QApplication::sendEvent(number, &drop);
        QVERIFY(drop.isAccepted());
    }
}

void EventsTest::aPasteIsAnUndoStepOfItsOwn_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("cut at its line break") << QStringLiteral("3\nabc");
    QTest::newRow("one line") << QStringLiteral("3");
}

// Typed "12", pasted "3", typed "4": each Ctrl+Z takes back one of them, the paste on its own.
void EventsTest::aPasteIsAnUndoStepOfItsOwn()
{
    QFETCH(QString, pasted);

    Type(QStringLiteral("12"));
    QLineEdit* number = Edit("EditNr");
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(number, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(number->text(), QStringLiteral("123"));
    QTest::keyClick(number, Qt::Key_4);
    QCOMPARE(number->text(), QStringLiteral("1234"));

    QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(number->text(), QStringLiteral("123"));
    QTest::keyClick(number, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(number->text(), QStringLiteral("12"));
    VerifyShows(ConvertEntry("12", 10));
}

void EventsTest::theMessageKeepsItsSelectionWhenTheFocusLeaves_data()
{
    QTest::addColumn<bool>("selectByMouse");
    QTest::addColumn<bool>("leaveByMouse");
    QTest::addColumn<QString>("copied");
    QTest::newRow("Tab in, click out") << false << true << Channel10Message;
    QTest::newRow("Tab in, Shift+Tab out") << false << false << Channel10Message;
    QTest::newRow("dragged, click out") << true << true << "41 10";
}

// The copy button finds the message's selection after the focus went back to the number field.
// Until the focus returns the selection is not drawn, as on the edit control; entering the field
// by Tab selects all of it again.
void EventsTest::theMessageKeepsItsSelectionWhenTheFocusLeaves()
{
    QFETCH(bool, selectByMouse);
    QFETCH(bool, leaveByMouse);
    QFETCH(QString, copied);

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Type(QStringLiteral("117"));
    QLineEdit* number = Edit("EditNr");
    QLineEdit* message = Edit("EditD10");
    if (selectByMouse)
        DragSelect(message, 3, 8);
    else
        QTest::keyClick(number, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), message);
    QCOMPARE(message->selectedText(), copied);

    if (leaveByMouse)
        QTest::mouseClick(number, Qt::LeftButton);
    else
        QTest::keyClick(message, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), number);
    QCOMPARE(message->selectedText(), copied);
    const QImage kept = message->grab().toImage();

    QTest::mouseClick(FWindow->findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(number->text(), QStringLiteral("117"));

    QTest::keyClick(number, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), message);
    QCOMPARE(message->selectedText(), Channel10Message);

    message->deselect();
    QTest::keyClick(message, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(message->grab().toImage(), kept);
}

QTEST_MAIN(EventsTest)
#include "EventsTest.moc"
