// The window's construction from its design, and its event handlers.
#include "Main.h"

#include "Convert.h"
#include "CopyPicture.h"
#include "Design.h"
#include "LCDScreen.h"
#include "LinkLabel.h"
#include "Shell32X.h"
#include "UpDown.h"
#include "Version.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <limits>

namespace velmora {

namespace {

constexpr int FirstChannel = 1;
constexpr int LastChannel = 16;
// Has to agree with the "10" that the LCDCh readout is built with, since no conversion runs before
// the first change.
constexpr int StartChannel = 10;

// Sized in pixels and not in points, so that the text keeps to the design's pixel rectangles
// whatever the screen's font resolution.
QFont TahomaFont(int pixelHeight, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// Returns the pointer it was given in its own type, so a control can be created, named, placed and
// assigned in one expression. The rectangle counts from the parent's top-left corner, so the
// control must already have its parent.
template <typename Control> Control* Place(Control* control, const char* name, const design::TRect& rect)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect.X, rect.Y, rect.Width, rect.Height);
    return control;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const design::TRect& rect, const QString& caption,
    Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = Place(new QLabel(caption, parent), name, rect);
    // Callers choose only the horizontal alignment; the top is added here, so a caption starts at
    // its rectangle's upper edge.
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

// Where the font at hand is wider than the design's, a label grows from its place instead of
// cutting its caption.
void FitCaptions(const QWidget* window)
{
    // The search goes down through the group boxes as well, so it must run after the labels are
    // created. Labels are only widened, never narrowed, which makes repeated calls harmless.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

// A readout is known to screen readers by the caption of the label under it.
TLCDScreen* MakeReadout(QWidget* parent, const char* name, const design::TPlace& place, int chars,
    std::string_view text, const QString& caption)
{
    auto* readout = new TLCDScreen(chars, parent);
    readout->setObjectName(QLatin1String(name));
    readout->setAccessibleName(caption);
    // Only moved, because the readout's constructor fixes its size from the character count: 3
    // characters give 2 * 4 + 3 * 15 - 1 = 52 pixels by 28.
    readout->move(place.X, place.Y);
    readout->SetText(text);
    return readout;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const design::TRect& rect, const QString& caption)
{
    // Controls inside count from the group's corner: Label3 at 32, 56 in GroupBank at 8, 48 lands
    // at 40, 104 in the window.
    return Place(new QGroupBox(caption, parent), name, rect);
}

} // namespace

// A dialog frame with a close button only: on Windows that also keeps the icon out of the caption.
TFormMain::TFormMain(QWidget* parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Velmora"));
    setFixedSize(design::ClientWidth, design::ClientHeight);
    // Children without a font of their own inherit this one; Label1, EditNr and EditD10 set theirs
    // below.
    setFont(TahomaFont(design::DefaultFontHeight));

    const QString msb = QStringLiteral("MSB");
    const QString lsb = QStringLiteral("LSB");
    const QString bank14 = QStringLiteral("16 Bit");
    const QString program = QStringLiteral("MIDI-Program");
    const QString bankNumber = QStringLiteral("B-Bank Program");
    const QString channel = QStringLiteral("Drums Channel");

    Label1 = MakeLabel(this, "Label1", design::Label1, QStringLiteral("Enter Bank Program #: B"));
    Label1->setFont(TahomaFont(design::EntryLabelFontHeight));

    TxtCopyright
        = Place(new TLinkLabel(
                    QStringLiteral("Velmora \u00A9 The Velmora developers \u2013 visit our web site"), this),
            "TxtCopyright", design::TxtCopyright);
    TxtCopyright->setAccessibleName(TxtCopyright->text());

    EditNr = Place(new QLineEdit(QStringLiteral("0"), this), "EditNr", design::EditNr);
    EditNr->setFont(TahomaFont(design::NumberFontHeight, true));
    // Lifts QLineEdit's default limit of 32767 characters, so a longer paste reaches EditNrChange
    // uncut.
    EditNr->setMaxLength(std::numeric_limits<int>::max());
    EditNr->setAccessibleName(QStringLiteral("Bank program number"));

    GroupBank = MakeGroup(this, "GroupBank", design::GroupBank, QStringLiteral("Bank"));
    MakeLabel(GroupBank, "Label3", design::Label3, msb);
    // The text is padded on the left to the readout's 3 cells, since painting starts at the first
    // cell and does not align.
    LCDMSB = MakeReadout(GroupBank, "LCDMSB", design::LCDMSB, 3, "  0", msb);
    MakeLabel(GroupBank, "Label2", design::Label2, lsb);
    LCDLSB = MakeReadout(GroupBank, "LCDLSB", design::LCDLSB, 3, "  0", lsb);
    LCD16 = MakeReadout(GroupBank, "LCD16", design::LCD16, 5, "    0", bank14);
    MakeLabel(GroupBank, "Label4", design::Label4, bank14);

    GroupPgm = MakeGroup(this, "GroupPgm", design::GroupPgm, QStringLiteral("Program"));
    LCDB = MakeReadout(GroupPgm, "LCDB", design::LCDB, 3, "127", bankNumber);
    MakeLabel(GroupPgm, "Label7", design::Label7, bankNumber, Qt::AlignHCenter);
    LCDMIDI = MakeReadout(GroupPgm, "LCDMIDI", design::LCDMIDI, 3, "127", program);
    MakeLabel(GroupPgm, "Label5", design::Label5, program, Qt::AlignHCenter);

    // Lies over both other groups: it runs from 8 to 8 + 289 = 297, just where GroupPgm ends at
    // 160 + 137. The two views must therefore take turns.
    GroupDrum = MakeGroup(this, "GroupDrum", design::GroupDrum, QStringLiteral("Drum Set"));
    const QLabel* messageCaption = MakeLabel(GroupDrum, "Label6", design::Label6,
        QStringLiteral("Switch to Drums in selected channel (SysEx message)"));
    SpeedButton1 = Place(new QToolButton(GroupDrum), "SpeedButton1", design::SpeedButton1);
    SpeedButton1->setAutoRaise(true);
    // A click leaves the keyboard focus where it was, so typing in the number field can go on.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(CopyPicture());
    SpeedButton1->setIconSize(QSize(16, 16));
    SpeedButton1->setAccessibleName(QStringLiteral("Copy SysEx message"));
    LCDMIDI_Dr = MakeReadout(GroupDrum, "LCDMIDI_Dr", design::LCDMIDI_Dr, 3, "127", program);
    MakeLabel(GroupDrum, "Label8", design::Label8, program, Qt::AlignHCenter);
    LCDB_Dr = MakeReadout(GroupDrum, "LCDB_Dr", design::LCDB_Dr, 3, "127", bankNumber);
    MakeLabel(GroupDrum, "Label9", design::Label9, bankNumber, Qt::AlignHCenter);
    LCDCh = MakeReadout(GroupDrum, "LCDCh", design::LCDCh, 2, "10", channel);
    MakeLabel(GroupDrum, "Label10", design::Label10, channel, Qt::AlignHCenter);
    EditD10 = Place(new QLineEdit(GroupDrum), "EditD10", design::EditD10);
    EditD10->setReadOnly(true);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(design::MessageFontHeight);
    EditD10->setFont(courier);
    EditD10->setAccessibleName(messageCaption->text());
    // Sits beside LCDCh, which ends at 208 + 37 = 245, and has the same top and height.
    UDCh = Place(new TUpDown(FirstChannel, LastChannel, StartChannel, GroupDrum), "UDCh", design::UDCh);
    UDCh->setAccessibleName(QStringLiteral("Drums channel"));
    // The window opens in the bank and program view, matching the "0" in EditNr.
    GroupDrum->hide();
    FitCaptions(this);

    // The first key typed replaces the "0".
    EditNr->setFocus();
    EditNr->selectAll();

    // Must come before the connections, because both conversion handlers rely on FDrumChannel.
    FormCreate();

    // Connected after the design texts are in place: loading them is no change to convert.
    connect(EditNr, &QLineEdit::textChanged, this, &TFormMain::EditNrChange);
    connect(UDCh, &TUpDown::Click, this, &TFormMain::UDChClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormMain::SpeedButton1Click);
    connect(TxtCopyright, &TLinkLabel::Click, this, &TFormMain::TxtCopyrightClick);
}

void TFormMain::FormCreate()
{
    // The same start value went to UDCh; the field is a copy that only UDChClick brings up to
    // date.
    FDrumChannel = StartChannel;
}

// The one route from input to display: typing arrives here directly, a channel change through
// UDChClick. One ConvertEntry result picks the view and fills every readout, so they cannot
// disagree.
void TFormMain::EditNrChange()
{
    // Characters outside Latin-1 become '?', which is no digit.
    const QByteArray text = EditNr->text().toLatin1();
    // The view borrows the bytes of text without copying them, so text has to stay a named local
    // that outlives the call.
    const TReadoutSet readouts = ConvertEntry(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), FDrumChannel);

