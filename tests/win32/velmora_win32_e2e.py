#!/usr/bin/env python3
"""velmora.exe end to end under Wine: the program on an X server of its own, worked only with
keys and the mouse through xdotool, read back from the screen's pixels and the X clipboard.

It shares the Linux end-to-end test's tools (velmora_e2e) and the Windows tests' Wine session.
"""

import argparse
import json
import re
import signal
import subprocess
import sys
import tempfile
import struct
import time
import zlib
from pathlib import Path

import wine_session
from velmora_e2e import (DRUM_MESSAGE_CHANNEL_10, DRUM_MESSAGE_CHANNEL_11, GLYPH_ALPHABET,
                         PATIENCE_SECONDS, Failure, Image, Readouts, Velmora, check, check_close, check_link,
                         end_with_this_test, report_failure, wait_for)

BANK_VIEW = ("LCDMSB", "LCDLSB", "LCD16", "LCDMIDI", "LCDB")
DRUM_VIEW = ("LCDMIDI_Dr", "LCDB_Dr", "LCDCh")

# Typed input, then the texts of the readouts that its view shows.
TYPED = (
    ("1", ("  8", "  0", " 1024", "  1", "  1")),
    ("64", ("  9", "  0", " 1152", "119", " 64")),
    ("116", (" 99", "  0", "12672", " 14", "116")),
    ("128", (" 41", "128", "10")),
    ("abc", ("  0", "  0", "    0", "  1", "  0")),
    ("-5", ("  0", "  0", "    0", "  1", " -5")),
    ("x75", (" 96", "117", "10")),
    ("1000", ("  0", "  0", "    0", "  1", "100")),
)

# The number field takes this many characters, as the design has it; a paste is cut there.
ENTRY_MAX_LENGTH = 255
# A million characters, whose first ENTRY_MAX_LENGTH name B117 (leading zeros are allowed); taken
# whole, it would name no program.
HUGE_PASTE_KEPT = "0" * (ENTRY_MAX_LENGTH - 3) + "117"
HUGE_PASTE = HUGE_PASTE_KEPT + "5" * (1_000_000 - ENTRY_MAX_LENGTH)


def view_of(texts):
    names = DRUM_VIEW if len(texts) == len(DRUM_VIEW) else BANK_VIEW
    return dict(zip(names, texts))


