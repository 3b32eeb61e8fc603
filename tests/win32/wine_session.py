#!/usr/bin/env python3
"""A Wine prefix and an X server of the Windows tests' own, and a Windows program run in them.

The prefix is made once without a display and left to settle, so that the session a program
later joins has its desktop and clipboard on the test's X server. It gets the fonts a Windows
machine has: Wine's Tahoma, and Liberation Mono standing in for Courier New.

Run as a script, it prepares the prefix (--prepare) or runs one Windows program in it on a
fresh X server and exits with the program's status.
"""

import argparse
import os
import shutil
import subprocess
import sys
from pathlib import Path

# The Linux end-to-end test lives beside this folder and shares its tools.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from velmora_e2e import Failure, end_with_this_test, start_x_server  # noqa: E402

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver"
WINE_FONTS = Path("/usr/share/wine/fonts")
FONT_REPLACEMENTS = (
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n"
    '"Courier New"="Liberation Mono"\n'
)
# Marks a prefix that is complete, so that a stopped preparation is redone.
READY_MARK = "velmora-ready"
# Generous: the first start of Wine makes the whole prefix.
PREPARE_SECONDS = 300


def wine_environment(prefix, display=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(WINEPREFIX=str(Path(prefix).resolve()), WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
    if display:
        env["DISPLAY"] = display
    return env


def prepare(prefix):
    """Makes the prefix once; later calls find it ready."""
    prefix = Path(prefix)
    if (prefix / READY_MARK).exists():
        return
    prefix.mkdir(parents=True, exist_ok=True)
    env = wine_environment(prefix)
    run = dict(env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
               timeout=PREPARE_SECONDS)
    subprocess.run([WINE, "wineboot", "-i"], check=True, **run)
    fonts = prefix / "drive_c" / "windows" / "Fonts"
    fonts.mkdir(parents=True, exist_ok=True)
    for font in ("tahoma.ttf", "tahomabd.ttf"):
        shutil.copy(WINE_FONTS / font, fonts / font)
    replacements = prefix / "drive_c" / "velmora-fonts.reg"
    replacements.write_text(FONT_REPLACEMENTS)
    subprocess.run([WINE, "regedit", "/S", "C:\\velmora-fonts.reg"], check=True, **run)
    # Every process of the prefix ends before a program joins it with a display.
    subprocess.run([WINESERVER, "-w"], check=True, **run)
    (prefix / READY_MARK).touch()


class XServer:
    """Xvfb on a free display number, ended with the test."""

    def __init__(self, log):
        self.process, self.display = start_x_server(log)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


def end_wine(prefix):
    """Ends every Windows process of the prefix, which is the test's own."""
    subprocess.run([WINESERVER, "-k"], env=wine_environment(prefix), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--prefix", required=True, help="the tests' Wine prefix")
    parser.add_argument("--prepare", action="store_true", help="only make the prefix")
    parser.add_argument("program", nargs="*", help="a Windows program and its arguments")
    options = parser.parse_args()
    prepare(options.prefix)
    if options.prepare:
        return 0
    server = XServer(subprocess.DEVNULL)
    try:
        return subprocess.run([WINE, *options.program], env=wine_environment(options.prefix, server.display),
                              stdin=subprocess.DEVNULL, preexec_fn=end_with_this_test).returncode
    finally:
        end_wine(options.prefix)
        server.close()


if __name__ == "__main__":
    sys.exit(main())
