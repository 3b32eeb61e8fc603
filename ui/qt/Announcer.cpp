// The announcer widget and the notification that screen readers hear of it.
#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velmora {

namespace {

// Orca speaks a notification's name each time the notification is shown; it speaks no value or name
// change of an object that has no focus.
class TAnnouncerAccessible : public QAccessibleWidget {
public:
    explicit TAnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    { }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const TAnnouncer*>(widget())->Sentence()
                                         : QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TAnnouncer::staticMetaObject.className()))
        return new TAnnouncerAccessible(static_cast<TAnnouncer*>(object));
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget* parent)
    : QWidget(parent)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled
        = (QAccessible::installFactory(CreateAccessible), true);
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TAnnouncer::Say(const QString& sentence)
{
    FSentence = sentence;
    hide();
    show();
}

} // namespace velmora
