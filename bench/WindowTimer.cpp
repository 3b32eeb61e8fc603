// Times a program's start-up from outside it, as an X client beside it: from its spawn until its window
// is mapped and until the window's first complete frame is on the screen, then closes the window as a
// user would and reports the program's peak resident memory and the processor time it took in all.
//
// usage: velmora_window_timer [--shared-objects] PROGRAM [ARGUMENT...]
// prints: a record a line of one sample each, for bench/report.py, of the figures named after the
//         program's file: "NAME mapped" and "NAME frame" in microseconds from the spawn, "NAME peak
//         memory" in KiB and "NAME processor time" in microseconds;
//         with --shared-objects instead the shared objects that the program has mapped once its first
//         complete frame is on the screen, one path a line, sorted
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

// The window's picture is final once nothing has been drawn for this long; the caret's first blink
// comes later than that.
constexpr std::chrono::milliseconds SettleTime{300};
// A program that shows no window, or never stops drawing, within this long has failed; generous, for
// a program run under valgrind.
constexpr std::chrono::seconds GiveUpTime{60};
// How long a closed program may take to end before it is killed.
constexpr std::chrono::seconds EndTime{5};

template <typename Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply> TReply<Reply> Owned(Reply* reply)
{
    return TReply<Reply>(reply, &std::free);
}

// The program under test, once started; a failed run takes it down with it.
pid_t Program = 0;

[[noreturn]] void Fail(std::string_view message)
{
    std::fprintf(stderr, "velmora_window_timer: %.*s\n", static_cast<int>(message.size()), message.data());
    if (Program > 0) {
        kill(Program, SIGKILL);
        waitpid(Program, nullptr, 0);
    }
    std::exit(1);
}

long long MicrosecondsBetween(TClock::time_point from, TClock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const auto reply = Owned(xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    if (!reply)
        Fail("cannot look up an atom");
    return reply->atom;
}

// The window's pixels as the screen shows them, or nothing while it cannot be read.
std::optional<std::vector<std::uint8_t>> Picture(xcb_connection_t* connection, xcb_window_t window)
{
    const auto geometry
        = Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const auto image = Owned(xcb_get_image_reply(connection,
        xcb_get_image(
            connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0U),
        nullptr));
    if (!image)
        return std::nullopt;
    const std::uint8_t* data = xcb_get_image_data(image.get());
    return std::vector<std::uint8_t>(data, data + xcb_get_image_data_length(image.get()));
}

// Waits for the next event until the deadline; nothing when the deadline passed first.
TReply<xcb_generic_event_t> NextEvent(xcb_connection_t* connection, TClock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return Owned(event);
        if (xcb_connection_has_error(connection))
            Fail("the X connection broke");
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        if (left <= 0)
            return Owned<xcb_generic_event_t>(nullptr);
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, static_cast<int>(left));
    }
}

