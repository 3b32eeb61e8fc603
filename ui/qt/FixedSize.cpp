// The window's one size, kept on X11 by its size limits and on Wayland by undoing the compositor's
// maximise and fullscreen.
#include "FixedSize.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace velmora {

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches the window's state on Wayland and puts it back.
class TSizeKeeper : public QObject {
public:
    explicit TSizeKeeper(QWidget* window)
        : QObject(window)
        , FWindow(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWindow && event->type() == QEvent::WindowStateChange)
            QMetaObject::invokeMethod(this, &TSizeKeeper::Restore, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    // Queued: the compositor's request is answered first, as the protocol wants, then undone. The
    // size comes back with the normal state, from the compositor; a resize from here before that
    // would break the protocol in turn.
    void Restore()
    {
        if (FWindow->windowState() & Enlarged)
            FWindow->setWindowState(FWindow->windowState() & ~Enlarged);
    }

    QWidget* FWindow;
};

} // namespace

void HoldSize(QWidget* window, QSize size)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->setFixedSize(size);
        return;
    }
    window->setMinimumSize(size);
    window->resize(size);
    new TSizeKeeper(window);
}

} // namespace velmora
