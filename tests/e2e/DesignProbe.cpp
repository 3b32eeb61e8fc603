// Helps the end-to-end tests read a window: where the design puts the controls, and readouts
// painted by the window core that both windows draw with, to read the screen's cells against. On
// Windows it also shows a window without an icon, to compare the program's window with.
#include "Design.h"
#include "FormEvents.h"
#include "Readout.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace design = velmora::design;

void PrintLayout()
{
    const velmora::TReadoutGeometry dots = velmora::TReadoutGeometry::For(
        1, design::ReadoutRect(0, 0, 1).Width, design::ReadoutRect(0, 0, 1).Height, 1.0);
    std::printf("{\"client\": [%d, %d],\n", design::ClientWidth, design::ClientHeight);
    std::printf(" \"entryMaxLength\": %d,\n", design::EntryMaxLength);
    std::printf(" \"dots\": {\"inset\": %d, \"size\": %d, \"pitch\": %d, \"columns\": %d, \"rows\": %d, "
                "\"cell\": %d},\n",
        dots.Left, dots.Dot, dots.Pitch, velmora::ReadoutDotColumns, velmora::ReadoutDotRows,
        velmora::ReadoutDotColumns * dots.Pitch);
    std::printf(" \"readouts\": {");
    const char* separator = "";
    for (const design::TControlId id : velmora::ReadoutWriteOrder) {
        const std::string_view name = design::DesignOf(id).Name;
        const design::TRect place = design::InWindow(id);
        std::printf(
            "%s\"%.*s\": [%d, %d]", separator, static_cast<int>(name.size()), name.data(), place.X, place.Y);
        separator = ", ";
    }
    std::printf("},\n \"controls\": {");
    separator = "";
    for (const design::TControlDesign& control : design::Controls) {
        const design::TRect rect = design::InWindow(control.Id);
        std::printf("%s\"%.*s\": [%d, %d, %d, %d]", separator, static_cast<int>(control.Name.size()),
            control.Name.data(), rect.X, rect.Y, rect.Width, rect.Height);
        separator = ", ";
    }
    // Each caption's room: its parent's place in the window, the room in the parent, and 1 for a
    // centred caption.
    std::printf("},\n \"rooms\": {");
    separator = "";
    for (const design::TControlDesign& control : design::Controls) {
        if (!design::IsCaption(control))
            continue;
        const design::TRect parent
            = control.Parent == design::Window ? design::TRect{} : design::InWindow(control.Parent);
        const design::TRect room = velmora::CaptionRoom(control.Id);
        std::printf("%s\"%.*s\": [%d, %d, %d, %d, %d, %d, %d]", separator,
            static_cast<int>(control.Name.size()), control.Name.data(), parent.X, parent.Y, room.X, room.Y,
            room.Width, room.Height, control.Align == design::TAlign::Centre ? 1 : 0);
        separator = ", ";
    }
    std::printf("}}\n");
}

// One readout as wide as `text`, painted as the windows paint it, as a binary PPM.
bool SaveReadout(std::string_view text, const char* file)
{
    const int chars = static_cast<int>(text.size());
    const design::TRect size = design::ReadoutRect(0, 0, chars);
    std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(size.Width) * static_cast<std::size_t>(size.Height));
    velmora::PaintReadout({pixels.data(), size.Width, size.Height, size.Width}, text, chars,
        {0xFFD4D0C8, 0xFF808080, 0xFFFFFFFF}, 1.0);

    std::FILE* out = std::fopen(file, "wb");
    if (out == nullptr)
        return false;
    std::fprintf(out, "P6\n%d %d\n255\n", size.Width, size.Height);
    for (const std::uint32_t pixel : pixels) {
        const unsigned char rgb[3]{static_cast<unsigned char>(pixel >> 16),
            static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
        std::fwrite(rgb, 1, sizeof rgb, out);
    }
    return std::fclose(out) == 0;
}

#ifdef _WIN32
// A dialog-framed window whose class and window have no icon, shown until it is closed.
int ShowIconlessWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DESTROY)
            PostQuitMessage(0);
        return DefWindowProcW(window, message, wParam, lParam);
    };
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"VelmoraIconlessProbe";
    RegisterClassW(&windowClass);
    const HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, windowClass.lpszClassName, L"Iconless",
        WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr)
        return 1;
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
#endif

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string_view> arguments(argv, argv + argc);
    if (arguments.size() == 2 && arguments[1] == "layout") {
        PrintLayout();
        return 0;
    }
    if (arguments.size() == 4 && arguments[1] == "readout")
        return SaveReadout(arguments[2], argv[3]) ? 0 : 1;
#ifdef _WIN32
    if (arguments.size() == 2 && arguments[1] == "iconless-window")
        return ShowIconlessWindow();
#endif
    std::fprintf(stderr, "usage: velmora_design_probe layout | readout TEXT FILE.ppm\n");
    return 2;
}
