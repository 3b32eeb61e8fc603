// The up-down control: clamped steps, one on pressing an arrow, one per auto-repeat while it is held
// and one per notch of the mouse wheel, and word of an arrow pressed at its end.
#include "UpDown.h"

#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TUpDown::TUpDown(int min, int max, int position, QWidget* parent)
    : QWidget(parent)
    , FMin(min)
    , FMax(max)
    , FPosition(position)
    , FUp(MakeArrow(Qt::UpArrow, "Up", this))
    , FDown(MakeArrow(Qt::DownArrow, "Down", this))
{
    setFocusPolicy(Qt::NoFocus);
    // As on the up-down control, the step comes on the press. A held arrow is pressed again after
    // the first auto-repeat delay and then at every interval while the pointer stays on it; the
    // release steps no more.
    connect(FUp, &QToolButton::pressed, this, [this] { Press(+1); });
    connect(FDown, &QToolButton::pressed, this, [this] { Press(-1); });
    // An auto-repeat releases and presses again while the arrow stays down; a press ends when it is up.
    for (QToolButton* const arrow : {FUp, FDown}) {
        connect(arrow, &QToolButton::released, this, [this, arrow] {
            if (!arrow->isDown())
                FPressedAtEnd = false;
        });
    }
}

void TUpDown::NameArrows(const QString& up, const QString& down)
{
    FUp->setAccessibleName(up);
    FDown->setAccessibleName(down);
}

void TUpDown::resizeEvent(QResizeEvent*)
{
    const int upper = height() / 2;
    FUp->setGeometry(0, 0, width(), upper);
    FDown->setGeometry(0, upper, width(), height() - upper);
}

// One step per notch, up away from the user; the finer turns of touchpads and free-spinning wheels add
// up to notches.
void TUpDown::wheelEvent(QWheelEvent* event)
{
    constexpr int Notch = QWheelEvent::DefaultDeltasPerStep;
    FWheelRest += event->angleDelta().y();
    const int notches = FWheelRest / Notch;
    FWheelRest -= notches * Notch;
    for (int notch = 0; notch < std::abs(notches); ++notch)
        Step(notches > 0 ? +1 : -1);
    event->accept();
}

bool TUpDown::Step(int delta)
{
    const int next = std::clamp(FPosition + delta, FMin, FMax);
    if (next == FPosition)
        return false;
    FPosition = next;
    emit Click();
    return true;
}

void TUpDown::Press(int delta)
{
    if (Step(delta) || FPressedAtEnd)
        return;
    FPressedAtEnd = true;
    emit EndClick();
}

} // namespace velmora
