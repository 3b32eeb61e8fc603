// The single-line text field: pasted and dropped text up to its first line break, and a selection
// that outlasts the focus.
#include "Edit.h"

#include "FormEvents.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include <array>
#include <optional>

namespace velmora {

namespace {

// The text up to its first line break, or nothing when it has none.
std::optional<QString> CutAtLineBreak(const QString& text)
{
    const std::u16string_view line
        = FirstLine(std::u16string_view(QStringView(text).utf16(), static_cast<std::size_t>(text.size())));
    if (static_cast<qsizetype>(line.size()) == text.size())
        return std::nullopt;
    return QStringView(line.data(), static_cast<qsizetype>(line.size())).toString();
}

std::optional<QString> ClipboardCutAtLineBreak(QClipboard::Mode mode)
{
    return CutAtLineBreak(QGuiApplication::clipboard()->text(mode));
}

} // namespace

TEdit::TEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{ }

void TEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        if (const auto line = ClipboardCutAtLineBreak(QClipboard::Clipboard)) {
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
        if (const auto line = ClipboardCutAtLineBreak(QClipboard::Selection)) {
            deselect();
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
                if (const auto line = ClipboardCutAtLineBreak(QClipboard::Clipboard))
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
    const auto line = CutAtLineBreak(event->mimeData()->text());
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

// Only a text cut at its line break is pasted here; one of a single line is left to QLineEdit. Either
// is an undo step of its own, apart from the typing before and after it. As with QLineEdit, an
// empty text changes nothing unless it replaces a selection.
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
