// The dot-matrix readout: its character shapes, its painting and what it tells screen readers.
#include "LCDScreen.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace velmora {

namespace {

struct TGlyphEntry {
    char Character;
    TGlyph Rows;
};

// The zero carries its diagonal from bottom left to top right, as on the classic LCD character ROM.
constexpr std::array<TGlyphEntry, 11> Glyphs{{
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
}};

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

TGlyph GlyphFor(char c)
{
    for (const auto& [character, rows] : Glyphs) {
        if (character == c)
            return rows;
    }
    return {};
}

TLCDScreen::TLCDScreen(int chars, QWidget* parent)
    : QWidget(parent)
    , FNoOfChars(chars)
{
    [[maybe_unused]] static const bool accessibleFactoryInstalled
        = (QAccessible::installFactory(CreateAccessible), true);
    setFixedSize(WidthFor(chars), Height);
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
    return QString::fromLatin1(FText).trimmed();
}

void TLCDScreen::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    const QRgb face = colors.color(QPalette::Button).rgb();
    const QRgb shadow = colors.color(QPalette::Dark).rgb();
    const QRgb highlight = colors.color(QPalette::Light).rgb();
    constexpr QRgb lit = qRgb(255, 255, 0);

    // Drawn in device pixels so that every dot is a crisp square at any scale.
    const qreal ratio = devicePixelRatioF();
    const auto device = [ratio](int logical) { return qRound(logical * ratio); };
    const int line = std::max(1, device(1));
    const int dot = device(DotSize);
    const int w = device(width());
    const int h = device(height());

    // The pixels are set straight in an image, which goes to the screen in one step: a painter call
    // per dot costs many times more.
    QImage image(w, h, QImage::Format_RGB32);
    uchar* const pixels = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto fill = [pixels, stride](int x, int y, int across, int down, QRgb colour) {
        for (int row = y; row < y + down; ++row) {
            QRgb* const start = reinterpret_cast<QRgb*>(pixels + row * stride) + x;
            std::fill(start, start + across, colour);
        }
    };
    image.fill(face);

    // A sunken border: the top-right corner belongs to the top row, the bottom-left one to the bottom row.
    fill(0, 0, w, line, shadow);
    fill(0, line, line, h - 2 * line, shadow);
    fill(0, h - line, w, line, highlight);
    fill(w - line, line, line, h - 2 * line, highlight);

    for (int cell = 0; cell < FNoOfChars; ++cell) {
        const char c = cell < static_cast<int>(FText.size()) ? FText[static_cast<std::size_t>(cell)] : ' ';
        const TGlyph rows = GlyphFor(c);
        for (int row = 0; row < DotRows; ++row) {
            for (int column = 0; column < DotColumns; ++column) {
                const bool on = (rows[static_cast<std::size_t>(row)] >> (DotColumns - 1 - column)) & 1;
                const int x = Inset + cell * CellWidth + column * DotPitch;
                const int y = Inset + row * DotPitch;
                fill(device(x), device(y), dot, dot, on ? lit : shadow);
            }
        }
    }

    QPainter painter(this);
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(0, 0, image);
}

} // namespace velmora
