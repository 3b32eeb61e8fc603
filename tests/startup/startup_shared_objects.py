#!/usr/bin/env python3
"""Velmora loads at start no library or plug-in that the plainest Qt window leaves out.

The program and the start-up floor built beside it run in turn in an X server of their own; once
a window's first complete frame is on the screen, the window timer lists the shared objects that its
program has mapped. Any that the program has and the floor has not fails the test, by name. Nothing
here is timed: a slow machine only makes the test take longer.
"""

import argparse
import os
import subprocess
import sys
import tempfile

# Settings of the caller's session that could load more into either program than a plain start does.
FOREIGN_SETTINGS = (
    "WAYLAND_DISPLAY", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "QT_ACCESSIBILITY", "QT_IM_MODULE",
    "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "DBUS_SESSION_BUS_ADDRESS", "QT_PLUGIN_PATH",
)


def start_x_server():
    """Starts Xvfb on a display number it picks itself and returns the server and that display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x480x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end, "rb") as announced:
        number = announced.readline().strip().decode()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, f":{number}"


def shared_objects(timer, program, env):
    """The shared objects that `program` has mapped once its first complete frame is on the screen."""
    done = subprocess.run([timer, "--shared-objects", program], env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{program} could not be watched to its first frame: {done.stderr.strip()}")
    return set(done.stdout.splitlines())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--timer", required=True, help="velmora_window_timer")
    parser.add_argument("--floor", required=True, help="the start-up floor of the same build")
    parser.add_argument("--program", required=True, help="velmora")
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as runtime:
        os.chmod(runtime, 0o700)
        env = {name: value for name, value in os.environ.items() if name not in FOREIGN_SETTINGS}
        env.update(QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
        server, env["DISPLAY"] = start_x_server()
        try:
            floor = shared_objects(args.timer, args.floor, env)
            program = shared_objects(args.timer, args.program, env)
        finally:
            server.terminate()
            server.wait()

    extra = sorted(program - floor)
    print(f"The floor maps {len(floor)} shared objects at its first frame, Velmora {len(program)}.")
    for name in sorted(floor - program):
        print(f"  only the floor: {name}")
    if extra:
        print("Velmora maps at start what the plainest Qt window does not:")
        for name in extra:
            print(f"  {name}")
        return 1
    print("Velmora maps nothing beyond the floor's.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
