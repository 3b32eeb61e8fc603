// The floor that Velmora's start-up is measured against: the plainest window that shows text, a
// QWidget of Velmora's size holding one label in the application's default font, and nothing else.
#include "Design.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    QWidget window;
    window.resize(velmora::design::ClientWidth, velmora::design::ClientHeight);
    QLabel label(QStringLiteral("Enter Bank Program #: B"), &window);
    const velmora::design::TRect& place = velmora::design::DesignOf(velmora::design::Label1).Rect;
    label.move(place.X, place.Y);
    window.show();
    return QApplication::exec();
}