class WineVelmora(Velmora):
    """velmora.exe under Wine, in the test's own prefix and X server."""

    def start(self, program, prefix):
        self.prefix = prefix
        self.xserver = wine_session.XServer(self.log)
        self.server = self.xserver.process
        self.tools_env = dict(wine_session.wine_environment(prefix), DISPLAY=self.xserver.display)

        # The desktop's opener, first on the program's PATH: Wine hands web addresses to it.
        opener_folder = self.work / "opener"
        opener_folder.mkdir()
        opener = opener_folder / "xdg-open"
        opener.write_text("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.called\"\n")
        opener.chmod(0o755)
        self.opened = opener_folder / "xdg-open.called"

        env = dict(self.tools_env, PATH=f"{opener_folder}:{self.tools_env.get('PATH', '')}")
        self.process = subprocess.Popen([wine_session.WINE, program], env=env, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log, preexec_fn=end_with_this_test)
        self.window = self.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velmora$").split()[0]
        # Nothing gives a new window the keyboard without a window manager.
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def close(self):
        super().close()
        wine_session.end_wine(self.prefix)

    def read_view(self, names):
        """As on Linux; a picture taken while Wine repaints the view counts as not there yet."""
        try:
            return super().read_view(names)
        except Failure as torn:
            return {"picture taken mid-repaint": str(torn)}, {}, False

    # Wine takes keys and clicks from X on more than one path and can handle a click before the key
    # sent just ahead of it. So no step follows a click or a key before that action's result shows
    # (on the screen, on the clipboard), and an action that may have met stale state is repeated.

    def click(self, name, part=(0.5, 0.5)):
        """As on Linux, without --sync: that waits its full 15 seconds when the pointer is already there."""
        x, y, width, height = self.layout["controls"][name]
        self.run("xdotool", "mousemove", "--window", self.window, str(x + int(width * part[0])),
                 str(y + int(height * part[1])), "click", "1")

    def type_entry(self, text):
        self.keys("ctrl+a")
        self.run("xdotool", "type", "--delay", "20", "--", text)

    def set_clipboard(self, text):
        """Owns the X clipboard with `text` until the next owner takes it."""
        self.offer_clipboard(text.encode(), "UTF8_STRING")
        wait_for("the clipboard to hold the text", lambda: (self.clipboard() == text, "not yet"))

    def offer_clipboard(self, data, target):
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-t", target, "-i"], env=self.tools_env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 preexec_fn=end_with_this_test)
        owner.communicate(data)

    def clipboard_targets(self):
        result = self.run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS", check=False)
        return result.stdout.decode(errors="replace").split() if result.returncode == 0 else []

    def copy_after(self, action, what):
        """Puts a marker on the clipboard, runs `action` and returns the text that then replaces it."""
        marker = f"marker {time.monotonic()}"
        self.set_clipboard(marker)
        action()
        return wait_for(what, lambda: ((text := self.clipboard()) not in (None, marker), text))

    def field_text(self):
        """The focused field's text, through its own select-all and copy: the keys' result shows."""
        return self.copy_after(lambda: self.keys("ctrl+a", "ctrl+c"), "the focused field's copy")

    def until(self, what, action, probe, retry_seconds=3):
        """Runs `action` until `probe` returns (True, value): for actions that may have met stale state
        (Wine's clipboard, a click handled after the keys behind it) and are safe to repeat."""
        next_try = 0.0

        def acting_probe():
            nonlocal next_try
            if time.monotonic() >= next_try:
                action()
                next_try = time.monotonic() + retry_seconds
            return probe()

        return wait_for(what, acting_probe)

    def focus_number_field(self, text):
        """Clicks into the number field, which holds `text`, until its copy shows it has the focus."""
        self.until("the number field to have the focus", lambda: self.click("EditNr"),
                   lambda: ((seen := self.field_text()) == text, seen))

    def paste_until(self, what, expected):
        """Ctrl+A and Ctrl+V until the view shows `expected`: Wine may still offer the previous clipboard."""
        self.until(what, lambda: self.keys("ctrl+a", "ctrl+v"), lambda: self.view_is(expected))

    def view_is(self, expected):
        texts, _, nothing_else = self.read_view({name: len(text) for name, text in expected.items()})
        return texts == expected and nothing_else, texts


def check_window(app):
    client = app.layout["client"]
    geometry = app.tool("xwininfo", "-id", app.window)
    size = [int(next(line.split()[-1] for line in geometry.splitlines() if line.strip().startswith(side)))
            for side in ("Width:", "Height:")]
    check(size == client, f"the window's client area is {size[0]} by {size[1]}")
    properties = app.tool("xprop", "-id", app.window, "WM_NORMAL_HINTS", "_NET_WM_STATE")
    check("_NET_WM_STATE_ABOVE" in properties, "the window asks to stay above others")
    check(f"program specified minimum size: {client[0]} by {client[1]}" in properties
          and f"program specified maximum size: {client[0]} by {client[1]}" in properties,
          "its size is fixed")


def check_icon(app, probe):
    """The window's icon for the desktop is the program's, not the one Wine gives a window without one."""
    own = app.icon_property()
    iconless = subprocess.Popen([wine_session.WINE, probe, "iconless-window"], env=app.tools_env,
                                stdin=subprocess.DEVNULL, stdout=app.log, stderr=app.log,
                                preexec_fn=end_with_this_test)
    try:
        window = app.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Iconless$").split()[0]
        other = wait_for("Wine's icon for a window without one",
                         lambda: ((icon := app.tool("xprop", "-id", window, "_NET_WM_ICON")) and "Icon (" in icon,
                                  icon))
    finally:
        iconless.terminate()
        iconless.wait()
    check(own is not None and own not in other,
          "the window's _NET_WM_ICON is the program's own, not Wine's icon for a window without one")
    sizes = re.findall(r"Icon \((\d+) x \d+\)", own)
    check({"16", "32"} <= set(sizes), f"it holds the small and the big icon ({', '.join(sizes)} pixels)")


