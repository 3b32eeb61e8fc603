// What screen readers get from the window: every readout as named, read-only text with its value,
// the text fields read whole, a telling name and role on the other controls, and an announcement
// whenever a readout's text changes, the result settles or the message is copied.
#include "Convert.h"
#include "LCDScreen.h"

#include "WindowFixture.h"
#include <QAccessible>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QtGui/private/qaccessiblebridgeutils_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

using velmora::TLCDScreen;

namespace {

struct TAnnouncement {
    QObject* Object;
    QAccessible::Event Type;
    QAccessible::Role Role;
    QString Name;
    // A text update's new text.
    QString Inserted;
};

QList<TAnnouncement>& Announcements()
{
    static QList<TAnnouncement> announcements;
    return announcements;
}

void RecordAnnouncement(QAccessibleEvent* event)
{
    QAccessibleInterface* const node = event->accessibleInterface();
    Announcements() << TAnnouncement{event->object(), event->type(),
        node ? node->role() : QAccessible::NoRole, node ? node->text(QAccessible::Name) : QString(),
        event->type() == QAccessible::TextUpdated
            ? static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted()
            : QString()};
}

// The notifications shown so far, by what they say.
QStringList ShownNotifications()
{
    QStringList said;
    for (const TAnnouncement& announcement : std::as_const(Announcements()))
        if (announcement.Role == QAccessible::Notification && announcement.Type == QAccessible::ObjectShow)
            said << announcement.Name;
    return said;
}

// Each offset's run of text attributes holds the character there, and the runs hold the whole text:
// Orca reads a text only as far as its runs reach.
void VerifyRunsCoverTheText(QAccessibleTextInterface* text)
{
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QVERIFY2(start <= offset && offset < end,
            qPrintable(QStringLiteral("offset %1 in [%2, %3)").arg(offset).arg(start).arg(end)));
        QVERIFY(start >= 0 && end <= text->characterCount());
    }
}

// Every accessible object under the window, by its widget's object name.
void Collect(QAccessibleInterface* node, QHash<QString, QAccessibleInterface*>& found)
{
    if (node->object() && !node->object()->objectName().isEmpty())
        found.insert(node->object()->objectName(), node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            Collect(child, found);
}

// Runs `check` in a child process and gives back what it wrote, or says that it never finished: a
// query that never returns fails the test instead of hanging it. The wait only guards against that; it
// is far beyond what the check takes.
QString RunInChild(const std::function<QString()>& check)
{
    constexpr int GuardMs = 120'000;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe to a child");
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("no child process");
    if (child == 0) {
        close(pipeEnds[0]);
        const QByteArray report = check().toUtf8();
        qsizetype written = 0;
        while (written < report.size()) {
            const ssize_t step = write(pipeEnds[1], report.constData() + written, report.size() - written);
            if (step <= 0)
                break;
            written += step;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray report;
    QDeadlineTimer guard(GuardMs);
    bool finished = false;
    while (!guard.hasExpired()) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(guard.remainingTime())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            finished = got == 0;
            break;
        }
        report.append(buffer, got);
    }
    close(pipeEnds[0]);
    if (!finished)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!finished)
        return QStringLiteral("a query never returned");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the child ended abnormally");
    return QString::fromUtf8(report);
}

