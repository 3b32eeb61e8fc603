#!/usr/bin/env python3
"""Velmora end to end: the built program in an X server of its own under a window manager, worked
as a person works it.

Keys and clicks go through xdotool at the design's places, the clipboard is read and filled with
xclip, window properties with xprop and xwininfo, and what the readouts show from screenshots.
"""

import argparse
import ctypes
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Only a guard against hanging: every wait ends as soon as its condition holds.
PATIENCE_SECONDS = 90

LIT = b"\xff\xff\x00"  # pure yellow
GLYPH_ALPHABET = "0123456789- "

DRUM_MESSAGE_CHANNEL_10 = "F0 41 10 42 12 40 10 15 01 1A F7"
DRUM_MESSAGE_CHANNEL_11 = "F0 41 10 42 12 40 1A 15 01 10 F7"

# The Motif window manager hints' bits, as window managers read them from _MOTIF_WM_HINTS.
MWM_HINTS_FUNCTIONS = 0x1
MWM_FUNC_ALL, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x1, 0x8, 0x10, 0x20
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40

# Space that the window manager keeps free at the screen's left and top edges, as panels do, so that
# the available area starts elsewhere than the screen.
WORK_AREA_MARGINS = {"left": 16, "top": 24}

OPENBOX_CONFIG = f"""<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><left>{WORK_AREA_MARGINS["left"]}</left><top>{WORK_AREA_MARGINS["top"]}</top></margins>
</openbox_config>
"""

# Options that Qt acts on where it finds them in a command line: mirror the window, restyle it all
# in the readouts' yellow, move it. The program takes no arguments, so given these it must look, sit
# and act exactly as designed.
QT_OPTIONS = ("-reverse", "-stylesheet", "{stylesheet}", "-qwindowgeometry", "+200+150")
YELLOW_STYLE = "* { background: #ffff00; color: #ffff00; }\n"

# Settings of the caller's session that would change how the program looks or what it opens.
FOREIGN_SETTINGS = (
    "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER",
    "DEFAULT_BROWSER", "SNAP", "DBUS_SESSION_BUS_ADDRESS",
)


class Failure(Exception):
    pass


class PartlyLit(Failure):
    """A dot half lit: the dots are off the design grid, or the picture was taken while the window
    was still being drawn, so only a picture that stays so fails."""


def end_with_this_test():
    """Runs in each child before it starts, so that no child outlives the test, however it ends."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None).prctl(pr_set_pdeathsig, signal.SIGTERM)


def start_x_server(log):
    """Starts Xvfb on a display number it picks itself and returns the server and that display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=log, preexec_fn=end_with_this_test)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as announced:
        number = announced.readline().strip().decode()
    if not number:
        raise Failure("Xvfb did not start")
    return server, f":{number}"


def run_tool(command, env, check=True):
    """Runs a tool to its end; with `check`, a failing tool fails the test."""
    try:
        result = subprocess.run(command, env=env, capture_output=True, timeout=PATIENCE_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(command)} did not finish") from None
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(command)} failed: {result.stderr.decode(errors='replace').strip()}")
    return result


def stop(children):
    """Ends each running child in turn, killing one that does not end when asked."""
    for child in children:
        if child and child.poll() is None:
            child.terminate()
            try:
                child.wait(timeout=PATIENCE_SECONDS)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()


def design_layout(probe, env):
    """The design's places of controls and readouts, as the design probe reports them."""
    return json.loads(subprocess.run([probe, "layout"], env=env, check=True, capture_output=True,
                                     text=True).stdout)


def report_failure(app, failure, artifacts):
    """Says what failed, with the program's output, and keeps the last screenshot in `artifacts`."""
    print(f"FAILED: {failure}", flush=True)
    print(f"--- the program's output ---\n{app.program_output()}", flush=True)
    if artifacts and app.last_picture:
        kept = Path(artifacts) / "last-screenshot.ppm"
        kept.parent.mkdir(parents=True, exist_ok=True)
        kept.write_bytes(app.last_picture.ppm)
        print(f"last screenshot: {kept}")