def check_start_and_typing(app):
    app.wait_for_view("the start view", {"LCDMSB": "  0", "LCDLSB": "  0", "LCD16": "    0",
                                         "LCDMIDI": "127", "LCDB": "127"})
    print("ok: at start the readouts show their design texts", flush=True)
    app.run("xdotool", "type", "--delay", "20", "7")
    app.wait_for_view("the view after typing 7", view_of((" 96", "  0", "12288", "  8", "  7")))
    app.keys("ctrl+a", "ctrl+c")
    typed = app.clipboard_after(None)
    check(typed == "7", f"the typed 7 replaced the selected 0 (the field holds {typed!r})")

    for text, shown in TYPED:
        app.type_entry(text)
        app.wait_for_view(f"the view after typing {text!r}", view_of(shown))
        print(f"ok: {text!r} shows {shown}", flush=True)


def check_channel_and_copy(app):
    copy = lambda: app.click("SpeedButton1")  # noqa: E731
    app.type_entry("117")
    app.wait_for_view("the drum-set view", view_of((" 96", "117", "10")))
    copied = app.copy_after(copy, "the copy button's copy")
    check(copied == DRUM_MESSAGE_CHANNEL_10, f"nothing selected, the copy button copies the whole message {copied!r}")

    # Part of the message selected with the keys; Shift+Tab takes the focus back to the number field,
    # which selects its text, and the message keeps its selection for the button.
    app.keys("Tab", "Home", *["shift+Right"] * 5, "shift+Tab")
    number = app.field_text()
    check(number == "117", f"Shift+Tab went back to the number field ({number!r})")
    copied = app.copy_after(copy, "the copy button's copy")
    check(copied == DRUM_MESSAGE_CHANNEL_10[:5], f"the part of the message selected is copied: {copied!r}")
    # The button left the focus in the number field, with the caret after "117".
    app.keys("End")
    app.run("xdotool", "type", "5")
    app.wait_for_view("the bank view after typing 5 behind 117", view_of(("  0", "  0", "    0", "  1", "117")))
    print("ok: the focus stayed in the number field", flush=True)
    app.type_entry("117")
    app.wait_for_view("the drum-set view", view_of((" 96", "117", "10")))

    # A new channel's message starts with nothing selected: the button copies it whole.
    app.click("UDCh", part=(0.5, 0.25))
    app.wait_for_view("channel 11", view_of((" 96", "117", "11")))
    copied = app.copy_after(copy, "the copy button's copy")
    check(copied == DRUM_MESSAGE_CHANNEL_11, f"after the channel change the button copies {copied!r}")
    # Tab selects the whole message.
    app.keys("Tab")
    copied = app.copy_after(copy, "the copy button's copy after Tab")
    check(copied == DRUM_MESSAGE_CHANNEL_11, f"after Tab the button copies {copied!r}")

    # Each click is seen before the next; clicks beyond an end change nothing, which the click back
    # from it shows.
    arrow = {"up": (0.5, 0.25), "down": (0.5, 0.75)}
    for channel in range(12, 17):
        app.click("UDCh", part=arrow["up"])
        app.wait_for_view(f"channel {channel}", view_of((" 96", "117", f"{channel:2}")))
    for _ in range(2):
        app.click("UDCh", part=arrow["up"])
    app.click("UDCh", part=arrow["down"])
    app.wait_for_view("channel 15 after clicks up beyond 16 and one down", view_of((" 96", "117", "15")))
    for channel in range(14, 0, -1):
        app.click("UDCh", part=arrow["down"])
        app.wait_for_view(f"channel {channel}", view_of((" 96", "117", f"{channel:2}")))
    for _ in range(2):
        app.click("UDCh", part=arrow["down"])
    app.click("UDCh", part=arrow["up"])
    app.wait_for_view("channel 2 after clicks down beyond 1 and one up", view_of((" 96", "117", " 2")))
    print("ok: the arrows stop at 16 and at 1", flush=True)


