// The announcer and the notification that screen readers hear of it.
#include "Announcer.h"

#include "AccessibleFactory.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCoreApplication>

namespace velmora {

namespace {

// Orca speaks a notification's name each time the notification is shown; it speaks no value or name
// change of an object without focus. Its parent is the application rather than the window: Orca says
// a dialog's name and all its loose labels before each notification inside it.
class TAnnouncerAccessible : public QAccessibleObject {
public:
    explicit TAnnouncerAccessible(TAnnouncer* announcer)
        : QAccessibleObject(announcer)
    { }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? static_cast<const TAnnouncer*>(object())->Sentence() : QString();
    }
};

} // namespace

TAnnouncer::TAnnouncer(QObject* parent)
    : QObject(parent)
{
    InstallAccessible<TAnnouncer, TAnnouncerAccessible>();
}

void TAnnouncer::Say(const QString& sentence)
{
    FSentence = sentence;
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace velmora
