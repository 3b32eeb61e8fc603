// The Qt window: its controls made from the shared design, and its events wired to the shared answers.
#include "Main.h"

#include "AccessibleFactory.h"
#include "Announcer.h"
#include "CopyPicture.h"
#include "Edit.h"
#include "FixedSize.h"
#include "FormEvents.h"
#include "GroupBox.h"
#include "LCDScreen.h"
#include "LinkLabel.h"
#include "Look.h"
#include "UpDown.h"
#include "Version.h"
#include "WindowIcon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace velmora {

namespace {

using design::TControlDesign;
using design::TControlKind;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* MakeControl(const TControlDesign& control, QWidget* parent)
{
    const QString text = FromUtf8(control.Text);
    switch (control.Kind) {
    case TControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setAlignment(
            (control.Align == design::TAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        return label;
    }
    case TControlKind::Link:
        return new TLinkLabel(text, parent);
    case TControlKind::Edit:
        return new TEdit(text, parent);
    case TControlKind::Group:
        return new TGroupBox(text, parent);
    case TControlKind::Readout: {
        auto* readout = new TLCDScreen(control.Chars, parent);
        readout->SetText(control.Text);
        return readout;
    }
    case TControlKind::CopyButton: {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(CopyPicture(button));
        button->setIconSize(QSize(16, 16));
        return button;
    }
    case TControlKind::UpDown: {
        auto* upDown = new TUpDown(design::FirstChannel, design::LastChannel, design::StartChannel, parent);
        upDown->NameArrows(FromUtf8(design::ChannelUpName), FromUtf8(design::ChannelDownName));
        return upDown;
    }
    }
    return nullptr;
}

// To screen readers the window is a dialog called by its title, as it looks; it takes on none of a
// dialog's keys.
class TFormMainAccessible : public QAccessibleWidget {
public:
    explicit TFormMainAccessible(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Dialog)
    { }
};

// Screen readers keep what they learnt of a group while it was hidden: Qt tells them that it shows
// again, but not that it is visible. Dropping the objects of the group and its controls makes them
// fetch new ones, with the states they have now.
void Refetch(QWidget* group)
{
    const auto drop = [](QObject* object) {
        if (QAccessibleInterface* const node = QAccessible::queryAccessibleInterface(object))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
    };
    for (QWidget* const control : group->findChildren<QWidget*>())
        drop(control);
    drop(group);
}

// Where the font at hand is wider than the design's, a caption's box grows into the room it has
// on its line; where even that is too narrow, as with a wider font standing in for a missing
// Tahoma, the font shrinks to the largest size at which the caption fits, whole and clear of its
// neighbours. With the design's fonts every caption keeps its size.
void FitCaption(QLabel* label, const TControlDesign& control)
{
    QFont font = label->font();
    const TCaptionFit fit = FitCaptionIn(control.Rect, control.Align, CaptionRoom(control.Id),
        font.pixelSize(), 0, [label, &font](int pixels) {
            if (pixels != font.pixelSize()) {
                font.setPixelSize(pixels);
                label->setFont(font);
            }
            return TCaptionText{label->sizeHint().width(), QFontMetrics(font).height()};
        });
    label->setGeometry(fit.Box.X, fit.Box.Y, fit.Box.Width, fit.Box.Height);
}

} // namespace

template <typename Control> Control* TFormMain::Find(design::TControlId id) const
{
    return static_cast<Control*>(FControls[static_cast<std::size_t>(id)]);
}

// A dialog frame with a close button only.
TFormMain::TFormMain(TOpenAddress openAddress, QWidget* parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , FOpenAddress(openAddress)
{
    InstallAccessible<TFormMain, TFormMainAccessible>();
    setWindowTitle(FromUtf8(ApplicationTitle));
    setWindowIcon(WindowIcon());
    HoldSize(this, QSize(design::ClientWidth, design::ClientHeight));
    // The frame opens at the top-left corner of the primary screen's available area, where Windows
    // opens a dialog-style window by default. Without a place of its own, the window would be centred
    // by Qt and placed by a window manager as it likes.
    move(QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    setFont(DesignFont(design::TFontRole::Default));

    for (const TControlDesign& control : design::Controls) {
        QWidget* const parentWidget
            = control.Parent == design::Window ? this : FControls[static_cast<std::size_t>(control.Parent)];
        QWidget* const widget = MakeControl(control, parentWidget);
        widget->setObjectName(QLatin1String(control.Name));
        widget->setGeometry(control.Rect.X, control.Rect.Y, control.Rect.Width, control.Rect.Height);
        if (control.Font != design::TFontRole::Default && control.Parent != design::GroupDrum)
            widget->setFont(DesignFont(control.Font));
        // A readout is named by its caption, which labels it.
        if (control.Kind != TControlKind::Readout)
            widget->setAccessibleName(
                FromUtf8(control.AccessibleName.empty() ? control.Text : control.AccessibleName));
        FControls[static_cast<std::size_t>(control.Id)] = widget;
    }

    TxtCopyright = Find<TLinkLabel>(design::TxtCopyright);
    EditNr = Find<TEdit>(design::EditNr);
    GroupBank = Find<QGroupBox>(design::GroupBank);
    GroupPgm = Find<QGroupBox>(design::GroupPgm);
    GroupDrum = Find<QGroupBox>(design::GroupDrum);
    SpeedButton1 = Find<QToolButton>(design::SpeedButton1);
    EditD10 = Find<TEdit>(design::EditD10);
    UDCh = Find<TUpDown>(design::UDCh);

    // A longer paste is cut, as QLineEdit cuts any text past its limit.
    EditNr->setMaxLength(design::EntryMaxLength);
    EditD10->setReadOnly(true);
    GroupDrum->hide();
    // The drum-set view is hidden at start; its own fonts are loaded and its captions fitted as it is
    // first shown, so that neither is part of the first frame.
    GroupDrum->installEventFilter(this);

    FitCaptions(false);

    // Each readout's caption labels it, so that screen readers say the caption with the value.
    for (const TControlDesign& control : design::Controls) {
        if (control.Kind == TControlKind::Readout)
            Find<QLabel>(design::CaptionOf(control.Id))->setBuddy(Find<QWidget>(control.Id));
    }

    FAnnouncer = new TAnnouncer(this);
    FAnnounceTimer = new QTimer(this);
    FAnnounceTimer->setSingleShot(true);
    FAnnounceTimer->setInterval(design::AnnouncementRestMs);
    connect(FAnnounceTimer, &QTimer::timeout, this, &TFormMain::Announce);

    // The first key typed replaces the "0".
    EditNr->setFocus();
    EditNr->selectAll();

    FormCreate();

    // Connected after the design texts are in place: loading them is no change to convert.
    connect(EditNr, &QLineEdit::textChanged, this, &TFormMain::EditNrChange);
    connect(UDCh, &TUpDown::Click, this, &TFormMain::UDChClick);
    connect(UDCh, &TUpDown::EndClick, this, &TFormMain::UDChEndClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormMain::SpeedButton1Click);
    connect(TxtCopyright, &TLinkLabel::Click, this, &TFormMain::TxtCopyrightClick);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GroupDrum && event->type() == QEvent::Show) {
        GroupDrum->removeEventFilter(this);
        for (const TControlDesign& control : design::Controls) {
            if (control.Parent == design::GroupDrum && control.Font != design::TFontRole::Default)
                Find<QWidget>(control.Id)->setFont(DesignFont(control.Font));
        }
        FitCaptions(true);
    }
    return QWidget::eventFilter(watched, event);
}

// Once for each view, with the fonts in place: the captions never change.
void TFormMain::FitCaptions(bool drumView)
{
    for (const TControlDesign& control : design::Controls) {
        if (design::IsCaption(control) && (control.Parent == design::GroupDrum) == drumView)
            FitCaption(Find<QLabel>(control.Id), control);
    }
}

void TFormMain::FormCreate()
{
    FDrumChannel = design::StartChannel;
}

TFormAnswer TFormMain::CurrentAnswer() const
{
    const QString text = EditNr->text();
    return AnswerEntry(
        ToLatin1(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size()))),
        FDrumChannel);
}

