#!/usr/bin/env python3
"""Velmora in a Wayland session: weston, with its X11 backend inside Xvfb and Xwayland beside it.

Started as a Wayland session starts programs (WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland and DISPLAY
at Xwayland, no QT_QPA_PLATFORM), the program must come up as an X11 client on Xwayland, where its
place and stay-on-top work, and keep running; the desktop's opener that its link starts must see the
session's own QT_QPA_PLATFORM (none), so that it and the browser choose their own platform. Forced
onto Wayland (QT_QPA_PLATFORM=wayland), weston's maximise and fullscreen keys must leave it running
at its size. weston's own X window manager honours neither the place nor stay-on-top; the
end-to-end test under openbox checks those.

Exits with 77, which CTest counts as skipped, only when weston cannot start at all.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from velmora_e2e import Failure, check, design_layout, end_with_this_test, run_tool, start_x_server, stop, wait_for

SKIPPED = 77
SOCKET = "velmora-wayland"
CLIENT = [307, 218]
# How long a click on the link waits for the opener before the link is clicked again.
RECLICK_SECONDS = 3

# No panel: the output is the desktop alone. The program's window is the only one, so it has the
# keyboard; the maximise and fullscreen keys act on it.
WESTON_CONFIG = "[shell]\npanel-position=none\n"
MAXIMISE_KEYS = "super+shift+m"
FULLSCREEN_KEYS = "super+shift+f"

# Settings of the caller's session that would steer the program elsewhere.
FOREIGN_SETTINGS = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "XDG_SESSION_TYPE",
                    "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DBUS_SESSION_BUS_ADDRESS")


def seen(message):
    """Reports a step that held; the checks that can fail use velmora_e2e.check."""
    print(f"ok: {message}", flush=True)


class WestonUnavailable(Exception):
    pass


class Session:
    """Xvfb, weston inside it with Xwayland, and the programs started in that session."""

    def __init__(self, work):
        self.work = work
        self.runtime = work / "runtime"
        self.runtime.mkdir(mode=0o700)
        self.log = open(work / "session.log", "wb")
        self.children = []
        self.xvfb, self.outer_display = start_x_server(self.log)
        self.children.append(self.xvfb)

    def start_weston(self):
        """Starts weston and returns Xwayland's display once weston announces it."""
        if not shutil.which("weston"):
            raise WestonUnavailable("weston is not installed")
        config = self.work / "weston.ini"
        config.write_text(WESTON_CONFIG)
        weston_log = self.work / "weston.log"
        weston = self.spawn(["weston", f"--config={config}", "--backend=x11-backend.so", "--use-pixman",
                             "--xwayland", f"--socket={SOCKET}", "--width=640", "--height=480",
                             f"--log={weston_log}"],
                            dict(self.base_env(), DISPLAY=self.outer_display), self.log)

        def announced():
            if weston.poll() is not None:
                raise WestonUnavailable(f"weston ended with status {weston.returncode}:\n"
                                        f"{weston_log.read_text(errors='replace') if weston_log.exists() else ''}")
            text = weston_log.read_text(errors="replace") if weston_log.exists() else ""
            found = re.search(r"xserver listening on display (:\d+)", text)
            return bool(found), found.group(1) if found else text[-300:]

        return wait_for("weston to announce Xwayland's display", announced)

    def base_env(self):
        env = {k: v for k, v in os.environ.items() if k not in FOREIGN_SETTINGS}
        env["XDG_RUNTIME_DIR"] = str(self.runtime)
        return env

    def spawn(self, command, env, output):
        child = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=output, stderr=output,
                                 preexec_fn=end_with_this_test)
        self.children.append(child)
        return child

    def tool(self, display, *command):
        result = run_tool(command, dict(self.base_env(), DISPLAY=display), check=False)
        return result.returncode, result.stdout.decode(errors="replace")

    def close(self):
        stop(reversed(self.children))
        self.log.close()


def alive(program, output):
    if program.poll() is not None:
        raise Failure(f"the program ended with status {program.returncode}:\n"
                      f"{output.read_text(errors='replace')[-2000:]}")


