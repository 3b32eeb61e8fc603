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

    // What screen readers call the arrows: what they step.
    void NameArrows(const QString& up, const QString& down);

signals:
    // Pressing either arrow or turning the wheel over them moved the position; holding an arrow
    // repeats the step, one signal per step.
    void Click();
    // An arrow that points past the end was pressed and moved nothing: once per press, however long
    // the arrow is held.
    void EndClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Whether the position moved.
    bool Step(int delta);
    void Press(int delta);

    int FMin;
    int FMax;
    int FPosition;
    // The wheel's turn not yet taken as a step, in eighths of a degree.
    int FWheelRest = 0;
    QToolButton* FUp;
    QToolButton* FDown;
    // The arrow held down now has been pressed at the end, and has said so.
    bool FPressedAtEnd = false;
};

} // namespace velmora