def wait_for(what, probe):
    """Calls probe until it returns (True, value); fails with its last value after the guard time."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while True:
        done, value = probe()
        if done:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited in vain for {what}; last seen: {value!r}")
        time.sleep(0.05)


class Image:
    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise Failure(f"not an 8-bit PPM picture: {ppm[:20]!r}")
        self.ppm = ppm
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = ppm[header.end():]
        if len(self.pixels) != 3 * self.width * self.height:
            raise Failure(f"a {self.width} by {self.height} picture with {len(self.pixels)} bytes of pixels")

    def lit(self, x, y):
        start = 3 * (y * self.width + x)
        return self.pixels[start:start + 3] == LIT

    def lit_count(self):
        return sum(1 for start in range(0, len(self.pixels), 3) if self.pixels[start:start + 3] == LIT)


class Readouts:
    """Reads dot-matrix cells off a picture and names them by the program's own glyphs."""

    def __init__(self, dots, reference):
        self.dots = dots
        cells = self.cells(reference, (0, 0), len(GLYPH_ALPHABET))
        self.glyphs = dict(zip(cells, GLYPH_ALPHABET))
        if len(self.glyphs) != len(GLYPH_ALPHABET):
            raise Failure("two characters of the program's readout look alike: cells cannot be told apart")

    def cells(self, image, origin, count):
        """The lit dots of `count` cells of the readout at `origin`, one tuple per cell."""
        d = self.dots
        cells = []
        for cell in range(count):
            pattern = []
            for row in range(d["rows"]):
                for column in range(d["columns"]):
                    left = origin[0] + d["inset"] + cell * d["cell"] + column * d["pitch"]
                    top = origin[1] + d["inset"] + row * d["pitch"]
                    pixels = {image.lit(left + dx, top + dy)
                              for dx in range(d["size"]) for dy in range(d["size"])}
                    if len(pixels) > 1:
                        raise PartlyLit(f"the dot at {left},{top} is partly lit: dots off the design grid")
                    pattern.append(pixels.pop())
            cells.append(tuple(pattern))
        return cells

    def text(self, cells):
        return "".join(self.glyphs.get(cell, "?") for cell in cells)

    def lit_pixels(self, cells):
        return sum(cell.count(True) for cell in cells) * self.dots["size"] ** 2