// What is wrong with the answers of `text` to every query a screen reader may make, at every offset
// from -1, the text's end, to one past it; empty when nothing is.
QString FaultsOfTextQueries(QAccessibleTextInterface* text, const QString& whole)
{
    using TQuery
        = QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    struct TNamedQuery {
        const char* Name;
        TQuery Query;
    };
    const TNamedQuery queries[] = {{"before", &QAccessibleTextInterface::textBeforeOffset},
        {"at", &QAccessibleTextInterface::textAtOffset},
        {"after", &QAccessibleTextInterface::textAfterOffset}};
    const QAccessible::TextBoundaryType boundaries[]
        = {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const int length = static_cast<int>(whole.size());

    QStringList faults;
    for (const QAccessible::TextBoundaryType boundary : boundaries) {
        const bool ours = boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary;
        for (int offset = -1; offset <= length + 1; ++offset) {
            int ranges[3][2];
            QString found[3];
            for (int i = 0; i < 3; ++i) {
                int& start = ranges[i][0];
                int& end = ranges[i][1];
                found[i] = (text->*queries[i].Query)(offset, boundary, &start, &end);
                const bool none = start == -1 && end == -1 && found[i].isEmpty();
                const bool valid = 0 <= start && start <= end && end <= length
                    && found[i] == whole.mid(start, end - start);
                if (!none && !valid)
                    faults << QStringLiteral("%1 %2 of boundary %3: \"%4\" at [%5, %6)")
                                  .arg(QLatin1String(queries[i].Name))
                                  .arg(offset)
                                  .arg(boundary)
                                  .arg(found[i])
                                  .arg(start)
                                  .arg(end);
            }
            if (!ours)
                continue;
            // A word or a sentence holds the character at the offset; at the end, where the caret
            // stands after the last character, it is the last one. Its neighbours touch it.
            const int inside = offset == -1 || offset == length ? length - 1 : offset;
            const int atStart = ranges[1][0];
            const int atEnd = ranges[1][1];
            const bool outside = offset > length || length == 0;
            const bool atHolds = outside ? atStart == -1 : atStart <= inside && inside < atEnd;
            const bool beforeTouches = ranges[0][0] == -1 ? outside || atStart == 0 : ranges[0][1] == atStart;
            const bool afterTouches = ranges[2][0] == -1 ? outside || atEnd == length : ranges[2][0] == atEnd;
            if (!atHolds || !beforeTouches || !afterTouches)
                faults << QStringLiteral(
                    "offset %1 of boundary %2: before [%3, %4), at [%5, %6), after [%7, %8)")
                              .arg(offset)
                              .arg(boundary)
                              .arg(ranges[0][0])
                              .arg(ranges[0][1])
                              .arg(atStart)
                              .arg(atEnd)
                              .arg(ranges[2][0])
                              .arg(ranges[2][1]);
        }
    }
    return faults.join(QLatin1Char('\n'));
}

} // namespace

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readoutsAreNamedReadOnlyTextWithTheirValue_data();
    void readoutsAreNamedReadOnlyTextWithTheirValue();
    void textFieldsAreReadWhole_data();
    void textFieldsAreReadWhole();
    void screenReadersEditOnlyTheNumberField();
    void controlsHaveTellingNames();
    void aChangedTextIsAnnouncedOnce();
    void theSettledResultIsAnnouncedOnce_data();
    void theSettledResultIsAnnouncedOnce();
    void theShownGroupIsReadAfresh();
    void aCopyIsConfirmed();
    void anArrowPastTheEndSaysSoAtOnce_data();
    void anArrowPastTheEndSaysSoAtOnce();
    void theDialogTakesNoDialogKeys();
    void groupsReadTheirTitleWhereItStands();
    void everyTextAnswersWordsAndSentencesAtEveryOffset_data();
    void everyTextAnswersWordsAndSentencesAtEveryOffset();
    void readoutsOfferNoValueToChange();

private:
    QHash<QString, QAccessibleInterface*> Tree() const;
};

void AccessibilityTest::initTestCase()
{
    WindowFixture::initTestCase();
    // As when a screen reader is listening: otherwise Qt passes no accessibility event on.
    QPlatformAccessibility* accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(accessibility);
    accessibility->setActive(true);
    QAccessible::installUpdateHandler(RecordAnnouncement);
}

void AccessibilityTest::init()
{
    WindowFixture::init();
    Announcements().clear();
}

QHash<QString, QAccessibleInterface*> AccessibilityTest::Tree() const
{
    QHash<QString, QAccessibleInterface*> found;
    Collect(QAccessible::queryAccessibleInterface(FWindow.get()), found);
    return found;
}

void AccessibilityTest::readoutsAreNamedReadOnlyTextWithTheirValue_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("bank program") << QStringLiteral("42");
    QTest::newRow("drum set") << QStringLiteral("117");
    QTest::newRow("no program, negative") << QStringLiteral("-5");
}

