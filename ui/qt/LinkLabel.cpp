// The link label: a press and a release over it make one click, a double-click included.
#include "LinkLabel.h"

#include <QMouseEvent>

namespace velmora {

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    // Only the colour and the underline are set here; the rest comes from the window.
    QPalette colors;
    colors.setColor(QPalette::WindowText, Qt::blue);
    setPalette(colors);
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = std::exchange(FPressed, false);
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit Click();
}

// The second press of a double-click arrives as this event; the click it ends was counted already.
void TLinkLabel::mouseDoubleClickEvent(QMouseEvent*)
{
    FPressed = false;
}

} // namespace velmora
