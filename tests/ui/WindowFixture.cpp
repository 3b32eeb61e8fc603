/*
 * Applies the look before any window exists, then builds, activates and destroys one window around
 * each test function.
 */
#include "WindowFixture.h"

#include "Look.h"
#include "Shell32X.h"

#include <QTest>

void WindowFixture::initTestCase()
{
    velmora::ApplyDesignLook();
}

void WindowFixture::init()
{
    FWindow = std::make_unique<velmora::TFormMain>(&velmora::ShellOpen);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
}

void WindowFixture::cleanup()
{
    FWindow.reset();
}