void AccessibilityTest::readoutsAreNamedReadOnlyTextWithTheirValue()
{
    QFETCH(QString, input);
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    QTest::keyClicks(number, input);
    const velmora::TReadoutSet expected = velmora::ConvertEntry(input.toStdString(), 10);
    // Each readout is named after the label under it.
    struct TExpectedReadout {
        const char* Readout;
        const char* Name;
        const std::string& Text;
    };
    const TExpectedReadout readouts[] = {
        {"LCDMSB", "MSB", expected.MsbText},
        {"LCDLSB", "LSB", expected.LsbText},
        {"LCD16", "16 Bit", expected.Bank14Text},
        {"LCDMIDI", "MIDI-Program", expected.ProgramText},
        {"LCDMIDI_Dr", "MIDI-Program", expected.ProgramText},
        {"LCDB", "B-Bank Program", expected.BankNumberText},
        {"LCDB_Dr", "B-Bank Program", expected.BankNumberText},
        {"LCDCh", "Drums Channel", expected.ChannelText},
    };

    const auto tree = Tree();
    for (const TExpectedReadout& readout : readouts) {
        QAccessibleInterface* node = tree.value(QLatin1String(readout.Readout));
        QVERIFY2(node, readout.Readout);
        QCOMPARE(node->role(), QAccessible::StaticText);
        QVERIFY(node->state().readOnly);
        // Named once, by the caption that labels it; its text is the number it shows.
        QVERIFY(node->text(QAccessible::Name).isEmpty());
        // Qt adds the group that holds it.
        QStringList labels;
        for (const auto& [label, relation] : node->relations(QAccessible::Label))
            if (qobject_cast<QLabel*>(label->object()))
                labels << label->text(QAccessible::Name);
        QCOMPARE(labels, QStringList{QLatin1String(readout.Name)});
        const QString value = QString::fromStdString(readout.Text).trimmed();
        QCOMPARE(node->text(QAccessible::Value), value);
        QAccessibleTextInterface* const text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), value);
        VerifyRunsCoverTheText(text);
        const bool shown = FWindow->findChild<QWidget*>(readout.Readout)->isVisible();
        QCOMPARE(node->state().invisible, !shown);
        // Each character of a shown readout lies over it, the last at its right end.
        if (shown) {
            const QRect whole = node->rect();
            for (int offset = 0; offset < text->characterCount(); ++offset)
                QVERIFY(whole.contains(text->characterRect(offset)));
            QCOMPARE(text->characterRect(text->characterCount() - 1).right(), whole.right());
        }
    }
}

void AccessibilityTest::textFieldsAreReadWhole_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("number field at start, one character") << "EditNr" << QString() << "0" << false;
    QTest::newRow("number field") << "EditNr"
                                  << "117"
                                  << "117" << false;
    QTest::newRow("message field") << "EditD10"
                                   << "117"
                                   << "F0 41 10 42 12 40 10 15 01 1A F7" << true;
}

// Each field is editable or read-only text that a screen reader reads to its last character, with
// the field's selection and caret, each character over its place in the field.
void AccessibilityTest::textFieldsAreReadWhole()
{
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QFETCH(bool, readOnly);
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), input);
    auto* const edit = FWindow->findChild<QLineEdit*>(field);
    edit->selectAll();
    QCOMPARE(edit->text(), expected);

    QAccessibleInterface* const node = Tree().value(field);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::EditableText);
    QCOMPARE(node->state().readOnly, readOnly);
    QCOMPARE(node->state().editable, !readOnly);
    QCOMPARE(node->text(QAccessible::Value), expected);
    QAccessibleTextInterface* const text = node->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), expected.size());
    QCOMPARE(text->text(0, text->characterCount()), expected);
    VerifyRunsCoverTheText(text);

    // The field's selection and caret, as they are and as a screen reader sets them.
    QCOMPARE(text->selectionCount(), 1);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 0);
    QCOMPARE(end, expected.size());
    text->setSelection(0, 1, 3);
    QCOMPARE(edit->selectedText(), expected.mid(1, 2));
    text->removeSelection(0);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(text->selectionCount(), 0);
    text->setCursorPosition(1);
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(text->cursorPosition(), 1);

    // Left to right inside the field, and found again at their places.
    const QRect box = node->rect();
    QRect previous;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect character = text->characterRect(offset);
        QVERIFY(box.contains(character));
        QVERIFY(offset == 0 || character.left() >= previous.right());
        QCOMPARE(text->offsetAtPoint(character.topLeft() + QPoint(1, character.height() / 2)), offset);
        previous = character;
    }
    QVERIFY(text->characterRect(text->characterCount()).isEmpty());
}

