// A single-line text field that pastes and keeps its selection as the Windows edit control does, and
// that screen readers read whole.
#pragma once

#include <QClipboard>
#include <QLineEdit>

#include <optional>

namespace velmora {

// QLineEdit keeps a pasted line break in its text, cuts a paste at its length limit even in the middle
// of a character, and forgets its selection when the focus moves elsewhere in the window. This field
// pastes the first line in whole characters, and keeps its selection as the edit control the window
// was designed with does.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(const QString& text, QWidget* parent = nullptr);

    // Where the `index`-th character of the text stands in the field, scrolled as it is shown.
    QRect CharacterRect(int index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What the field keeps of the text in the clipboard of that mode, pasted over its selection, where
    // that is less than the whole text; nothing where it is all of it.
    std::optional<QString> PastedFrom(QClipboard::Mode mode) const;
    void Paste(const QString& line);
    void EndUndoStep();
    void ShowSelection(bool shown);
};

} // namespace velmora
