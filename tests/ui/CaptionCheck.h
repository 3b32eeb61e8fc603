// A check shared by the window tests that change the fonts: every caption whole and clear of its
// neighbours, measured on the real labels.
#pragma once

#include "Design.h"
#include "FormEvents.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

// The columns from the first to the last one that holds a dark pixel: where a caption's text is.
inline std::pair<int, int> InkColumns(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// For each caption of `window` in the groups that are shown: its whole text fits its label, in
// width and height, and is drawn; the label lies in its parent and meets no other control there;
// a centred caption's text is centred on its design box, a left-aligned one starts at its left.
inline void VerifyCaptionsWholeAndClear(QWidget& window)
{
    using velmora::design::TControlDesign;
    for (const TControlDesign& control : velmora::design::Controls) {
        if (!velmora::design::IsCaption(control))
            continue;
        auto* label = window.findChild<QLabel*>(QLatin1String(control.Name));
        QVERIFY(label);
        if (!label->isVisibleTo(&window) || !label->parentWidget()->isVisible())
            continue;
        const QRect box(control.Rect.X, control.Rect.Y, control.Rect.Width, control.Rect.Height);
        const auto [first, last] = InkColumns(label->grab().toImage());
        const int inkLeft = label->x() + first;
        const int inkRight = label->x() + last + 1;
        const QString where = QStringLiteral("%1 (%2 pixels): its text covers %3 to %4, its label %5 to %6")
                                  .arg(QLatin1String(control.Name))
                                  .arg(label->font().pixelSize())
                                  .arg(inkLeft)
                                  .arg(inkRight)
                                  .arg(label->x())
                                  .arg(label->x() + label->width());
        QVERIFY2(last >= first, qPrintable(where + QStringLiteral(": nothing drawn")));
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(where + QStringLiteral(": cut")));
        QVERIFY2(QFontMetrics(label->font()).height() <= label->height(),
            qPrintable(where + QStringLiteral(": cut at the bottom")));
        QCOMPARE(label->geometry().top(), box.top());
        QCOMPARE(label->height(), box.height());
        QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(where));
        for (const QObject* child : label->parentWidget()->children()) {
            const auto* other = qobject_cast<const QWidget*>(child);
            if (other && other != label && !other->objectName().isEmpty() && other->isVisibleTo(&window))
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                    qPrintable(where + QStringLiteral(": meets ") + other->objectName()));
        }
        if (control.Align == velmora::design::TAlign::Centre)
            QVERIFY2(std::abs((inkLeft + inkRight) - (2 * box.x() + box.width())) <= 3, qPrintable(where));
        else
            QVERIFY2(label->x() == box.x() && inkLeft - box.x() <= 2, qPrintable(where));
    }
}