// A screen reader's edit of the number field is converted as typing is; the message field is
// read-only to it as well.
void AccessibilityTest::screenReadersEditOnlyTheNumberField()
{
    const auto tree = Tree();
    QAccessibleEditableTextInterface* const number = tree.value("EditNr")->editableTextInterface();
    QVERIFY(number);
    number->replaceText(0, 1, QStringLiteral("117"));
    QCOMPARE(FWindow->findChild<QLineEdit*>("EditNr")->text(), QStringLiteral("117"));
    QVERIFY(FWindow->findChild<QGroupBox*>("GroupDrum")->isVisible());

    auto* const message = FWindow->findChild<QLineEdit*>("EditD10");
    const QString before = message->text();
    QAccessibleInterface* const messageNode = Tree().value("EditD10");
    messageNode->editableTextInterface()->insertText(0, QStringLiteral("x"));
    messageNode->editableTextInterface()->deleteText(0, 3);
    messageNode->setText(QAccessible::Value, QStringLiteral("x"));
    QCOMPARE(message->text(), before);
}

void AccessibilityTest::controlsHaveTellingNames()
{
    const auto tree = Tree();
    QCOMPARE(tree.value("EditNr")->text(QAccessible::Name), QStringLiteral("Bank program number"));
    QCOMPARE(tree.value("SpeedButton1")->text(QAccessible::Name), QStringLiteral("Copy SysEx message"));
    QCOMPARE(tree.value("UDCh")->text(QAccessible::Name), QStringLiteral("Drums channel"));
    // The arrows say what they change.
    QCOMPARE(tree.value("Up")->text(QAccessible::Name), QStringLiteral("Drums channel up"));
    QCOMPARE(tree.value("Down")->text(QAccessible::Name), QStringLiteral("Drums channel down"));
    // The link is a link called by its text, for the mouse alone.
    const QString notice = FWindow->findChild<QLabel*>("TxtCopyright")->text();
    QAccessibleInterface* const link = tree.value("TxtCopyright");
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), notice);
    QVERIFY(!link->state().focusable);
    // The window is a dialog called by its title.
    QAccessibleInterface* const window = QAccessible::queryAccessibleInterface(FWindow.get());
    QCOMPARE(window->role(), QAccessible::Dialog);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Velmora"));
}

void AccessibilityTest::theSettledResultIsAnnouncedOnce_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("bank program") << QStringLiteral(
        "42") << QStringLiteral("MSB 96, LSB 0, 16 Bit 12288, MIDI-Program 49, B-Bank Program 42");
    QTest::newRow("drum set") << QStringLiteral("117")
                              << QStringLiteral(
                                     "Drum Set. MIDI-Program 96, B-Bank Program 117, Drums Channel 10, "
                                     "SysEx message ready to copy");
    QTest::newRow("no program, past the bank") << "129"
                                               << "No bank program. B-Bank Program 129.";
    QTest::newRow("no program, letters") << "abc"
                                         << "No bank program. B-Bank Program 0.";
}

// Keys typed in a row are announced once, as a notification shown afresh, after the last of them.
void AccessibilityTest::theSettledResultIsAnnouncedOnce()
{
    QFETCH(QString, input);
    QFETCH(QString, sentence);
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), input);
    QVERIFY(ShownNotifications().isEmpty());
    QTRY_COMPARE(ShownNotifications(), QStringList{sentence});
    // The notification has no place on screen and stays out of the window's objects.
    QAccessibleInterface* const window = QAccessible::queryAccessibleInterface(FWindow.get());
    for (int i = 0; i < window->childCount(); ++i)
        QVERIFY(window->child(i)->role() != QAccessible::Notification);
}

