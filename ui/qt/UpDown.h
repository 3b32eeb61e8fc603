// Two stacked arrow buttons that step a position within a range, without wrapping.
#pragma once

#include <QWidget>

class QToolButton;

namespace velmora {

class TUpDown : public QWidget {
    Q_OBJECT

public:
    TUpDown(int min, int max, int position, QWidget* parent = nullptr);

    int Position() const { return FPosition; }

signals:
    // Pressing either arrow moved the position; holding it repeats the step, one signal per step.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);

    int FMin;
    int FMax;
    int FPosition;
    QToolButton* FUp;
    QToolButton* FDown;
};

} // namespace velmora
