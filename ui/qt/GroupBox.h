// A group box whose title screen readers read in review, where the title stands.
#pragma once

#include <QGroupBox>
#include <QRect>

namespace velmora {

class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit TGroupBox(const QString& title, QWidget* parent = nullptr);

    // Where the title's `index`-th character stands, in the box's coordinates.
    QRect TitleCharacterRect(int index) const;
};

} // namespace velmora
