// The dot-matrix readout widget: the shared readout painting on screen, and what it tells screen readers.
#include "LCDScreen.h"

#include "Design.h"
#include "FormEvents.h"
#include "Readout.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

namespace velmora {

namespace {

// To assistive technology a readout is read-only text whose value is the number it shows.
class TLCDScreenAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TLCDScreenAccessible(TLCDScreen* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? Readout()->AccessibleValue() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State readOnly = QAccessibleWidget::state();
        readOnly.readOnly = true;
        return readOnly;
    }

    void* interface_cast(QAccessible::InterfaceType kind) override
    {
        if (kind == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(kind);
    }

    QVariant currentValue() const override { return Readout()->AccessibleValue(); }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

private:
    const TLCDScreen* Readout() const { return static_cast<const TLCDScreen*>(widget()); }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TLCDScreen::staticMetaObject.className()))
        return new TLCDScreenAccessible(static_cast<TLCDScreen*>(object));
    return nullptr;
}

} // namespace

TLCDScreen::TLCDScreen(int chars, QWidget* parent)
    : QWidget(parent)
    , FNoOfChars(chars)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled
        = (QAccessible::installFactory(CreateAccessible), true);
    const design::TRect size = design::ReadoutRect(0, 0, chars);
    setFixedSize(size.Width, size.Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLCDScreen::SetText(std::string_view text)
{
    const bool changed = FText != text;
    FText.assign(text);
    repaint();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, AccessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

QString TLCDScreen::AccessibleValue() const
{
    const std::string_view value = ReadoutValue(FText);
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

void TLCDScreen::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    const TReadoutColours colours{colors.color(QPalette::Button).rgb(), colors.color(QPalette::Dark).rgb(),
        colors.color(QPalette::Light).rgb()};

    // Drawn in device pixels, so that the dots stay crisp squares on an even grid at any scale, and
    // shown in one step.
    const qreal ratio = devicePixelRatioF();
    QImage image(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
    PaintReadout({reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                     image.bytesPerLine() / 4},
        FText, FNoOfChars, colours, ratio);
    image.setDevicePixelRatio(ratio);

    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

} // namespace velmora
