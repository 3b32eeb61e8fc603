// Counts the paint events a widget receives, to see whether it was redrawn.
#pragma once

#include <QEvent>
#include <QObject>

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }

    int Count() const { return FCount; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        FCount += event->type() == QEvent::Paint;
        return false;
    }

private:
    int FCount = 0;
};
