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
};

QList<TAnnouncement>& Announcements()
{
    static QList<TAnnouncement> announcements;
    return announcements;
}

void RecordAnnouncement(QAccessibleEvent* event)
{
    Announcements() << TAnnouncement{event->object(), event->type()};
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
        QCOMPARE(node->text(QAccessible::Name), QLatin1String(readout.Name));
        const QString value = QString::fromStdString(readout.Text).trimmed();
        QCOMPARE(node->text(QAccessible::Value), value);
        QCOMPARE(node->valueInterface()->currentValue().toString(), value);
        const bool shown = FWindow->findChild<QWidget*>(readout.Readout)->isVisible();
        QCOMPARE(node->state().invisible, !shown);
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
    for (const auto& [object, type] : std::as_const(Announcements())) {
        if (qobject_cast<TLCDScreen*>(object)) {
            QCOMPARE(type, QAccessible::ValueChanged);
            ++perReadout[object->objectName()];
        }
    }
    const QHash<QString, int> expected{
        {"LCDMSB", 1}, {"LCD16", 1}, {"LCDMIDI", 1}, {"LCDMIDI_Dr", 1}, {"LCDB", 1}, {"LCDB_Dr", 1}};
    QCOMPARE(perReadout, expected);
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