// The files that a process has mapped as code, its own program aside: the shared objects it loaded,
// whether at start or later as plug-ins.
std::set<std::string> SharedObjects(pid_t process)
{
    const std::string folder = "/proc/" + std::to_string(process);
    std::ifstream maps(folder + "/maps");
    if (!maps)
        Fail("cannot read the program's mappings");
    std::vector<char> program(4096);
    const ssize_t length = readlink((folder + "/exe").c_str(), program.data(), program.size());
    const std::string_view self(program.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
    // A line: address range, permissions, offset, device, inode and, for a file, its path.
    std::set<std::string> objects;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string range, permissions, offset, device, inode, path;
        fields >> range >> permissions >> offset >> device >> inode;
        std::getline(fields >> std::ws, path);
        if (permissions.find('x') != std::string::npos && path.starts_with('/') && path != self)
            objects.insert(path);
    }
    return objects;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool listSharedObjects = argc > 1 && std::string_view(argv[1]) == "--shared-objects";
    if (listSharedObjects) {
        --argc;
        ++argv;
    }
    if (argc < 2)
        Fail("usage: velmora_window_timer [--shared-objects] PROGRAM [ARGUMENT...]");

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        Fail("cannot open the display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t root = screen->root;

    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present)
        Fail("the X server has no Damage extension");
    Owned(xcb_damage_query_version_reply(connection,
        xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(connection, "WM_DELETE_WINDOW");

    // Watched before the program starts, so that neither its window's mapping nor its first drawing
    // can slip past: the root window hears of its children's mapping, and its damage covers theirs.
    const std::uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);
    if (auto check = Owned(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        !check)
        Fail("the X server did not answer");
    while (xcb_generic_event_t* stale = xcb_poll_for_event(connection))
        std::free(stale);

    const TClock::time_point spawned = TClock::now();
    if (posix_spawn(&Program, argv[1], nullptr, nullptr, argv + 1, environ) != 0)
        Fail("cannot start the program");

    // Until its top-level window is mapped.
    xcb_window_t window = XCB_WINDOW_NONE;
    TClock::time_point mapped;
    const TClock::time_point giveUp = spawned + GiveUpTime;
    while (window == XCB_WINDOW_NONE) {
        const auto event = NextEvent(connection, giveUp);
        if (!event)
            Fail("the program mapped no window");
        if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
            continue;
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
        if (map->event == root && !map->override_redirect) {
            mapped = TClock::now();
            window = map->window;
        }
    }

    // Every picture the window shows, with when it was read, until it has settled. The first
    // complete frame is the first that looks as the settled window does.
    struct TFrame {
        TClock::time_point Shown;
        std::vector<std::uint8_t> Pixels;
    };
    std::vector<TFrame> frames;
    const auto readPicture = [&] {
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        if (auto pixels = Picture(connection, window);
            pixels && (frames.empty() || *pixels != frames.back().Pixels))
            frames.push_back({TClock::now(), std::move(*pixels)});
    };
    readPicture();
    for (TClock::time_point settled = TClock::now() + SettleTime; TClock::now() < settled;) {
        if (TClock::now() > giveUp)
            Fail("the window never stopped changing");
        const auto event = NextEvent(connection, settled);
        if (event && event->response_type == damageExtension->first_event + XCB_DAMAGE_NOTIFY) {
            readPicture();
            settled = TClock::now() + SettleTime;
        }
    }
    if (frames.empty())
        Fail("the window could not be read");
    const TFrame* complete = &frames.back();
    while (complete != frames.data() && (complete - 1)->Pixels == frames.back().Pixels)
        --complete;
    const std::set<std::string> sharedObjects
        = listSharedObjects ? SharedObjects(Program) : std::set<std::string>{};

    // Closed as the window manager's close button would close it.
    xcb_client_message_event_t close{};
    close.response_type = XCB_CLIENT_MESSAGE;
    close.format = 32;
    close.window = window;
    close.type = protocols;
    close.data.data32[0] = deleteWindow;
    close.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&close));
    xcb_flush(connection);

    int status = 0;
    rusage usage{};
    const TClock::time_point endBy = TClock::now() + EndTime;
    while (wait4(Program, &status, WNOHANG, &usage) == 0) {
        if (TClock::now() > endBy)
            Fail("the program did not end when its window was closed");
        usleep(1000);
    }
    Program = 0;
    xcb_disconnect(connection);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail("the program failed");

    if (listSharedObjects) {
        for (const std::string& object : sharedObjects)
            std::printf("%s\n", object.c_str());
        return 0;
    }
    const auto microseconds = [](const timeval& time) { return time.tv_sec * 1000000LL + time.tv_usec; };
    const std::string name = std::filesystem::path(argv[1]).filename().string();
    const auto record = [&name](const char* figure, const char* unit, long long sample) {
        std::printf("{\"figure\": \"%s %s\", \"unit\": \"%s\", \"samples\": [%lld]}\n", name.c_str(), figure,
            unit, sample);
    };
    record("mapped", "us", MicrosecondsBetween(spawned, mapped));
    record("frame", "us", MicrosecondsBetween(spawned, complete->Shown));
    record("peak memory", "KiB", usage.ru_maxrss);
    record("processor time", "us", microseconds(usage.ru_utime) + microseconds(usage.ru_stime));
    return 0;
}