class Velmora:
    """The running program in its own X server, with the tools a test uses on it."""

    def __init__(self, work, layout, readouts):
        self.layout = layout
        self.readouts = readouts
        self.work = work
        self.last_picture = None
        self.log = open(work / "velmora.log", "wb")
        self.server = self.window_manager = self.process = None
        self.clipboard_owners = []

    def start(self, program):
        self.server, display = start_x_server(self.log)
        self.tools_env = dict(os.environ, DISPLAY=display)
        self.start_window_manager()

        # The desktop's opener, first on the program's PATH: it records what it was asked to open.
        opener_folder = self.work / "opener"
        opener_folder.mkdir()
        opener = opener_folder / "xdg-open"
        opener.write_text("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.called\"\n")
        opener.chmod(0o755)
        self.opened = opener_folder / "xdg-open.called"

        runtime = self.work / "runtime"
        program_env = {k: v for k, v in self.tools_env.items() if k not in FOREIGN_SETTINGS}
        program_env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=str(runtime),
                           PATH=f"{opener_folder}{os.pathsep}{os.environ.get('PATH', '')}")
        stylesheet = self.work / "yellow.qss"
        stylesheet.write_text(YELLOW_STYLE)
        arguments = [option.format(stylesheet=stylesheet) for option in QT_OPTIONS]
        self.process = subprocess.Popen([program, *arguments], env=program_env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log, preexec_fn=end_with_this_test)
        self.window = self.tool("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.process.pid)).split()[0]

    def start_window_manager(self):
        """Openbox, ready once it has announced the available area."""
        config = self.work / "openbox.xml"
        config.write_text(OPENBOX_CONFIG)
        # Its cache and settings stay in the test's folder.
        env = dict(self.tools_env, XDG_CACHE_HOME=str(self.work / "cache"),
                   XDG_CONFIG_HOME=str(self.work / "config"))
        self.window_manager = subprocess.Popen(
            ["openbox", "--sm-disable", "--config-file", str(config)], env=env, stdin=subprocess.DEVNULL,
            stdout=self.log, stderr=self.log, preexec_fn=end_with_this_test)
        expected = [WORK_AREA_MARGINS["left"], WORK_AREA_MARGINS["top"]]
        wait_for("the window manager to announce the available area",
                 lambda: ((corner := self.work_area_corner()) == expected, corner))

    def work_area_corner(self):
        """The top-left corner of the available area that the window manager announces, or None."""
        found = re.search(r"= (\d+), (\d+)", self.tool("xprop", "-root", "_NET_WORKAREA"))
        return [int(found.group(1)), int(found.group(2))] if found else None

    def frame_corner(self):
        """The top-left corner of the window's frame, or None while the window manager has not framed it."""
        extents = re.search(r"= (\d+), (\d+), (\d+), (\d+)",
                            self.tool("xprop", "-id", self.window, "_NET_FRAME_EXTENTS"))
        if not extents:
            return None
        left, top = int(extents.group(1)), int(extents.group(3))
        geometry = self.tool("xwininfo", "-id", self.window)
        x, y = (int(re.search(rf"Absolute upper-left {axis}:\s+(-?\d+)", geometry).group(1)) for axis in "XY")
        return [x - left, y - top] if top > 0 else None

    def serve_clipboard(self, text):
        """Puts text on the clipboard, as a program copying it does, and waits until it is there."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], env=self.tools_env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 preexec_fn=end_with_this_test)
        self.clipboard_owners.append(owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        wait_for(f"xclip to offer {shorten(text)}", lambda: ((seen := self.clipboard()) == text, shorten(seen)))

    def close(self):
        stop((self.process, *self.clipboard_owners, self.window_manager, self.server))
        self.log.close()

    def program_output(self):
        return (self.work / "velmora.log").read_text(errors="replace")

    def run(self, *command, check=True):
        """Runs a tool on the display; with `check`, a failing tool fails the test."""
        return run_tool(command, self.tools_env, check)

    def tool(self, *command):
        return self.run(*command).stdout.decode(errors="replace")

    def picture(self):
        self.last_picture = Image(self.run("import", "-window", self.window, "-depth", "8", "ppm:-").stdout)
        return self.last_picture

    def click(self, name, part=(0.5, 0.5)):
        """Left click on a control of the design, by default at its middle."""
        x, y, width, height = self.layout["controls"][name]
        self.run("xdotool", "mousemove", "--window", self.window, "--sync",
                  str(x + int(width * part[0])), str(y + int(height * part[1])), "click", "1")

    def keys(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def clipboard(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", check=False)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def clipboard_after(self, previous):
        """The clipboard once it holds something other than `previous`."""
        return wait_for("the clipboard to change",
                        lambda: ((text := self.clipboard()) not in (None, previous), text))

    def read_view(self, names):
        """The texts of the named readouts, and whether their lit dots are all the yellow shown."""
        image = self.picture()
        texts, cells, lit = {}, {}, 0
        for name, length in names.items():
            cells[name] = self.readouts.cells(image, self.layout["readouts"][name], length)
            texts[name] = self.readouts.text(cells[name])
            lit += self.readouts.lit_pixels(cells[name])
        return texts, cells, lit == image.lit_count()

    def wait_for_view(self, what, expected):
        """Waits until exactly the expected readouts show the expected texts; returns their cells."""
        lengths = {name: len(text) for name, text in expected.items()}
        seen = {}

        def probe():
            try:
                texts, seen["cells"], nothing_else = self.read_view(lengths)
            except PartlyLit as partly:
                return False, str(partly)
            shown = texts if nothing_else else "more yellow than these readouts"
            return texts == expected and nothing_else, shown

        wait_for(what, probe)
        return seen["cells"]

    def allowed_actions(self):
        """What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS), or None
        before it says."""
        found = re.search(r"= (.*)$", self.tool("xprop", "-id", self.window, "_NET_WM_ALLOWED_ACTIONS"), re.M)
        return found.group(1).split(", ") if found else None

    def icon_property(self):
        """The window's _NET_WM_ICON as xprop prints it, or None when it has none."""
        shown = self.tool("xprop", "-id", self.window, "_NET_WM_ICON")
        found = re.search(r"^_NET_WM_ICON\(CARDINAL\) = (.*)$", shown, re.M | re.S)
        return found.group(1) if found else None

    def send_close(self):
        """Asks the window to close, as a window manager's close button does."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                        ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("client", ClientMessage), ("size", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.tools_env["DISPLAY"].encode())
        if not display:
            raise Failure("cannot open the X display to close the window")
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = int(self.window)
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)


def shorten(text):
    """A text as a message shows it: a long one by its start and its length."""
    if text is None or len(text) <= 80:
        return repr(text)
    return f"{text[:40]!r}... ({len(text)} characters)"


def check(condition, message):
    if not condition:
        raise Failure(message)
    print(f"ok: {message}", flush=True)


def check_window(app):
    client = app.layout["client"]
    properties = app.tool("xprop", "-id", app.window, "_NET_WM_NAME", "WM_NORMAL_HINTS", "_NET_WM_STATE")
    title = re.search(r'^_NET_WM_NAME\(UTF8_STRING\) = "(.*)"$', properties, re.M)
    check(title and title.group(1) == "Velmora", "the window is titled Velmora")

    geometry = app.tool("xwininfo", "-id", app.window)
    size = [int(re.search(rf"^\s*{side}: (\d+)$", geometry, re.M).group(1)) for side in ("Width", "Height")]
    picture = app.picture()
    check(size == client and [picture.width, picture.height] == client,
          f"the client area is {client[0]} by {client[1]} (xwininfo {size}, screenshot "
          f"{[picture.width, picture.height]})")

    limits = [re.search(rf"program specified {limit} size: (\d+) by (\d+)", properties)
              for limit in ("minimum", "maximum")]
    limits = [[int(found.group(1)), int(found.group(2))] if found else None for found in limits]
    check(limits == [client, client], f"minimum and maximum size are both the client size ({limits})")

    check(app.icon_property() is not None, "the window has its icon (_NET_WM_ICON)")

    # The window asks for Close alone: its Motif hints allow moving and closing, and neither minimise
    # nor maximise. Openbox draws its own buttons on every window but allows no maximise or resize of
    # a window whose size limits are one size.
    hints = re.search(r"^_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = (.*)$",
                      app.tool("xprop", "-id", app.window, "_MOTIF_WM_HINTS"), re.M)
    flags, functions, decorations = [int(field, 16) for field in hints.group(1).split(", ")[:3]] if hints else [0] * 3
    check(flags & MWM_HINTS_FUNCTIONS and functions & MWM_FUNC_CLOSE
          and not functions & (MWM_FUNC_ALL | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE)
          and not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          f"the window's Motif hints ask for Close alone ({hints.group(1) if hints else 'none'})")
    allowed = wait_for("the window manager's allowed actions",
                       lambda: ((actions := app.allowed_actions()) is not None, actions))
    refused = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}
    check("_NET_WM_ACTION_CLOSE" in allowed and not refused & set(allowed),
          f"openbox allows closing and neither maximising nor resizing ({allowed})")

    state = re.search(r"^_NET_WM_STATE\(ATOM\) = (.*)$", properties, re.M)
    check(state and "_NET_WM_STATE_ABOVE" in state.group(1).split(", "),
          "the window asks to stay above others")

    # The window manager's own choice, or Qt's, would be the middle of the screen.
    area = app.work_area_corner()
    frame = wait_for(f"the window's frame at the available area's top-left corner {area}",
                     lambda: ((corner := app.frame_corner()) == area, corner))
    check(frame == area, f"framed by the window manager, the window opens at the available area's "
                         f"top-left corner {area}")


def check_typing_drum_set(app):
    app.wait_for_view("the start view", {"LCDMSB": "  0", "LCDLSB": "  0", "LCD16": "    0",
                                         "LCDMIDI": "127", "LCDB": "127"})
    print("ok: at start the bank and program readouts show their design texts", flush=True)

    # A window manager gives a newly shown window the keyboard; here nothing else would.
    app.run("xdotool", "windowfocus", "--sync", app.window)
    app.run("xdotool", "type", "117")
    cells = app.wait_for_view("the drum-set view after typing 117",
                              {"LCDMIDI_Dr": " 96", "LCDB_Dr": "117", "LCDCh": "10"})
    print("ok: typing 117 shows the drum-set view with program 96, B-bank 117, channel 10", flush=True)

    app.keys("ctrl+a", "ctrl+c")
    typed = app.clipboard_after(None)
    check(typed == "117", f"the typed digits replaced the selected 0 (the field holds {typed!r})")
    return cells


def check_paste_first_line(app):
    """A line copied with its line end, as from a terminal, pastes as the line alone."""
    app.run("xdotool", "type", "5")
    app.wait_for_view("the bank view after typing 5",
                      {"LCDMSB": " 24", "LCDLSB": "  0", "LCD16": " 3072", "LCDMIDI": "  5", "LCDB": "  5"})
    app.serve_clipboard("117\n")
    app.keys("ctrl+a", "ctrl+v")
    app.wait_for_view("the drum-set view after pasting 117 and a line end",
                      {"LCDMIDI_Dr": " 96", "LCDB_Dr": "117", "LCDCh": "10"})
    app.keys("ctrl+a", "ctrl+c")
    pasted = app.clipboard_after("117\n")
    check(pasted == "117", f"ctrl+v of 117 and a line end leaves the field holding {pasted!r}")


def check_huge_paste(app):
    """A paste of megabytes is cut where the number field is full, at once, and the window shows what
    the characters kept give."""
    limit = app.layout["entryMaxLength"]
    kept = "0" * (limit - 2) + "42"
    huge = kept + "7" * (5 * 1024 * 1024)
    app.serve_clipboard(huge)
    app.keys("ctrl+a", "ctrl+v")
    app.wait_for_view("the bank view of B42 after pasting 5 MB that start with it",
                      {"LCDMSB": " 96", "LCDLSB": "  0", "LCD16": "12288", "LCDMIDI": " 49", "LCDB": " 42"})
    app.keys("ctrl+a", "ctrl+c")
    pasted = app.clipboard_after(huge)
    check(pasted == kept, f"a 5 MB paste leaves the field holding its first {limit} characters "
                          f"(it holds {shorten(pasted)})")


def check_copy_and_channel(app, drum_cells):
    # Tab enters the message field, which selects its whole text. A click back into the number field
    # moves the focus, and the copy button still finds the message's selection.
    app.keys("Tab")
    app.click("EditNr")
    app.click("SpeedButton1")
    copied = app.clipboard_after("117")
    check(copied == DRUM_MESSAGE_CHANNEL_10,
          f"Tab, a click back into the number field and the copy button put {copied!r} on the clipboard")

    app.click("UDCh", part=(0.5, 0.25))
    cells = app.wait_for_view("the drum-set view after the up arrow",
                              {"LCDMIDI_Dr": " 96", "LCDB_Dr": "117", "LCDCh": "11"})
    one = drum_cells["LCDB_Dr"][0]
    check(cells["LCDCh"] == [one, one] and drum_cells["LCDB_Dr"][1] == one,
          "the up arrow gives channel 11, drawn with the same 1 as B-bank 117")

    # A new message starts with nothing selected, and with nothing selected the button copies the
    # whole message shown.
    app.click("SpeedButton1")
    copied = app.clipboard_after(DRUM_MESSAGE_CHANNEL_10)
    check(copied == DRUM_MESSAGE_CHANNEL_11,
          f"after the channel change, nothing selected, the button copies {copied!r}")

    # Part of the message selected with the keys, kept while the focus is back in the number field.
    app.keys("Tab", "Home", *["shift+Right"] * 5, "shift+Tab")
    app.click("SpeedButton1")
    copied = app.clipboard_after(DRUM_MESSAGE_CHANNEL_11)
    check(copied == DRUM_MESSAGE_CHANNEL_11[:5], f"a part of the message selected, the button copies {copied!r}")

    # Tab into the field selects it whole again, and Shift+Tab leaves it for the number field with
    # its selection.
    app.keys("Tab", "shift+Tab")
    app.click("SpeedButton1")
    copied = app.clipboard_after(DRUM_MESSAGE_CHANNEL_11[:5])
    check(copied == DRUM_MESSAGE_CHANNEL_11, f"after Tab and Shift+Tab the message for channel 11 is {copied!r}")


def check_link(app, homepage):
    app.click("TxtCopyright", part=(0.1, 0.5))
    wait_for("the desktop's opener to be called", lambda: (app.opened.exists(), "not called"))
    arguments = app.opened.read_text().splitlines()
    check(arguments == [homepage], f"the link runs xdg-open with {arguments}")


def check_close(app):
    app.send_close()
    try:
        status = app.process.wait(timeout=PATIENCE_SECONDS)
    except subprocess.TimeoutExpired:
        raise Failure("the program is still running after its window was closed") from None
    check(status == 0, f"closing the window ends the program with status {status}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built velmora")
    parser.add_argument("--probe", required=True, help="the design probe built beside it")
    parser.add_argument("--homepage", required=True, help="the maker's address that the link opens")
    parser.add_argument("--artifacts", help="where to leave the last screenshot when a check fails")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))

    with tempfile.TemporaryDirectory(prefix="velmora-e2e-") as folder:
        work = Path(folder)
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        probe_env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=str(runtime))
        layout = design_layout(options.probe, probe_env)
        glyph_file = work / "glyphs.ppm"
        subprocess.run([options.probe, "readout", GLYPH_ALPHABET, str(glyph_file)], env=probe_env, check=True)
        readouts = Readouts(layout["dots"], Image(glyph_file.read_bytes()))

        app = Velmora(work, layout, readouts)
        try:
            app.start(options.program)
            check_window(app)
            drum_cells = check_typing_drum_set(app)
            check_huge_paste(app)
            check_paste_first_line(app)
            check_copy_and_channel(app, drum_cells)
            check_link(app, options.homepage)
            check_close(app)
        except Failure as failure:
            report_failure(app, failure, options.artifacts)
            return 1
        finally:
            app.close()
    print("all end-to-end checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