def tiny_png():
    """A 1 by 1 PNG picture."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b""))


def check_paste(app):
    app.focus_number_field("117")
    app.type_entry("5")
    app.wait_for_view("the bank view", view_of((" 24", "  0", " 3072", "  5", "  5")))
    app.set_clipboard("117\n")
    app.paste_until("the drum-set view after pasting 117 and a line break", view_of((" 96", "117", " 2")))
    field = app.field_text()
    check(field == "117", f"pasting keeps the first line ({field!r})")

    app.type_entry("5")
    app.wait_for_view("the bank view", view_of((" 24", "  0", " 3072", "  5", "  5")))
    app.set_clipboard(HUGE_PASTE)
    app.paste_until("the drum-set view after a huge paste", view_of((" 96", "117", " 2")))
    field = app.field_text()
    check(field == HUGE_PASTE_KEPT, f"a paste of {len(HUGE_PASTE)} characters keeps its first {ENTRY_MAX_LENGTH} "
          f"({len(field)} kept)")

    # A picture alone on the clipboard: Ctrl+A, Ctrl+V keeps the field, as the system's paste does.
    # Wine may still offer the previous text for a moment, which shows as that text; then again.
    def paste_picture():
        app.type_entry("5")
        app.wait_for_view("the bank view", view_of((" 24", "  0", " 3072", "  5", "  5")))
        app.offer_clipboard(tiny_png(), "image/png")
        wait_for("the clipboard to hold the picture alone",
                 lambda: ((targets := app.clipboard_targets()) and "UTF8_STRING" not in targets, targets))
        app.keys("ctrl+a", "ctrl+v", "End", "1")
        return app.field_text()

    field = wait_for("a paste of a picture", lambda: ((seen := paste_picture()) in ("51", "1"), seen))
    check(field == "51", f"a paste from a clipboard with a picture alone keeps the field ({field!r}, then 1 typed)")


def take_screenshots(app, folder):
    """The bank view of B1 and the drum-set view of B117, as the README shows them."""
    folder.mkdir(parents=True, exist_ok=True)
    app.run("xdotool", "type", "1")
    app.wait_for_view("the bank view of B1", view_of(("  8", "  0", " 1024", "  1", "  1")))
    app.run("import", "-window", app.window, str(folder / "windows-bank-view.png"))
    app.type_entry("117")
    app.wait_for_view("the drum-set view of B117", view_of((" 96", "117", "10")))
    app.run("import", "-window", app.window, str(folder / "windows-drum-set-view.png"))
    print(f"Saved {folder}/windows-bank-view.png and {folder}/windows-drum-set-view.png")


# Screens with more dots per inch than the design's 96, as the prefix's LogPixels setting gives them.
SCALED_DPIS = (120, 144, 192)
DESIGN_DPI = 96

# The captions of each view, and the controls that only the drum-set view shows.
BANK_CAPTIONS = ("Label1", "TxtCopyright", "Label3", "Label2", "Label4", "Label7", "Label5")
DRUM_CAPTIONS = ("Label1", "TxtCopyright", "Label6", "Label8", "Label9", "Label10")


def mul_div(value, dpi):
    """Windows' MulDiv(value, dpi, 96) for the design's non-negative sizes: rounded half up."""
    return (value * dpi + DESIGN_DPI // 2) // DESIGN_DPI


def set_dpi(prefix, dpi):
    """The prefix's screen resolution, which each program reads as it starts."""
    reg = Path(prefix) / "drive_c" / "velmora-dpi.reg"
    reg.write_text(f'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:{dpi:08x}\n')
    env = wine_session.wine_environment(prefix)
    subprocess.run([wine_session.WINE, "regedit", "/S", "C:\\velmora-dpi.reg"], env=env, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   timeout=PATIENCE_SECONDS)
    subprocess.run([wine_session.WINESERVER, "-w"], env=env, check=True, timeout=PATIENCE_SECONDS)


