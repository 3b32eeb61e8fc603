// The window where Tahoma is missing: its font folder empty and the system without Tahoma, so that
// a wider font stands in for it, as on a system without Wine's fonts.
#include "CaptionCheck.h"
#include "Look.h"
#include "Main.h"
#include "Shell32X.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

class WithoutTahomaTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captionsStayWholeAndClearInBothViews();

private:
    QTemporaryDir FEmptyFolder;
};

void WithoutTahomaTest::initTestCase()
{
    QVERIFY(FEmptyFolder.isValid());
    velmora::ApplyDesignLook(FEmptyFolder.path());
    if (QFontInfo(QApplication::font()).family() == QStringLiteral("Tahoma"))
        QSKIP("this system has a Tahoma of its own");
}

// Every caption is measured on the window: whole, inside its label, clear of its neighbours and
// aligned as designed. Where the stand-in is wider, the label that needs it takes a smaller size.
// With an artifacts folder given, the window is saved there as a picture in each view.
void WithoutTahomaTest::captionsStayWholeAndClearInBothViews()
{
    velmora::TFormMain window(&velmora::ShellOpen);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QString artifacts = qEnvironmentVariable("VELMORA_TEST_ARTIFACTS");

    VerifyCaptionsWholeAndClear(window);
    QVERIFY(window.findChild<QLabel*>("Label1")->font().pixelSize() < 19);
    if (!artifacts.isEmpty())
        QVERIFY(window.grab().save(QDir(artifacts).filePath(QStringLiteral("without-tahoma-bank-view.png"))));

    QTest::keyClicks(window.findChild<QLineEdit*>("EditNr"), QStringLiteral("117"));
    QVERIFY(window.findChild<QGroupBox*>("GroupDrum")->isVisible());
    VerifyCaptionsWholeAndClear(window);
    if (!artifacts.isEmpty())
        QVERIFY(
            window.grab().save(QDir(artifacts).filePath(QStringLiteral("without-tahoma-drum-set-view.png"))));
}

QTEST_MAIN(WithoutTahomaTest)
#include "WithoutTahomaTest.moc"
