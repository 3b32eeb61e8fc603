// The link label: a press and a release over it make one click, a double-click included.
#include "LinkLabel.h"

#include "AccessibleFactory.h"
#include "Contrast.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QMouseEvent>

namespace velmora {

namespace {

// To screen readers a link, called by its text; like the label itself it takes no focus.
class TLinkLabelAccessible : public QAccessibleWidget {
public:
    explicit TLinkLabelAccessible(TLinkLabel* link)
        : QAccessibleWidget(link, QAccessible::Link)
    { }

    QString text(QAccessible::Text kind) const override
    {
        QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && own.isEmpty())
            return static_cast<const TLinkLabel*>(widget())->text();
        return own;
    }
};

} // namespace

TLinkLabel::TLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    InstallAccessible<TLinkLabel, TLinkLabelAccessible>();
    // Only the colour and the underline are set here; the rest comes from the window.
    FollowFace();
    QFont underlined;
    underlined.setUnderline(true);
    setFont(underlined);
}

// The colour reads on the face, which follows the desktop's palette, even as that changes.
void TLinkLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        FollowFace();
    QLabel::changeEvent(event);
}

void TLinkLabel::FollowFace()
{
    const auto rgb = [this](QPalette::ColorRole role) { return palette().color(role).rgb() & 0xFFFFFFU; };
    // The label's own text colour is the link's: the face's text is the buttons'.
    const QColor colour = QColor::fromRgb(
        LinkColourOn({rgb(QPalette::Window), rgb(QPalette::ButtonText), rgb(QPalette::Link)}));
    if (palette().resolveMask() & (1ULL << QPalette::WindowText)
        && palette().color(QPalette::WindowText) == colour)
        return;
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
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