// A group that was hidden is a new object to screen readers once it shows.
void AccessibilityTest::theShownGroupIsReadAfresh()
{
    auto* drums = FWindow->findChild<QGroupBox*>("GroupDrum");
    const QAccessible::Id before = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(drums));
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), "117");
    QVERIFY(drums->isVisible());
    QAccessibleInterface* const shown = QAccessible::queryAccessibleInterface(drums);
    QVERIFY(QAccessible::uniqueId(shown) != before);
    QVERIFY(!shown->state().invisible);
}

// A keystroke that changes some readouts announces each of those once, and no other readout.
void AccessibilityTest::aChangedTextIsAnnouncedOnce()
{
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    QTest::keyClicks(number, "42");
    Announcements().clear();

    // B42 to B4: MSB, 16-bit, both program and both B-number readouts change; LSB and channel do not.
    // Each tells its new text.
    QTest::keyClick(number, Qt::Key_Backspace);
    QHash<QString, int> perReadout;
    for (const auto& [object, type, role, name, inserted] : std::as_const(Announcements())) {
        if (auto* const readout = qobject_cast<TLCDScreen*>(object)) {
            QCOMPARE(type, QAccessible::TextUpdated);
            QCOMPARE(inserted, readout->AccessibleValue());
            ++perReadout[object->objectName()];
        }
    }
    const QHash<QString, int> expected{
        {"LCDMSB", 1}, {"LCD16", 1}, {"LCDMIDI", 1}, {"LCDMIDI_Dr", 1}, {"LCDB", 1}, {"LCDB_Dr", 1}};
    QCOMPARE(perReadout, expected);
}

// A click on the copy button says at once what it copied; with nothing to copy, it says nothing.
void AccessibilityTest::aCopyIsConfirmed()
{
    auto* const copy = FWindow->findChild<QToolButton*>("SpeedButton1");
    copy->click();
    QVERIFY(ShownNotifications().isEmpty());

    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), "117");
    QTRY_COMPARE(ShownNotifications().size(), 1);
    Announcements().clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(ShownNotifications(), QStringList{QStringLiteral("SysEx message copied.")});

    Announcements().clear();
    FWindow->findChild<QLineEdit*>("EditD10")->setSelection(3, 5);
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(ShownNotifications(), QStringList{QStringLiteral("Part of the SysEx message copied.")});
}

void AccessibilityTest::anArrowPastTheEndSaysSoAtOnce_data()
{
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<int>("clicksToTheEnd");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("up at 16") << "Up" << 6 << "Drums Channel 16 is the last channel.";
    QTest::newRow("down at 1") << "Down" << 9 << "Drums Channel 1 is the first channel.";
}

// A click that moves nothing at an end says so at once, as the answer to that click, and once per
// click however long the arrow is held; the result of the clicks before it, still waiting for the
// channel to rest, is not said after it.
void AccessibilityTest::anArrowPastTheEndSaysSoAtOnce()
{
    QFETCH(QString, arrow);
    QFETCH(int, clicksToTheEnd);
    QFETCH(QString, sentence);

    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), "117");
    auto* const button = FWindow->findChild<QWidget*>("UDCh")->findChild<QToolButton*>(arrow);
    for (int i = 0; i < clicksToTheEnd; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    Announcements().clear();

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ShownNotifications(), QStringList{sentence});
    QTest::qWait(3 * velmora::design::AnnouncementRestMs);
    QCOMPARE(ShownNotifications(), QStringList{sentence});

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(ShownNotifications(), QStringList(2, sentence));
    QTest::mousePress(button, Qt::LeftButton);
    QTest::qWait(button->autoRepeatDelay() + 3 * button->autoRepeatInterval());
    QTest::mouseRelease(button, Qt::LeftButton);
    QCOMPARE(ShownNotifications(), QStringList(3, sentence));
}

