// The platform chosen before the application object exists, from the session's environment, and
// the session's own setting put back for the programs that Velmora starts.
#include "Platform.h"

#include <QTest>

// Feeds rows of session variables to PreferX11InWaylandSession and checks what becomes of
// QT_QPA_PLATFORM, first after the choice and then after RestoreSessionPlatform has been given the
// value that the choice returned. Both tests run over one table and call setSession before
// anything else. The process environment is shared between rows, so every row writes all four
// variables and nothing left by the previous row counts.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void x11WhereAWaylandSessionHasAnXServer_data();
    void x11WhereAWaylandSessionHasAnXServer();
    void sessionSettingComesBack_data();
    void sessionSettingComesBack();

private:
    static void setSession();
};

void PlatformTest::x11WhereAWaylandSessionHasAnXServer_data()
{
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("chosen"); // QT_QPA_PLATFORM before; a null array: unset
    QTest::addColumn<QByteArray>("expected"); // and after

    QTest::newRow("Wayland session with Xwayland")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
        << QByteArray("xcb;wayland");
    QTest::newRow("Wayland display alone, with Xwayland")
        << QByteArray() << QByteArray("wayland-0") << QByteArray(":0") << QByteArray()
        << QByteArray("xcb;wayland");
    // An empty array that is not null: the variable exists but holds nothing. It must not count as
    // a choice, yet has to come back as set and empty.
    QTest::newRow("set empty by the session")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("")
        << QByteArray("xcb;wayland");
    QTest::newRow("the user's choice stands")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray(":0") << QByteArray("wayland")
        << QByteArray("wayland");
    QTest::newRow("Wayland without an X server")
        << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray() << QByteArray(":0") << QByteArray()
                                 << QByteArray();
}

// QFETCH looks the columns up in the running test's current row, so this may only be called from a
// test whose data has these four columns.
void PlatformTest::setSession()
{
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, chosen);

    const auto set = [](const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    set("XDG_SESSION_TYPE", sessionType);
    set("WAYLAND_DISPLAY", waylandDisplay);
    set("DISPLAY", display);
    set("QT_QPA_PLATFORM", chosen);
}

void PlatformTest::x11WhereAWaylandSessionHasAnXServer()
{
    QFETCH(QByteArray, expected);

    setSession();
    const velmora::TSessionPlatform session = velmora::PreferX11InWaylandSession();
    // A null and an empty array compare equal here, so this alone can't tell an unset variable
    // from an empty one; sessionSettingComesBack checks that separately.
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), expected);
    velmora::RestoreSessionPlatform(session);
}

void PlatformTest::sessionSettingComesBack_data()
{
    x11WhereAWaylandSessionHasAnXServer_data();
}

void PlatformTest::sessionSettingComesBack()
{
    QFETCH(QByteArray, chosen);

    setSession();
    velmora::RestoreSessionPlatform(velmora::PreferX11InWaylandSession());
    QCOMPARE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"), !chosen.isNull());
    QCOMPARE(qgetenv("QT_QPA_PLATFORM"), chosen);
}

// No application object is created, as the platform has to be settled before one exists.
QTEST_APPLESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