def check_session_uses_xwayland(session, program_path, xwayland, layout):
    """Started as a Wayland session starts it, the program is an X11 client of Xwayland; what its link
    starts sees the session's own settings."""
    output = session.work / "session-program.log"
    # The desktop's opener, first on the program's PATH: it records the environment it was started in.
    opener_folder = session.work / "opener"
    opener_folder.mkdir()
    opener = opener_folder / "xdg-open"
    opener.write_text('#!/bin/sh\nenv -0 > "$0.part" && mv "$0.part" "$0.environment"\n')
    opener.chmod(0o755)
    recorded = opener_folder / "xdg-open.environment"
    env = dict(session.base_env(), WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland", DISPLAY=xwayland,
               PATH=f"{opener_folder}{os.pathsep}{os.environ.get('PATH', '')}")
    with open(output, "wb") as log:
        program = session.spawn([program_path], env, log)

    def shown():
        alive(program, output)
        status, found = session.tool(xwayland, "xdotool", "search", "--onlyvisible", "--pid", str(program.pid))
        return status == 0 and bool(found.split()), found

    window = wait_for("the program's window on Xwayland", shown).split()[0]
    seen(f"started in the Wayland session, the program shows X11 window {window} on Xwayland")

    _, properties = session.tool(xwayland, "xprop", "-id", window, "WM_NORMAL_HINTS")
    limits = [re.search(rf"program specified {limit} size: (\d+) by (\d+)", properties)
              for limit in ("minimum", "maximum")]
    limits = [[int(found.group(1)), int(found.group(2))] if found else None for found in limits]
    check(limits == [CLIENT, CLIENT], f"its minimum and maximum size are both {CLIENT} ({limits})")

    # A round trip to the server after the window showed: the program is still there.
    session.tool(xwayland, "xwininfo", "-id", window)
    alive(program, output)
    seen("it keeps running")

    # weston places the window's frame only once its surface reaches the compositor, which can be
    # after the window shows, and nothing on the window marks that move; weston's own pointer
    # position can also reach Xwayland between xdotool's move and its click. So the link is
    # clicked at the window's place, and again wherever the window has moved to since, or when a
    # while has passed without the opener being called.
    x, y, width, height = layout["controls"]["TxtCopyright"]
    clicked_at, clicked_when = None, 0.0

    def opened():
        nonlocal clicked_at, clicked_when
        _, geometry = session.tool(xwayland, "xwininfo", "-id", window)
        place = re.findall(r"Absolute upper-left [XY]:\s+(-?\d+)", geometry)
        if place != clicked_at or time.monotonic() - clicked_when > RECLICK_SECONDS:
            session.tool(xwayland, "xdotool", "mousemove", "--window", window, "--sync", str(x + width // 10),
                         str(y + height // 2), "click", "1")
            clicked_at, clicked_when = place, time.monotonic()
        return recorded.exists(), f"not called (link last clicked with the window at {clicked_at})"

    wait_for("the desktop's opener to be called", opened)
    opener_env = dict(entry.split("=", 1) for entry in recorded.read_text().split("\0") if "=" in entry)
    check("QT_QPA_PLATFORM" not in opener_env,
          f"the opener that the link starts sees the session's QT_QPA_PLATFORM: none "
          f"(it sees {opener_env.get('QT_QPA_PLATFORM', 'none')})")
    alive(program, output)
    program.terminate()
    program.wait(timeout=30)


def window_geometries(log_text):
    return re.findall(r"-> xdg_surface@\d+\.set_window_geometry\(0, 0, (\d+), (\d+)\)", log_text)


def check_wayland_survives(session, program_path, keys, undone):
    """On Wayland, the compositor's maximise or fullscreen leaves the program running at its size."""
    output = session.work / f"wayland-program-{undone}.log"
    # WAYLAND_DEBUG has Qt's Wayland client log every request and event: what the compositor asked
    # and what size the window answered with.
    env = dict(session.base_env(), WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="1")
    with open(output, "wb") as log:
        program = session.spawn([program_path], env, log)

    def focused():
        alive(program, output)
        return re.search(r"wl_keyboard@\d+\.enter\(", output.read_text(errors="replace")) is not None, "no focus"

    wait_for("the program's Wayland window to take the keyboard", focused)
    start_size = window_geometries(output.read_text(errors="replace"))[-1]

    # Xvfb gives the keys to the window under the pointer: weston's output.
    session.tool(session.outer_display, "xdotool", "mousemove", "320", "240")
    session.tool(session.outer_display, "xdotool", "key", keys)

    def back():
        alive(program, output)
        text = output.read_text(errors="replace")
        after = text.split(f"{undone}()", 1)
        sizes = window_geometries(after[1]) if len(after) == 2 else []
        return bool(sizes) and sizes[-1] == start_size, sizes[-1:] or "not undone yet"

    wait_for(f"the program to undo the compositor's request and take its size {start_size} again", back)
    text = output.read_text(errors="replace")
    # Only the compositor's maximise and fullscreen come with a size of their own.
    enlarged = re.search(r"xdg_toplevel@\d+\.configure\(([1-9]\d*), ([1-9]\d*),", text)
    check(enlarged is not None, f"weston's {keys} asked for {enlarged.group(1)} by {enlarged.group(2)}"
          if enlarged else f"weston's {keys} asked for nothing")
    alive(program, output)
    seen(f"after {keys} the program runs on, {start_size[0]} by {start_size[1]} as before "
         f"(its frame of Qt's title bar included)")
    program.terminate()
    program.wait(timeout=30)
    check("Protocol error" not in output.read_text(errors="replace"), "no protocol error")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built velmora")
    parser.add_argument("--probe", required=True, help="the design probe built beside it")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))

    with tempfile.TemporaryDirectory(prefix="velmora-wayland-") as folder:
        session = Session(Path(folder))
        try:
            layout = design_layout(options.probe, dict(session.base_env(), QT_QPA_PLATFORM="offscreen"))
            xwayland = session.start_weston()
            seen(f"weston runs with Xwayland on {xwayland}")
            check_session_uses_xwayland(session, options.program, xwayland, layout)
            check_wayland_survives(session, options.program, MAXIMISE_KEYS, "unset_maximized")
            check_wayland_survives(session, options.program, FULLSCREEN_KEYS, "unset_fullscreen")
        except WestonUnavailable as reason:
            print(f"SKIPPED: weston cannot start here: {reason}", flush=True)
            return SKIPPED
        except Failure as failure:
            print(f"FAILED: {failure}", flush=True)
            return 1
        finally:
            session.close()
    print("all Wayland session checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
