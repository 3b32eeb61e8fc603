// The dot-matrix readout widget: the shared readout painting on screen, and what it tells screen readers.
#include "LCDScreen.h"

#include "AccessibleFactory.h"
#include "Design.h"
#include "FormEvents.h"
#include "ReadOnlyAccessibleText.h"
#include "Readout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

namespace velmora {

namespace {

// To assistive technology a readout is read-only text: the number it shows, which screen readers read
// in review, each character over its cell. It has no value interface, for which Qt would offer a
// range to set and actions to raise and lower it.
class TLCDScreenAccessible : public QAccessibleWidget, public TReadOnlyAccessibleText {
public:
    explicit TLCDScreenAccessible(TLCDScreen* readout)
        : QAccessibleWidget(readout, QAccessible::StaticText)
    { }

    // The caption that labels the readout names it to screen readers; a name of its own would stand
    // in for its text, which Orca reads from a label only when it has no name.
    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Value:
            return Readout()->AccessibleValue();
        case QAccessible::Name:
            return widget()->accessibleName();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State readOnly = QAccessibleWidget::state();
        readOnly.readOnly = true;
        return readOnly;
    }

    void* interface_cast(QAccessible::InterfaceType kind) override
    {
        if (kind == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(kind);
    }

protected:
    QString ShownText() const override { return Readout()->AccessibleValue(); }
    QRect ShownCharacterRect(int offset) const override
    {
        const TLCDScreen* const readout = Readout();
        const int cell = readout->FirstValueCell() + offset;
        const int left = cell * readout->width() / readout->NoOfChars();
        const int right = (cell + 1) * readout->width() / readout->NoOfChars();
        return {readout->mapToGlobal(QPoint(left, 0)), QSize(right - left, readout->height())};
    }

private:
    const TLCDScreen* Readout() const { return static_cast<const TLCDScreen*>(widget()); }
};

} // namespace

TLCDScreen::TLCDScreen(int chars, QWidget* parent)
    : QWidget(parent)
    , FNoOfChars(chars)
{
    InstallAccessible<TLCDScreen, TLCDScreenAccessible>();
    const design::TRect size = design::ReadoutRect(0, 0, chars);
    setFixedSize(size.Width, size.Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TLCDScreen::SetText(std::string_view text)
{
    const bool changed = FText != text;
    const bool told = changed && QAccessible::isActive();
    const QString before = told ? AccessibleValue() : QString();
    FText.assign(text);
    repaint();
    if (told) {
        QAccessibleTextUpdateEvent event(this, 0, before, AccessibleValue());
        QAccessible::updateAccessibility(&event);
    }
}

int TLCDScreen::FirstValueCell() const
{
    const std::size_t first = FText.find_first_not_of(' ');
    return first == std::string::npos ? 0 : static_cast<int>(first);
}

QString TLCDScreen::AccessibleValue() const
{
    const std::string_view value = ReadoutValue(FText);
    return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

void TLCDScreen::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    const TReadoutColours colours
        = ReadoutColoursIn(colors.color(QPalette::Button).rgb(), colors.color(QPalette::Dark).rgb(),
            colors.color(QPalette::Light).rgb(), colors.color(QPalette::ButtonText).rgb(), false);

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
