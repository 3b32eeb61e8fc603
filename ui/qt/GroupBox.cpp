// The group box and what screen readers get of it: a named group whose text is its title, so that
// Orca's flat review reads the title on its line as well as the controls inside.
#include "GroupBox.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace velmora {

namespace {

class TGroupBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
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

    // Read-only text without a caret or selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        return Group()->title().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Group()->title().size()); }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        const QRect place = Group()->TitleCharacterRect(offset);
        return {Group()->mapToGlobal(place.topLeft()), place.size()};
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    const TGroupBox* Group() const { return static_cast<const TGroupBox*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TGroupBox::staticMetaObject.className()))
        return new TGroupBoxAccessible(static_cast<TGroupBox*>(object));
    return nullptr;
}

} // namespace

TGroupBox::TGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled
        = (QAccessible::installFactory(CreateAccessible), true);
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
