// What screen readers hear of the window's result once it settles: a notification that nobody sees.
#pragma once

#include <QObject>
#include <QString>

namespace velmora {

// No widget: it has no place on screen, no focus and nothing to paint. To screen readers it is a
// notification of the application's own.
class TAnnouncer : public QObject {
    Q_OBJECT

public:
    explicit TAnnouncer(QObject* parent = nullptr);

    // Has listening screen readers say `sentence` now.
    void Say(const QString& sentence);

    const QString& Sentence() const { return FSentence; }

private:
    QString FSentence;
};

} // namespace velmora
