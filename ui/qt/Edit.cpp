// The single-line text field: pasted and dropped text up to its first line break and in whole
// characters, a selection that outlasts the focus, and the text as screen readers get it.
#include "Edit.h"

#include "AccessibleFactory.h"
#include "AccessibleText.h"
#include "FormEvents.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <algorithm>
#include <array>
#include <optional>

namespace velmora {

namespace {

// What the field keeps of a pasted text with room for `room` more characters: its first line, cut
// at a whole character where the room ends, which QLineEdit's own cut at its limit is not; nothing
// when that is the whole text.
std::optional<QString> CutToFit(const QString& text, qsizetype room)
{
    const std::u16string_view line
        = PastedLine(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())),
            static_cast<std::size_t>(std::max<qsizetype>(room, 0)));
    if (static_cast<qsizetype>(line.size()) == text.size())
        return std::nullopt;
    return QStringView(line.data(), static_cast<qsizetype>(line.size())).toString();
}

// The field as Qt's own line edit object gives it to screen readers, but for the attributes of its
// text. Qt's object answers them at every offset with a run that holds no character; Orca 43 joins
// those runs into a range one character short and so reads every field without its last character,
// and a field of one character not at all. Here the one run is the whole text. Qt's object cannot be
// built upon: it is no public class.
class TEditAccessible : public QAccessibleWidget,
                        public TAccessibleText,
                        public QAccessibleEditableTextInterface {
public:
    explicit TEditAccessible(TEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    { }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        if (!Edit()->isReadOnly())
            Edit()->setText(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (Edit()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType kind) override
    {
        if (kind == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (kind == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(kind);
    }

    // The text interface.
    void selection(int index, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return Edit()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect place = Edit()->CharacterRect(offset);
        return place.isEmpty() ? QRect() : QRect(Edit()->mapToGlobal(place.topLeft()), place.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    // The field's text has one look throughout: one run without attributes that covers the whole of
    // it, and so the character at any offset.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // The editable text interface: a read-only field takes no edit from a screen reader either.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        if (!Edit()->isReadOnly())
            Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    TEdit* Edit() const { return static_cast<TEdit*>(widget()); }
};

} // namespace

TEdit::TEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
    InstallAccessible<TEdit, TEditAccessible>();
}

// The caret's place gives the scrolled start of the text; the text's advances give the rest.
QRect TEdit::CharacterRect(int index) const
{
    const QString shown = displayText();
    if (index < 0 || index >= shown.size())
        return {};
    const QFontMetrics metrics = fontMetrics();
    const QRect caret = cursorRect();
    const int start = caret.center().x() - metrics.horizontalAdvance(shown.left(cursorPosition()));
    const int left = start + metrics.horizontalAdvance(shown.left(index));
    const int right = start + metrics.horizontalAdvance(shown.left(index + 1));
    return {left, caret.top(), right - left, caret.height()};
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        if (const auto line = PastedFrom(QClipboard::Clipboard)) {
            Paste(*line);
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// The middle button pastes the X11 selection, as QLineEdit does, but only its first line.
void TEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && !isReadOnly()
        && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        if (const auto line = PastedFrom(QClipboard::Selection)) {
            Paste(*line);
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The standard menu, with its Paste entry pasting as the keys do. Qt wires that entry to its paste
// slot by name, and so it is unwired here.
void TEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* const menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] {
                if (const auto line = PastedFrom(QClipboard::Clipboard))
                    Paste(*line);
                else
                    paste();
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TEdit::dropEvent(QDropEvent* event)
{
    // The drop goes in beside the selection, not over it.
    const auto line = CutToFit(event->mimeData()->text(), maxLength() - text().size());
    if (!line) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData firstLine;
    firstLine.setText(*line);
    QDropEvent cut(
        event->position(), event->possibleActions(), &firstLine, event->buttons(), event->modifiers());
    cut.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cut);
    event->setDropAction(cut.dropAction());
    event->setAccepted(cut.isAccepted());
}

void TEdit::focusInEvent(QFocusEvent* event)
{
    ShowSelection(true);
    QLineEdit::focusInEvent(event);
    // Entered by keyboard, the field selects its whole text, also over a selection it kept.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

// QLineEdit drops its selection when the focus moves elsewhere in the window; the selection is
// put back, so that the copy button still finds it, and hidden until the focus returns, as the edit
// control hides it. When the whole window loses the focus, QLineEdit keeps the selection itself.
void TEdit::focusOutEvent(QFocusEvent* event)
{
    const int start = selectionStart();
    const int length = selectionLength();
    const bool cursorAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (length == 0 || hasSelectedText())
        return;
    if (cursorAtStart)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
    ShowSelection(false);
}

std::optional<QString> TEdit::PastedFrom(QClipboard::Mode mode) const
{
    return CutToFit(
        QGuiApplication::clipboard()->text(mode), maxLength() - text().size() + selectedText().size());
}

// Only a text that had to be cut is pasted here; one that fits whole is left to QLineEdit. Either is
// an undo step of its own, apart from the typing before and after it. As with QLineEdit, an empty
// text changes nothing unless it replaces a selection.
void TEdit::Paste(const QString& line)
{
    if (line.isEmpty() && !hasSelectedText())
        return;
    EndUndoStep();
    insert(line);
    EndUndoStep();
}

// QLineEdit begins a new undo step when its cursor moves, as after a paste of its own: the cursor
// steps aside and back, the selection with it. In an empty field there is nothing typed to keep
// apart.
void TEdit::EndUndoStep()
{
    if (text().isEmpty())
        return;
    const int start = selectionStart();
    const int length = selectionLength();
    const int cursor = cursorPosition();
    setCursorPosition(cursor > 0 ? cursor - 1 : cursor + 1);
    if (length == 0)
        setCursorPosition(cursor);
    else if (cursor == start)
        setSelection(start + length, -length);
    else
        setSelection(start, length);
}

// Hidden, the selection is drawn in the field's own colours.
void TEdit::ShowSelection(bool shown)
{
    if (shown) {
        setPalette(QPalette());
        return;
    }
    QPalette hidden = palette();
    for (const QPalette::ColorGroup group :
        std::array{QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        hidden.setBrush(group, QPalette::Highlight, hidden.brush(group, QPalette::Base));
        hidden.setBrush(group, QPalette::HighlightedText, hidden.brush(group, QPalette::Text));
    }
    setPalette(hidden);
}

} // namespace velmora
