#!/usr/bin/env python3
"""The program as the Debian package carries it: unpacked with dpkg-deb into an empty folder and
started from there in an X server of its own, it must show its window.

Leaves a screenshot of that window and the program's output in the artifacts folder.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# The X server and the child handling of the end-to-end test.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from velmora_e2e import Failure, end_with_this_test, start_x_server  # noqa: E402

# Only a guard against hanging: the wait ends as soon as the window shows.
PATIENCE_SECONDS = 90
TITLE = "Velmora"


def the_package(folder):
    packages = sorted(folder.glob("*.deb"))
    if len(packages) != 1:
        raise Failure(f"expected one .deb in {folder}, found {[str(p) for p in packages]}")
    return packages[0]


def wait_for_window(program, display):
    """Returns the id of the program's visible window once it shows; fails if the program ends first."""
    search = subprocess.Popen(
        ["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(program.pid)],
        env=dict(os.environ, DISPLAY=display), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        preexec_fn=end_with_this_test)
    deadline = time.monotonic() + PATIENCE_SECONDS
    while search.poll() is None:
        if program.poll() is not None:
            search.kill()
            raise Failure(f"the program ended with status {program.returncode} before its window showed")
        if time.monotonic() > deadline:
            search.kill()
            raise Failure(f"no window of the program showed within {PATIENCE_SECONDS} s")
        time.sleep(0.05)
    output, errors = search.communicate()
    if search.returncode != 0:
        raise Failure(f"xdotool search failed: {errors.decode(errors='replace').strip()}")
    return output.split()[0].decode()


def check(package, artifacts):
    with tempfile.TemporaryDirectory(prefix="velmora-unpacked-") as unpacked_name, \
            open(artifacts / "velmora.log", "wb") as log:
        unpacked = Path(unpacked_name)
        subprocess.run(["dpkg-deb", "-x", str(package), str(unpacked / "root")], check=True)
        program_path = unpacked / "root/usr/bin/velmora"
        if not os.access(program_path, os.X_OK):
            raise Failure(f"the package holds no program at {program_path}")

        runtime = unpacked / "runtime"
        runtime.mkdir(mode=0o700)
        server, display = start_x_server(log)
        program = None
        try:
            # Only what the program needs from the caller's session: no Wayland, scaling or style.
            program_env = {name: os.environ[name] for name in ("PATH", "HOME", "LANG") if name in os.environ}
            program_env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=str(runtime))
            program = subprocess.Popen([str(program_path)], env=program_env, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=log, preexec_fn=end_with_this_test)
            window = wait_for_window(program, display)
            tools_env = dict(os.environ, DISPLAY=display)
            title = subprocess.run(["xdotool", "getwindowname", window], env=tools_env,
                                   capture_output=True, check=True).stdout.decode().strip()
            if title != TITLE:
                raise Failure(f"the program's window is titled {title!r}, not {TITLE!r}")
            subprocess.run(["import", "-window", window, str(artifacts / "window.png")], env=tools_env,
                           check=True, timeout=PATIENCE_SECONDS)
        finally:
            for child in (program, server):
                if child and child.poll() is None:
                    child.terminate()
                    child.wait(timeout=PATIENCE_SECONDS)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--packages", type=Path, required=True, help="the folder that holds the .deb")
    parser.add_argument("--artifacts", type=Path, required=True, help="where the screenshot and log go")
    options = parser.parse_args()
    options.artifacts.mkdir(parents=True, exist_ok=True)
    package = the_package(options.packages)
    try:
        check(package, options.artifacts)
    except Failure as failure:
        log = (options.artifacts / "velmora.log").read_text(errors="replace")
        print(f"FAIL: {failure}\nThe program and X server said:\n{log}", file=sys.stderr)
        return 1
    print(f"The program unpacked from {package.name} shows its window \"{TITLE}\"; "
          f"screenshot: {options.artifacts / 'window.png'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