// A dialog to screen readers only: Escape and Enter// A dialog to screen readers only: Escape and Enter
// neither close the window nor change the entry.
void AccessibilityTest::theDialogTakesNoDialogKeys()
{
    auto* number = FWindow->findChild<QLineEdit*>("EditNr");
    QTest::keyClicks(number, "42");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(number, key);
    QVERIFY(FWindow->isVisible());
    QCOMPARE(number->text(), QStringLiteral("42"));
}

// A group is named by its title, which is also its text, each character over the title's place.
void AccessibilityTest::groupsReadTheirTitleWhereItStands()
{
    const auto tree = Tree();
    for (const char* name : {"GroupBank", "GroupPgm"}) {
        QAccessibleInterface* const group = tree.value(QLatin1String(name));
        const QString title = FWindow->findChild<QGroupBox*>(name)->title();
        QCOMPARE(group->role(), QAccessible::Grouping);
        QCOMPARE(group->text(QAccessible::Name), title);
        QAccessibleTextInterface* const text = group->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), title);
        // Along the top edge, left to right, inside the box.
        const QRect box = group->rect();
        QRect previous;
        for (int offset = 0; offset < text->characterCount(); ++offset) {
            const QRect character = text->characterRect(offset);
            QVERIFY(box.contains(character));
            QVERIFY(character.top() < box.top() + box.height() / 4);
            QVERIFY(offset == 0 || character.left() >= previous.right());
            previous = character;
        }
    }
}

void AccessibilityTest::everyTextAnswersWordsAndSentencesAtEveryOffset_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("lastWord");
    QTest::newRow("number field") << "EditNr"
                                  << "42"
                                  << "42"
                                  << "42";
    QTest::newRow("number field, words and sentences") << "EditNr"
                                                       << "1 2. 3"
                                                       << "1 2. 3"
                                                       << "3";
    QTest::newRow("number field, empty") << "EditNr"
                                         << "\b" << QString() << QString();
    QTest::newRow("message field") << "EditD10"
                                   << "117"
                                   << "F0 41 10 42 12 40 10 15 01 1A F7"
                                   << "F7";
    QTest::newRow("readout") << "LCDB_Dr"
                             << "117"
                             << "117"
                             << "117";
    QTest::newRow("group title") << "GroupDrum"
                                 << "117"
                                 << "Drum Set"
                                 << "Set";
}

// Screen readers ask for the word at the caret as it moves, at the text's end too. Every query is
// answered in a child process, so that one that never returns fails instead of hanging the test.
void AccessibilityTest::everyTextAnswersWordsAndSentencesAtEveryOffset()
{
    QFETCH(QString, object);
    QFETCH(QString, typed);
    QFETCH(QString, whole);
    QFETCH(QString, lastWord);
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), typed);
    QAccessibleInterface* const node = Tree().value(object);
    QVERIFY(node);
    QAccessibleTextInterface* const text = node->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), whole);

    const QString faults = RunInChild([text, &whole, &lastWord] {
        QString found = FaultsOfTextQueries(text, whole);
        for (const int end : {-1, static_cast<int>(whole.size())}) {
            int start = 0;
            int stop = 0;
            const QString word = text->textAtOffset(end, QAccessible::WordBoundary, &start, &stop);
            if (word.trimmed() != lastWord)
                found += QStringLiteral("\nthe word at %1 is \"%2\"").arg(end).arg(word);
        }
        return found;
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// A readout is read-only text to screen readers: no value with a range to set, no action to raise or
// lower it.
void AccessibilityTest::readoutsOfferNoValueToChange()
{
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), "42");
    const auto tree = Tree();
    for (const char* name :
        {"LCDMSB", "LCDLSB", "LCD16", "LCDMIDI", "LCDMIDI_Dr", "LCDB", "LCDB_Dr", "LCDCh"}) {
        QAccessibleInterface* const node = tree.value(QLatin1String(name));
        QVERIFY2(node, name);
        QVERIFY2(!node->valueInterface(), name);
        // The actions that AT-SPI offers, those Qt adds for a value included.
        QCOMPARE(QAccessibleBridgeUtils::effectiveActionNames(node), QStringList());
    }
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
