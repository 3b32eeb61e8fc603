// The window tests' shared fixture: the design's look once, then a new window shown and active for
// each test function and gone after it.
#pragma once

#include "Look.h"
#include "Main.h"
#include "Shell32X.h"

#include <QtTest>

#include <memory>

class WindowFixture : public QObject {
    Q_OBJECT

protected slots:
    // Qt Test finds these by name; being protected, they are not taken for test functions.
    void initTestCase() { velmora::ApplyDesignLook(); }

    void init()
    {
        FWindow = std::make_unique<velmora::TFormMain>(&velmora::ShellOpen);
        FWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    }

    void cleanup() { FWindow.reset(); }

protected:
    std::unique_ptr<velmora::TFormMain> FWindow;
};
