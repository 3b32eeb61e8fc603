// The one way our widgets give screen readers an accessible object of their own.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QString>

namespace velmora {

// Has Qt make a `TAccessible` for every `TObject` from now on. Installed at the first call only, so
// that each object's constructor may call it.
template <class TObject, class TAccessible> void InstallAccessible()
{
    constexpr QAccessible::InterfaceFactory create
        = [](const QString& className, QObject* object) -> QAccessibleInterface* {
        if (className == QLatin1String(TObject::staticMetaObject.className()))
            return new TAccessible(static_cast<TObject*>(object));
        return nullptr;
    };
    [[maybe_unused]] static const bool installed = (QAccessible::installFactory(create), true);
}

} // namespace velmora
