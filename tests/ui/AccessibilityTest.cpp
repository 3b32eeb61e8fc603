// What screen readers get from the window: every readout as named, read-only text with its value,
// a telling name on the other controls, and an announcement whenever a readout's text changes.
#include "Convert.h"
#include "LCDScreen.h"

#include "WindowFixture.h"
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <QtTest>
#include <QtWidgets>

using velmora::TLCDScreen;

namespace {

struct TAnnouncement {
    QObject* Object;
    QAccessible::Event Type;
    QAccessible::Role Role;
    QString Name;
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
        node ? node->role() : QAccessible::NoRole, node ? node->text(QAccessible::Name) : QString()};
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

} // namespace

class AccessibilityTest : public WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readoutsAreNamedReadOnlyTextWithTheirValue_data();
    void readoutsAreNamedReadOnlyTextWithTheirValue();
    void controlsHaveTellingNames();
    void aChangedTextIsAnnouncedOnce();
    void theSettledResultIsAnnouncedOnce_data();
    void theSettledResultIsAnnouncedOnce();
    void theShownGroupIsReadAfresh();
    void theDialogTakesNoDialogKeys();
    void groupsReadTheirTitleWhereItStands();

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
        QCOMPARE(node->valueInterface()->currentValue().toString(), value);
        QAccessibleTextInterface* const text = node->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), value);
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

void AccessibilityTest::controlsHaveTellingNames()
{
    const auto tree = Tree();
    QCOMPARE(tree.value("EditNr")->text(QAccessible::Name), QStringLiteral("Bank program number"));
    QCOMPARE(tree.value("SpeedButton1")->text(QAccessible::Name), QStringLiteral("Copy SysEx message"));
    QCOMPARE(tree.value("UDCh")->text(QAccessible::Name), QStringLiteral("Drums channel"));
    const QString notice = FWindow->findChild<QLabel*>("TxtCopyright")->text();
    QCOMPARE(tree.value("TxtCopyright")->text(QAccessible::Name), notice);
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
}

// Keys typed in a row are announced once, as a notification shown afresh, after the last of them.
void AccessibilityTest::theSettledResultIsAnnouncedOnce()
{
    QFETCH(QString, input);
    QFETCH(QString, sentence);
    QTest::keyClicks(FWindow->findChild<QLineEdit*>("EditNr"), input);
    const auto shownNotifications = [] {
        QStringList said;
        for (const TAnnouncement& announcement : std::as_const(Announcements()))
            if (announcement.Role == QAccessible::Notification
                && announcement.Type == QAccessible::ObjectShow)
                said << announcement.Name;
        return said;
    };
    QVERIFY(shownNotifications().isEmpty());
    QTRY_COMPARE(shownNotifications(), QStringList{sentence});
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
    QTest::keyClick(number, Qt::Key_Backspace);
    QHash<QString, int> perReadout;
    for (const auto& [object, type, role, name] : std::as_const(Announcements())) {
        if (qobject_cast<TLCDScreen*>(object)) {
            QCOMPARE(type, QAccessible::ValueChanged);
            ++perReadout[object->objectName()];
        }
    }
    const QHash<QString, int> expected{
        {"LCDMSB", 1}, {"LCD16", 1}, {"LCDMIDI", 1}, {"LCDMIDI_Dr", 1}, {"LCDB", 1}, {"LCDB_Dr", 1}};
    QCOMPARE(perReadout, expected);
}

// A dialog to screen readers only: Escape and Enter neither close the window nor change the entry.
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

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