    if (readouts.View == rvDrumSet) {
        GroupDrum->show();
        GroupBank->hide();
        GroupPgm->hide();
        // Written in this view only; the field may keep an older message while hidden, but is
        // refilled in the same call that shows it again.
        EditD10->setText(QString::fromLatin1(readouts.SysExText));
    } else {
        GroupDrum->hide();
        FitCaptions(this);
        GroupBank->show();
        GroupPgm->show();
    }

    // Hidden readouts are written too, so that switching views never shows stale values.
    LCDMSB->SetText(readouts.MsbText);
    LCDLSB->SetText(readouts.LsbText);
    LCD16->SetText(readouts.Bank14Text);
    LCDMIDI->SetText(readouts.ProgramText);
    // Program and bank number each have two readouts, one per view, and both get the same text.
    LCDMIDI_Dr->SetText(readouts.ProgramText);
    LCDB->SetText(readouts.BankNumberText);
    LCDB_Dr->SetText(readouts.BankNumberText);
    LCDCh->SetText(readouts.ChannelText);
}

void TFormMain::UDChClick()
{
    // Store first, then convert: the other way round, a step from 10 to 11 would still be
    // converted for channel 10. Channels 1 to 16 fit the narrower type.
    FDrumChannel = static_cast<std::int16_t>(UDCh->Position());
    EditNrChange();
}

void TFormMain::SpeedButton1Click()
{
    EditD10->copy();
}

void TFormMain::TxtCopyrightClick()
{
    // The target comes from HomepageUrl and not from the link's caption, so the caption can be
    // reworded freely.
    ShellOpen(std::string(HomepageUrl));
}

} // namespace velmora