class Picture:
    """A screenshot read pixel by pixel, with the window's face colour as its most common one."""

    def __init__(self, image):
        self.image = image
        self.width, self.height = image.width, image.height
        counts = {}
        for start in range(0, len(image.pixels), 3 * 97):
            pixel = image.pixels[start:start + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
        self.face = max(counts, key=counts.get)

    def inked(self, x, y):
        start = 3 * (y * self.width + x)
        return self.image.pixels[start:start + 3] != self.face

    def ink_columns(self, left, right, top, bottom):
        return [x for x in range(max(0, left), min(self.width, right))
                if any(self.inked(x, y) for y in range(top, min(self.height, bottom)))]

    def ink_rows(self, left, right, top, bottom):
        return [y for y in range(max(0, top), min(self.height, bottom))
                if any(self.inked(x, y) for x in range(left, min(self.width, right)))]

    def dark_rows(self, left, right, top, bottom):
        """The rows with text drawn dark on a light field."""
        def dark(x, y):
            start = 3 * (y * self.width + x)
            return sum(self.image.pixels[start:start + 3]) < 3 * 100
        return [y for y in range(max(0, top), min(self.height, bottom))
                if any(dark(x, y) for x in range(left, min(self.width, right)))]


def scaled_room(layout, name, dpi):
    parent_x, parent_y, x, y, width, height, _ = layout["rooms"][name]
    left = mul_div(parent_x, dpi) + mul_div(x, dpi)
    top = mul_div(parent_y, dpi) + mul_div(y, dpi)
    return left, top, left + mul_div(width, dpi), top + mul_div(height, dpi)


def check_captions(layout, picture, names, dpi, view):
    """Each caption's ink lies in its room, with a clear column between it and what lies beside it:
    the room reaches to a neighbouring control's edge, halfway to a neighbouring caption, or to its
    group's frame. A left-aligned caption starts at its room's left edge, a centred one keeps clear of
    both edges."""
    for name in names:
        left, top, right, bottom = scaled_room(layout, name, dpi)
        centred = layout["rooms"][name][6]
        inside = picture.ink_columns(left, right, top, bottom)
        edges = (left if centred else left - 1, right - 1)
        touching = [column for column in edges if picture.ink_columns(column, column + 1, top, bottom)]
        check(inside and not touching, f"at {dpi} dpi the {view} view's {name} is drawn within its room "
                                       f"(columns {inside[0] if inside else '-'} to {inside[-1] if inside else '-'} "
                                       f"of {left} to {right - 1})")


# The readouts' dot pitch at each scale: 3 pixels times the scale to the nearest pixel, where every
# readout's grid then fits inside its border with a clear pixel on each side (at 144 dpi 5 would not).
DOT_PITCHES = {96: 3, 120: 4, 144: 4, 192: 6}
DRUM_READOUTS = ("LCDMIDI_Dr", "LCDB_Dr", "LCDCh")


def scaled_place(layout, name, parent, dpi):
    """A control's place on a screen of `dpi`, scaled as the window scales it: in its parent."""
    parent_x, parent_y = layout["controls"][parent][:2]
    x, y, width, height = layout["controls"][name]
    left = mul_div(parent_x, dpi) + mul_div(x - parent_x, dpi)
    top = mul_div(parent_y, dpi) + mul_div(y - parent_y, dpi)
    return left, top, left + mul_div(width, dpi), top + mul_div(height, dpi)


def starts_of_runs(values):
    return [value for index, value in enumerate(values) if index == 0 or values[index - 1] != value - 1]


def check_dot_pitch(layout, picture, dpi):
    """Every readout of the drum-set view has its dots on one pitch, the scale's, across and down,
    with a clear pixel between the grid and the border on every side."""
    line = max(1, mul_div(1, dpi))
    pitch = DOT_PITCHES[dpi]
    for name in DRUM_READOUTS:
        left, top, right, bottom = scaled_place(layout, name, "GroupDrum", dpi)
        columns = picture.ink_columns(left + line, right - line, top + line, bottom - line)
        rows = picture.ink_rows(left + line, right - line, top + line, bottom - line)
        across = {b - a for a, b in zip(starts_of_runs(columns), starts_of_runs(columns)[1:])}
        down = {b - a for a, b in zip(starts_of_runs(rows), starts_of_runs(rows)[1:])}
        clear = (columns and rows and columns[0] > left + line and columns[-1] < right - line - 1
                 and rows[0] > top + line and rows[-1] < bottom - line - 1)
        check(across == {pitch} and down == {pitch} and clear,
              f"at {dpi} dpi {name}'s dots stand {sorted(across)} across and {sorted(down)} down "
              f"({pitch} expected), clear of the border: {bool(clear)}")


def check_caption_gaps(layout, picture, names, dpi, view):
    """Captions side by side on one line keep 8 pixels times the scale of clear face between their
    texts, so that they read as two."""
    gap = (8 * dpi + DESIGN_DPI - 1) // DESIGN_DPI
    lines = {}
    for name in names:
        parent_x, parent_y, _, y = layout["rooms"][name][:4]
        lines.setdefault((parent_x, parent_y, y), []).append(name)
    for line in lines.values():
        inks = []
        for name in line:
            left, top, right, bottom = scaled_room(layout, name, dpi)
            columns = picture.ink_columns(left, right, top, bottom)
            inks.append((columns[0], columns[-1], name))
        inks.sort()
        for (_, end, first), (start, _, second) in zip(inks, inks[1:]):
            check(start - end - 1 >= gap, f"at {dpi} dpi the {view} view's {first} and {second} stand "
                                          f"{start - end - 1} pixels apart ({gap} wanted)")


def message_offset(layout, picture, dpi):
    """How far the message's text sits below the middle of its field, in pixels."""
    left, top, right, bottom = scaled_place(layout, "EditD10", "GroupDrum", dpi)
    # Inside the field's sunken edge.
    rows = picture.dark_rows(left + 3, right - 3, top + 3, bottom - 3)
    return (rows[0] + rows[-1] + 1) / 2 - (top + bottom) / 2


def check_up_down(layout, picture, dpi):
    """The up-down's drawing is as large as the design's 16 by 28 pixels scaled."""
    x, y, width, height = layout["controls"]["UDCh"]
    # From beside the channel readout to the group's frame.
    left, right = mul_div(x - 1, dpi), mul_div(x + width + 6, dpi)
    top, bottom = mul_div(y - 3, dpi), mul_div(y + height + 3, dpi)
    columns = picture.ink_columns(left, right, top, bottom)
    rows = [row for row in range(top, bottom) if any(picture.inked(column, row) for column in range(left, right))]
    size = [columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1] if columns and rows else None
    expected = [mul_div(width, dpi), mul_div(height, dpi)]
    check(size == expected, f"at {dpi} dpi the up-down is {size} pixels ({expected} expected)")


def scaled_velmora(options, work, layout, dpi):
    """velmora.exe started at `dpi`, shown at its scaled size."""
    set_dpi(options.prefix, dpi)
    folder = work / f"at-{dpi}-dpi"
    folder.mkdir()
    app = WineVelmora(folder, layout, None)
    app.start(options.program, options.prefix)
    client = [mul_div(side, dpi) for side in layout["client"]]

    def size():
        picture = app.picture()
        return [picture.width, picture.height]

    wait_for(f"the window at {dpi} dpi", lambda: ((seen := size()) == client, seen))
    return app


def settled_picture(app, what):
    """The window once it has finished drawing: the first picture that its next one repeats. On a
    busy machine Wine may show a window whose controls are still being drawn."""
    last = [app.picture().pixels]

    def settled():
        picture = app.picture()
        same = picture.pixels == last[0]
        last[0] = picture.pixels
        return same, picture

    return Picture(wait_for(what, settled))


def drum_view_picture(app, layout, dpi):
    """Types 117 and returns the drum-set view, once it shows the up-down, which only that view has,
    and has finished drawing."""
    app.run("xdotool", "type", "117")
    x, y, width, height = layout["controls"]["UDCh"]
    middle = (mul_div(x + width // 2, dpi), mul_div(y + height // 4, dpi))

    def shown():
        picture = Picture(app.picture())
        return picture.inked(*middle), picture

    wait_for(f"the drum-set view at {dpi} dpi", lambda: shown())
    return settled_picture(app, f"the drum-set view at {dpi} dpi to finish drawing")


def check_scaled_layouts(options, work, layout, started):
    """`started` gets each program started, so that a failure reports the one that failed. The
    design's 96 dpi comes first, for the message's place that the others scale."""
    design_offset = None
    try:
        for dpi in (DESIGN_DPI, *SCALED_DPIS):
            app = scaled_velmora(options, work, layout, dpi)
            started.append(app)
            try:
                bank = settled_picture(app, f"the bank view at {dpi} dpi to finish drawing")
                check_captions(layout, bank, BANK_CAPTIONS, dpi, "bank")
                check_caption_gaps(layout, bank, BANK_CAPTIONS, dpi, "bank")
                picture = drum_view_picture(app, layout, dpi)
                check_captions(layout, picture, DRUM_CAPTIONS, dpi, "drum-set")
                check_caption_gaps(layout, picture, DRUM_CAPTIONS, dpi, "drum-set")
                check_up_down(layout, picture, dpi)
                check_dot_pitch(layout, picture, dpi)
                offset = message_offset(layout, picture, dpi)
                if design_offset is None:
                    design_offset = offset
                wanted = design_offset * dpi / DESIGN_DPI
                check(abs(offset - wanted) <= 1, f"at {dpi} dpi the message's text sits {offset} pixels from "
                                                 f"its field's middle ({wanted} wanted, within a pixel)")
            finally:
                app.close()
    finally:
        set_dpi(options.prefix, DESIGN_DPI)


def take_scaled_screenshot(options, work, layout, folder, dpi):
    try:
        app = scaled_velmora(options, work, layout, dpi)
        try:
            drum_view_picture(app, layout, dpi)
            name = f"windows-drum-set-view-{dpi}dpi.png"
            app.run("import", "-window", app.window, str(folder / name))
            print(f"Saved {folder}/{name}")
        finally:
            app.close()
    finally:
        set_dpi(options.prefix, DESIGN_DPI)


def probe_output(probe, prefix, *arguments):
    return subprocess.run([wine_session.WINE, probe, *arguments], env=wine_session.wine_environment(prefix),
                          check=True, capture_output=True, text=True, timeout=PATIENCE_SECONDS).stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--prefix", required=True, help="the Windows tests' Wine prefix")
    parser.add_argument("--program", required=True, help="the built velmora.exe")
    parser.add_argument("--probe", required=True, help="the design probe, built for Windows beside it")
    parser.add_argument("--homepage", required=True, help="the maker's address that the link opens")
    parser.add_argument("--artifacts", help="where to leave the last screenshot when a check fails")
    parser.add_argument("--screenshots", type=Path, help="only save the README's pictures into this folder")
    options = parser.parse_args()
    # Wine takes absolute Unix paths only.
    options.program, options.probe = (str(Path(path).resolve()) for path in (options.program, options.probe))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))
    wine_session.prepare(options.prefix)
    # A run stopped on its way through the scaled screens may have left the prefix at another one.
    set_dpi(options.prefix, DESIGN_DPI)

    with tempfile.TemporaryDirectory(prefix="velmora-win32-e2e-") as folder:
        work = Path(folder)
        layout = json.loads(probe_output(options.probe, options.prefix, "layout"))
        glyph_file = work / "glyphs.ppm"
        probe_output(options.probe, options.prefix, "readout", GLYPH_ALPHABET, "Z:" + str(glyph_file))
        readouts = Readouts(layout["dots"], Image(glyph_file.read_bytes()))
        wine_session.end_wine(options.prefix)

        app = WineVelmora(work, layout, readouts)
        started = time.monotonic()
        programs = [app]
        try:
            app.start(options.program, options.prefix)
            if options.screenshots:
                take_screenshots(app, options.screenshots)
                app.close()
                take_scaled_screenshot(options, work, layout, options.screenshots, 144)
                return 0
            check_window(app)
            check_start_and_typing(app)
            check_channel_and_copy(app)
            check_paste(app)
            check_link(app, options.homepage)
            # Last: the other window that it shows takes the keyboard.
            check_icon(app, options.probe)
            check_close(app)
            app.close()
            check_scaled_layouts(options, work, layout, programs)
        except Failure as failure:
            report_failure(programs[-1], failure, options.artifacts)
            return 1
        finally:
            for program in programs:
                program.close()
    print(f"all end-to-end checks passed in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
