// The group box and what screen readers get of it: a named group whose text is its title, so that
// Orca's flat review reads the title on its line as well as the controls inside.
#include "GroupBox.h"

#include "AccessibleFactory.h"
#include "ReadOnlyAccessibleText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace velmora {

namespace {

class TGroupBoxAccessible : public QAccessibleWidget, public TReadOnlyAccessibleText {
public:
    explicit TGroupBoxAccessible(TGroupBox* group)
        : QAccessibleWidget(group, QAccessible::Grouping)
    { }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Group()->title() : QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType kind) override
    {
        if (kind == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(kind);
    }

protected:
    QString ShownText() const override { return Group()->title(); }
    QRect ShownCharacterRect(int offset) const override
    {
        const QRect place = Group()->TitleCharacterRect(offset);
        return {Group()->mapToGlobal(place.topLeft()), place.size()};
    }

private:
    const TGroupBox* Group() const { return static_cast<const TGroupBox*>(widget()); }
};

} // namespace

TGroupBox::TGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    InstallAccessible<TGroupBox, TGroupBoxAccessible>();
}

QRect TGroupBox::TitleCharacterRect(int index) const
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    const QFontMetrics metrics = fontMetrics();
    const QString shown = title();
    const int left = metrics.horizontalAdvance(shown.left(index));
    const int right = metrics.horizontalAdvance(shown.left(index + 1));
    return {label.left() + left, label.top(), right - left, label.height()};
}

} // namespace velmora