void TFormMain::EditNrChange()
{
    const TFormAnswer answer = CurrentAnswer();

    ShowView(answer.DrumView);
    if (answer.DrumView)
        EditD10->setText(QString::fromLatin1(*answer.Message));

    // Hidden readouts are written too, so that switching views never shows stale values.
    for (const auto& [readout, shown] : answer.Readouts)
        Find<TLCDScreen>(readout)->SetText(shown);

    // Only a listening screen reader hears the result, once the input rests.
    if (QAccessible::isActive())
        FAnnounceTimer->start();
}

void TFormMain::ShowView(bool drumView)
{
    if (GroupDrum->isHidden() != drumView)
        return;
    GroupDrum->setVisible(drumView);
    GroupBank->setVisible(!drumView);
    GroupPgm->setVisible(!drumView);
    if (!QAccessible::isActive())
        return;
    if (drumView) {
        Refetch(GroupDrum);
    } else {
        Refetch(GroupBank);
        Refetch(GroupPgm);
    }
}

void TFormMain::Announce()
{
    FAnnouncer->Say(QString::fromUtf8(Announcement(CurrentAnswer())));
}

void TFormMain::UDChClick()
{
    if (const auto channel = ChannelAfterClick(FDrumChannel, static_cast<std::int16_t>(UDCh->Position()))) {
        FDrumChannel = *channel;
        EditNrChange();
    }
}

// Said at once, as the answer to the click; a result still waiting for the input to rest is dropped,
// so that it does not follow and bury this one.
void TFormMain::UDChEndClick()
{
    FAnnounceTimer->stop();
    if (QAccessible::isActive())
        FAnnouncer->Say(QString::fromUtf8(ChannelEndAnnouncement(FDrumChannel)));
}

void TFormMain::SpeedButton1Click()
{
    const QString message = EditD10->text();
    const TTextSpan span = CopiedSpan(static_cast<std::size_t>(message.size()),
        {static_cast<std::size_t>(std::max(EditD10->selectionStart(), 0)),
            static_cast<std::size_t>(EditD10->selectionLength())});
    if (span.Length > 0) {
        QGuiApplication::clipboard()->setText(
            message.mid(static_cast<qsizetype>(span.Start), static_cast<qsizetype>(span.Length)));
    }
    // Qt's clipboard reports no failure: a copy that was made is taken as done.
    if (const std::string sentence = CopyAnnouncement(static_cast<std::size_t>(message.size()), span, true);
        !sentence.empty() && QAccessible::isActive())
        FAnnouncer->Say(QString::fromUtf8(sentence));
}

void TFormMain::TxtCopyrightClick()
{
    FOpenAddress(std::string(HomepageUrl));
}

} // namespace velmora
