// The window tests' shared fixture: the design's look once, then a new window shown and active for
// each test function and gone after it.
#pragma once

#include "Main.h"

#include <QObject>

#include <memory>

class WindowFixture : public QObject {
    Q_OBJECT

protected slots:
    // Qt Test finds these by name; being protected, they are not taken for test functions.
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<velmora::TFormMain> FWindow;
};
