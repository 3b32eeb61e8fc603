#!/usr/bin/env python3
"""velmora.exe end to end under Wine: the program on an X server of its own, worked only with
keys and the mouse through xdotool, read back from the screen's pixels and the X clipboard.

It shares the Linux end-to-end test's tools (velmora_e2e) and the Windows tests' Wine session.
"""

import argparse
import json
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import wine_session
from velmora_e2e import (DRUM_MESSAGE_CHANNEL_10, DRUM_MESSAGE_CHANNEL_11, GLYPH_ALPHABET, PATIENCE_SECONDS,
                         Failure, Image, Readouts, Velmora, check, check_close, check_link, end_with_this_test,
                         report_failure, wait_for)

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

# More than the 32,767 characters that a Windows text field takes unless told otherwise; leading
# zeros are allowed, so it still names B117.
LONG_PASTE = "0" * 40_000 + "117"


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

    # Wine takes keys and clicks from X on more than one path and can handle a click before the
    # key sent just ahead of it; nothing tells when it is done, so each action gets a moment.
    SETTLE_SECONDS = 0.4

    def click(self, name, part=(0.5, 0.5)):
        """As on Linux, without --sync: that waits its full 15 seconds when the pointer is already there."""
        x, y, width, height = self.layout["controls"][name]
        self.run("xdotool", "mousemove", "--window", self.window, str(x + int(width * part[0])),
                 str(y + int(height * part[1])), "click", "1")
        time.sleep(self.SETTLE_SECONDS)

    def keys(self, *keys):
        super().keys(*keys)
        time.sleep(self.SETTLE_SECONDS)

    def type_entry(self, text):
        self.keys("ctrl+a")
        self.run("xdotool", "type", "--delay", "20", "--", text)

    def set_clipboard(self, text):
        """Owns the X clipboard with `text` until the next owner takes it."""
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-i"], env=self.tools_env,
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                 preexec_fn=end_with_this_test)
        owner.communicate(text.encode())
        wait_for("the clipboard to hold the text", lambda: (self.clipboard() == text, "not yet"))
        time.sleep(self.SETTLE_SECONDS)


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
    app.type_entry("117")
    app.wait_for_view("the drum-set view", view_of((" 96", "117", "10")))
    # The clipboard gets a marker before each copy, so that the copy shows as a change.
    app.set_clipboard("marker 1")
    app.keys("Tab")
    app.click("SpeedButton1")
    copied = app.clipboard_after("marker 1")
    check(copied == DRUM_MESSAGE_CHANNEL_10, f"Tab and the copy button copy {copied!r}")

    # The message stays selected while the focus is elsewhere.
    app.set_clipboard("marker 2")
    app.keys("shift+Tab", "Tab")
    app.click("EditNr")
    app.click("SpeedButton1")
    copied = app.clipboard_after("marker 2")
    check(copied == DRUM_MESSAGE_CHANNEL_10, "after a click into the number field the button still copies the message")
    # The click had put the caret after "117" in the number field, and the button left it there.
    app.run("xdotool", "type", "5")
    app.wait_for_view("the bank view after typing 5 behind 117", view_of(("  0", "  0", "    0", "  1", "117")))
    print("ok: the focus stayed in the number field", flush=True)
    app.type_entry("117")
    app.wait_for_view("the drum-set view", view_of((" 96", "117", "10")))

    app.click("UDCh", part=(0.5, 0.25))
    app.wait_for_view("channel 11", view_of((" 96", "117", "11")))
    app.set_clipboard("marker 3")
    app.keys("Tab")
    app.click("SpeedButton1")
    copied = app.clipboard_after("marker 3")
    check(copied == DRUM_MESSAGE_CHANNEL_11, f"the message for channel 11 is {copied!r}")

    for _ in range(7):
        app.click("UDCh", part=(0.5, 0.25))
    app.wait_for_view("channel 16 after more clicks up", view_of((" 96", "117", "16")))
    for _ in range(17):
        app.click("UDCh", part=(0.5, 0.75))
    app.wait_for_view("channel 1 after more clicks down", view_of((" 96", "117", " 1")))
    print("ok: the arrows stop at 16 and at 1", flush=True)


def check_paste(app):
    app.click("EditNr")
    app.type_entry("5")
    app.wait_for_view("the bank view", view_of((" 24", "  0", " 3072", "  5", "  5")))
    app.set_clipboard("117\n")
    app.keys("ctrl+a", "ctrl+v")
    app.wait_for_view("the drum-set view after pasting 117 and a line break", view_of((" 96", "117", " 1")))
    app.keys("ctrl+a", "ctrl+c")
    field = app.clipboard_after("117\n")
    check(field == "117", f"pasting keeps the first line ({field!r})")

    app.type_entry("5")
    app.wait_for_view("the bank view", view_of((" 24", "  0", " 3072", "  5", "  5")))
    app.set_clipboard(LONG_PASTE)
    app.keys("ctrl+a", "ctrl+v")
    app.wait_for_view("the drum-set view after a long paste", view_of((" 96", "117", " 1")))
    print(f"ok: a paste of {len(LONG_PASTE)} characters is taken whole", flush=True)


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

    with tempfile.TemporaryDirectory(prefix="velmora-win32-e2e-") as folder:
        work = Path(folder)
        layout = json.loads(probe_output(options.probe, options.prefix, "layout"))
        glyph_file = work / "glyphs.ppm"
        probe_output(options.probe, options.prefix, "readout", GLYPH_ALPHABET, "Z:" + str(glyph_file))
        readouts = Readouts(layout["dots"], Image(glyph_file.read_bytes()))
        wine_session.end_wine(options.prefix)

        app = WineVelmora(work, layout, readouts)
        started = time.monotonic()
        try:
            app.start(options.program, options.prefix)
            if options.screenshots:
                take_screenshots(app, options.screenshots)
                return 0
            check_window(app)
            check_start_and_typing(app)
            check_channel_and_copy(app)
            check_paste(app)
            check_link(app, options.homepage)
            check_close(app)
        except Failure as failure:
            report_failure(app, failure, options.artifacts)
            return 1
        finally:
            app.close()
    print(f"all end-to-end checks passed in {time.monotonic() - started:.0f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
