// The clipboard's text, put and read as Unicode text, as the edit control's own copy and paste do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Puts `text` on the clipboard for `owner`; an empty text leaves the clipboard as it is. False when
// the clipboard could not be opened.
bool PutOnClipboard(HWND owner, std::wstring_view text);

// The clipboard's text, or nothing where it holds none (a picture, say) or stays held by another.
std::optional<std::wstring> ClipboardText(HWND owner);

} // namespace velmora
