// The floor that Velmora's start-up is measured against: the smallest window that shows text, of
// Velmora's size, with one label in the application's default font, ended the same way.
#include "Design.h"
#include "FirstPaintExit.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.setFixedSize(velmora::design::ClientWidth, velmora::design::ClientHeight);
    QLabel label(QStringLiteral("Enter Bank Program #: B"), &window);
    label.move(velmora::design::DesignOf(velmora::design::Label1).Rect.X,
        velmora::design::DesignOf(velmora::design::Label1).Rect.Y);
    const velmora::bench::TFirstPaintExit exit(&window);
    window.show();
    return QApplication::exec();
}
