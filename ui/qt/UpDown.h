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
    // A click on either arrow moved the position; holding an arrow repeats it one step at a time.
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
