// A widget that nobody sees and screen readers hear: it speaks the window's result once it settles.
#pragma once

#include <QString>
#include <QWidget>

namespace velmora {

class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    // Hidden, without size and out of the focus chain: it never reaches the screen's picture.
    explicit TAnnouncer(QWidget* parent = nullptr);

    // Has listening screen readers say `sentence` now, as a notification.
    void Say(const QString& sentence);

    const QString& Sentence() const { return FSentence; }

private:
    QString FSentence;
};

} // namespace velmora
