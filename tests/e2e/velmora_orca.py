#!/usr/bin/env python3
"""Velmora as a blind user meets it: the program under the screen reader Orca, in an X server of its
own with a D-Bus session, the accessibility bus and a window manager, worked only by keys and clicks.

Orca speaks into no sound device here: it writes each utterance as a "SPEECH OUTPUT: '...'" line into
its debug file, which is a terminal, so that each line arrives as it is written. The test checks what
Orca says against the numbers that the conversion gives for each entry, that it reads each text field
whole as the focus enters it and by words as the caret moves, and what AT-SPI tells of the link,
the channel's arrows and the readouts.
"""

import argparse
import fcntl
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import tty
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from velmora_e2e import (FOREIGN_SETTINGS, Failure, check, design_layout,  # noqa: E402
                         end_with_this_test, run_tool, start_x_server, stop, wait_for)

AT_SPI_BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Reads the program's objects from AT-SPI, as Orca does, with the system's Python and its GObject bindings.
AT_SPI_OBJECTS = ["/usr/bin/python3", str(Path(__file__).resolve().parent / "atspi_objects.py")]
# An utterance in Orca's debug file, after the time: the text, then the voice it was spoken in.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\s*(?:voice=\S+\s*)?[\[{].*)?$")

# What the conversion gives for each entry, as the shown readouts write it, caption by caption.
BANK_42 = [("MSB", "96"), ("LSB", "0"), ("16 Bit", "12288"), ("MIDI-Program", "49"), ("B-Bank Program", "42")]
DRUM_117 = [("MIDI-Program", "96"), ("B-Bank Program", "117"), ("Drums Channel", "10")]
DRUM_117_CHANNEL_11 = [("MIDI-Program", "96"), ("B-Bank Program", "117"), ("Drums Channel", "11")]
MESSAGE_117 = "F0 41 10 42 12 40 10 15 01 1A F7"
NO_PROGRAM = "No bank program"
ARROWS = ["Drums channel up", "Drums channel down"]


class Speech:
    """Orca's utterances, read from its debug file as they come."""

    def __init__(self, log_path):
        self.master, slave = os.openpty()
        # Raw, so that the lines arrive as written; Python writes line by line to a terminal.
        tty.setraw(slave)
        self.terminal = os.ttyname(slave)
        self.slave = slave
        self.lines = []
        self.log = open(log_path, "w", encoding="utf-8", buffering=1)
        self.lock = threading.Lock()
        self.listening = threading.Event()
        self.commands_done = 0
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        pending = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            *complete, pending = pending.split(b"\n")
            for raw in complete:
                line = raw.decode(errors="replace").rstrip("\r")
                self.log.write(line + "\n")
                if "ORCA: Starting ATSPI registry" in line:
                    self.listening.set()
                # Orca has handled a key of its own and said all it says to it.
                if line.startswith("^^^^^ CONSUME ATSPI_KEY_PRESSED_EVENT"):
                    with self.lock:
                        self.commands_done += 1
                found = UTTERANCE.search(line)
                if found:
                    with self.lock:
                        self.lines.append(found.group(1))

    def count(self):
        with self.lock:
            return len(self.lines)

    def done(self):
        with self.lock:
            return self.commands_done

    def since(self, start):
        with self.lock:
            return self.lines[start:]

    def wait_for(self, what, start, holds):
        """The utterances since `start` once `holds` is true of them."""
        return wait_for(what, lambda: (holds(said := self.since(start)), said))

    def close(self):
        os.close(self.slave)
        self.log.close()


def sentence_holds(utterance, numbers):
    """Whether the utterance says every number after its caption."""
    return all(re.search(rf"\b{re.escape(caption)} {re.escape(value)}\b", utterance)
               for caption, value in numbers)


class Session:
    """The X server, D-Bus, the accessibility bus, the window manager, Orca and Velmora, or another
    program that Orca is to read."""

    def __init__(self, work):
        self.work = work
        self.log = open(work / "session.log", "wb")
        self.children = []
        self.speech = None

    def spawn(self, command, env, **options):
        child = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                 preexec_fn=end_with_this_test, **options)
        self.children.append(child)
        return child

    def start(self, program):
        self.start_session()
        velmora_env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        start = self.speech.count()
        self.velmora = self.spawn([program], velmora_env)
        self.window = self.tool("xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.velmora.pid)).split()[0]
        return start

    def start_session(self):
        """Everything but the program: the X server, the buses, the window manager and Orca."""
        # Orca will not start beside another Orca of the same user: the sessions of test runs side by
        # side take turns, each holding the lock until its process ends.
        self.orca_turn = open(Path(tempfile.gettempdir()) / f"velmora-orca-{os.getuid()}.lock", "w")
        fcntl.flock(self.orca_turn, fcntl.LOCK_EX)
        server, display = start_x_server(self.log)
        self.children.append(server)
        home = self.work / "home"
        runtime = self.work / "runtime"
        for folder in (home, runtime):
            folder.mkdir(mode=0o700)
        base = {k: v for k, v in os.environ.items() if k not in FOREIGN_SETTINGS}
        base.update(DISPLAY=display, HOME=str(home), XDG_RUNTIME_DIR=str(runtime),
                    XDG_CONFIG_HOME=str(home / ".config"), XDG_CACHE_HOME=str(home / ".cache"),
                    XDG_DATA_HOME=str(home / ".local/share"), GSETTINGS_BACKEND="memory",
                    NO_AT_BRIDGE="0")
        self.env = base

        # A session bus of our own; its address is the first line it writes.
        read_end, write_end = os.pipe()
        self.spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_end}"],
                   base, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            address = announced.readline().strip()
        if not address:
            raise Failure("dbus-daemon did not start")
        base["DBUS_SESSION_BUS_ADDRESS"] = address

        self.spawn([AT_SPI_BUS_LAUNCHER, "--launch-immediately"], base)
        wait_for("the accessibility bus", lambda: (self.bus_ready(), "not yet"))

        self.spawn(["openbox", "--sm-disable"], base)
        wait_for("the window manager", lambda: (self.window_manager_ready(), "not yet"))

        self.speech = Speech(self.work / "orca-debug.log")
        orca_env = dict(base, SPEECHD_ADDRESS=f"unix_socket:{self.work}/no-speech-dispatcher",
                        SPEECHD_CMD="/nonexistent")
        self.orca = self.spawn(["orca", "-u", str(self.work / "orca-settings"), "--disable", "braille",
                                "--debug-file", self.speech.terminal], orca_env)
        wait_for("Orca to listen", lambda: (self.orca_listens(), "not yet"))

    def keep_logs(self, folder):
        """Copies Orca's log and the session's output into `folder`, for a failed run."""
        folder.mkdir(parents=True, exist_ok=True)
        for log in ("orca-debug.log", "session.log"):
            if (self.work / log).exists():
                (folder / log).write_bytes((self.work / log).read_bytes())
        print(f"Orca's log and the session's output: {folder}", flush=True)

    def orca_listens(self):
        if self.orca.poll() is not None:
            # Orca refuses to start where another Orca of the same user runs.
            raise Failure(f"Orca ended with status {self.orca.returncode} before it listened")
        return self.speech.listening.is_set()

    def bus_ready(self):
        result = run_tool(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                           "org.a11y.Bus.GetAddress"], self.env, check=False)
        return result.returncode == 0

    def window_manager_ready(self):
        result = run_tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env, check=False)
        return b"window id" in result.stdout

    def tool(self, *command):
        return run_tool(command, self.env).stdout.decode(errors="replace")

    def keys(self, *keys):
        self.tool("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.tool("xdotool", "type", text)

    def click(self, x, y):
        self.tool("xdotool", "mousemove", "--window", self.window, "--sync", str(x), str(y), "click", "1")

    def close(self):
        stop(reversed(self.children))
        if self.speech:
            self.speech.close()
        self.log.close()


def say(session, keys):
    """What Orca says to one of its commands, once it has handled it."""
    speech = session.speech
    start, done = speech.count(), speech.done()
    session.keys(keys)
    wait_for(f"Orca to handle {keys}", lambda: (speech.done() > done, "not yet"))
    said = speech.since(start)
    if not said:
        raise Failure(f"Orca said nothing to {keys}")
    return said


def review(session, first_value):
    """Orca's flat review of the window from its top line to its last: the lines as spoken, and what
    Orca says of the object under review at the first line that shows `first_value`."""
    last = say(session, "Insert+KP_Page_Up")
    lines = say(session, "Insert+KP_Home")
    current_object = None
    while lines[-1] != last[-1] and len(lines) < 20:
        if current_object is None and re.search(rf"\b{first_value}\b", lines[-1]):
            current_object = say(session, "Insert+KP_Begin")
        lines.extend(say(session, "KP_Page_Up"))
    leave_review(session)
    return lines, current_object


def leave_review(session):
    speech = session.speech
    for _ in range(2):
        start = speech.count()
        session.keys("KP_Subtract")
        said = speech.wait_for("Orca to enter or leave flat review", start,
                               lambda said: any("flat review" in s for s in said))
        if any("Leaving flat review" in s for s in said):
            return
    raise Failure("Orca did not leave flat review")


def check_review(session, groups, numbers, what):
    """Flat review reads the shown groups' names and every shown readout's value and caption; the
    first readout, spoken as an object, says its caption once and then its value."""
    lines, current_object = review(session, numbers[0][1])
    heard = " / ".join(lines)
    check(" ".join(groups) in lines, f"flat review {what} reads the groups {groups} on their line (heard: {heard})")
    for caption, value in numbers:
        check(any(re.search(rf"(?<![\w-]){re.escape(value)}\b", line) for line in lines)
              and any(caption in line for line in lines),
              f"flat review {what} reads {caption} and its value {value} (heard: {heard})")
    caption, value = numbers[0]
    spoken = current_object[-1] if current_object else ""
    check(spoken.startswith(f"{caption} {value} ") and spoken.count(caption) == 1,
          f"{what} the {caption} readout as an object is {spoken!r} (all: {current_object})")
    return lines


def check_announced(session, start, numbers, what):
    said = session.speech.wait_for(f"the result of {what} to be spoken", start,
                                   lambda said: any(sentence_holds(s, numbers) for s in said))
    spoken = [s for s in said if sentence_holds(s, numbers)]
    check(spoken, f"after {what} Orca says {spoken[-1]!r}")
    check(not any(NO_PROGRAM in s for s in said), f"after {what} nothing says {NO_PROGRAM!r} (heard: {said})")


def check_no_program(session, entry, bank_number):
    """An entry that names no program is said to be none, with the number it was taken for."""
    start = session.speech.count()
    session.keys("ctrl+a")
    session.type(entry)
    said = session.speech.wait_for(f"{entry!r} to be announced", start,
                                   lambda said: any(NO_PROGRAM in s for s in said))
    spoken = next(s for s in said if NO_PROGRAM in s)
    check(re.search(rf"^(notification )?{NO_PROGRAM}\b.*\bB-Bank Program {re.escape(bank_number)}\b", spoken),
          f"after {entry!r} Orca says {spoken!r}")


def focus_reading(session, keys):
    """What Orca says as the focus moves with `keys` into a text field, up to the field's text, which
    it says last, with its selection."""
    start = session.speech.count()
    session.keys(keys)
    return session.speech.wait_for(f"Orca to read the field after {keys}", start,
                                   lambda said: any(s.endswith("selected.") for s in said))


def check_read_whole(said, text, what):
    """The field's text is read whole, and never a shortened copy of it."""
    check(f"{text} selected." in said, f"{what} Orca reads {text!r} whole (heard: {said})")
    shortened = [s for s in said if re.search(rf"(?<![\w-]){re.escape(text[:2])}", s) and text not in s]
    check(not shortened, f"{what} Orca says no shortened copy of {text!r} (heard: {shortened})")


def atspi_objects(session):
    """The program's objects as AT-SPI tells of them."""
    output = run_tool(AT_SPI_OBJECTS + [str(session.velmora.pid)], session.env).stdout.decode()
    return [json.loads(line) for line in output.splitlines()]


def check_word_steps(session, text):
    """Orca reads the field holding the one word `text` as the caret moves: its first character at
    Home, then with Ctrl+Right to the field's end, where a word query once left Velmora answering
    nothing, and again with Ctrl+Left back to its start. Orca reads the word, or, where it has taken the
    step for a character's before it saw the Ctrl key, the character at the caret ("blank" at the end):
    which of the two is a race inside Orca. AT-SPI's own word and sentence queries at the end of every
    text then show that Velmora answers them all."""
    steps = (("Home", {text[0]}), ("ctrl+Right", {text, "blank"}), ("ctrl+Left", {text, text[0]}))
    for keys, readings in steps:
        start = session.speech.count()
        session.keys(keys)

        def heard(said):
            return bool(readings & {s.strip() for s in said})

        said = session.speech.wait_for(f"Orca to read one of {sorted(readings)} after {keys}", start, heard)
        check(heard(said), f"after {keys} Orca reads one of {sorted(readings)} (heard: {said})")

    texts = [o for o in atspi_objects(session) if o["text"] is not None]
    unanswered = [o for o in texts if any(item.startswith("error:") for item in o["at_end"].values())]
    check(texts and not unanswered, f"every text answers a word and a sentence query at its end "
                                    f"({len(texts)} texts; unanswered: {unanswered})")
    field = [o for o in texts if o["text"] == text and o["role"] == "text"]
    check(field and field[0]["at_end"]["word"] == text,
          f"the number field's word at its end is {text!r} (found: {field})")


def check_readouts_read_only(session, values):
    """A readout is read-only text to AT-SPI: no value to set and no action; no object of the window
    offers a value or an action to raise or lower one."""
    objects = atspi_objects(session)
    # The readouts, hidden ones too: unnamed, since their captions label them, with a number as text.
    readouts = [o for o in objects if not o["name"] and re.fullmatch(r"-?\d+", o["text"] or "")]
    check(all(value in [o["text"] for o in readouts] for value in values),
          f"AT-SPI shows the readouts {values} as text (found: {readouts})")
    check(all(not o["actions"] and not o["value"] for o in readouts),
          f"the readouts offer no action and no value ({readouts})")
    stepping = [o for o in objects if o["value"] or {"increase", "decrease"} & {a.lower() for a in o["actions"]}]
    check(not stepping, f"no object offers a value to step (found: {stepping})")


def check_roles_and_names(session, link_text):
    """The link is a link called by its text, and takes no focus; the arrows are named for what they
    change."""
    objects = atspi_objects(session)
    links = [o for o in objects if o["role"] == "link"]
    check(len(links) == 1 and links[0]["name"] == link_text and not links[0]["focusable"],
          f"the link is one unfocusable link called {link_text!r} (links: {links})")
    named = [o["name"] for o in objects if o["role"] == "push button"]
    check(all(arrow in named for arrow in ARROWS), f"the arrows are called {ARROWS} (buttons: {named})")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the built velmora")
    parser.add_argument("--probe", required=True, help="the design probe built beside it")
    parser.add_argument("--artifacts", help="where to keep Orca's log when a check fails")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped from outside"))

    with tempfile.TemporaryDirectory(prefix="velmora-orca-") as folder:
        work = Path(folder)
        probe_env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        layout = design_layout(options.probe, probe_env)
        session = Session(work)
        try:
            start = session.start(options.program)
            said = session.speech.wait_for("the window to be announced", start,
                                           lambda said: any("Velmora" in s for s in said))
            check(any(re.search(r"\bVelmora\b.*\bdialog\b", s) for s in said),
                  f"Orca announces the window as the dialog Velmora (heard: {said})")
            said = session.speech.wait_for("the number field's text to be read", start,
                                           lambda said: any(s.endswith("selected.") for s in said))
            check_read_whole(said, "0", "at start")
            title = say(session, "Insert+KP_Enter")
            check(any("Velmora" in s for s in title), f"Orca's title command says {title}")

            start = session.speech.count()
            session.type("42")
            check_announced(session, start, BANK_42, "typing 42")
            check_word_steps(session, "42")
            check_review(session, ["Bank", "Program"], BANK_42, "at B42")

            start = session.speech.count()
            session.keys("ctrl+a")
            session.type("117")
            check_announced(session, start, DRUM_117, "typing 117 over it")
            lines = check_review(session, ["Drum Set"], DRUM_117, "at B117")
            check(all(arrow in lines for arrow in ARROWS), f"flat review reads the arrows {ARROWS} (heard: {lines})")
            check_roles_and_names(session, lines[-1])
            check_readouts_read_only(session, [value for _, value in DRUM_117])

            check_read_whole(focus_reading(session, "Tab"), MESSAGE_117, "tabbing into the message")
            check_read_whole(focus_reading(session, "shift+Tab"), "117", "tabbing back to the number")

            x, y, width, height = layout["controls"]["SpeedButton1"]
            start = session.speech.count()
            session.click(x + width // 2, y + height // 2)
            said = session.speech.wait_for("the copy to be confirmed", start,
                                           lambda said: any("copied" in s for s in said))
            check(any("SysEx message copied" in s for s in said), f"after a click on the copy button Orca says {said}")

            x, y, width, height = layout["controls"]["UDCh"]
            start = session.speech.count()
            session.click(x + width // 2, y + height // 4)
            check_announced(session, start, DRUM_117_CHANNEL_11, "a click on the channel's up arrow")

            check_no_program(session, "129", "129")
            check_no_program(session, "abc", "0")
            check(session.velmora.poll() is None, "Velmora still runs under Orca")
        except Failure as failure:
            print(f"FAILED: {failure}", flush=True)
            if options.artifacts:
                session.keep_logs(Path(options.artifacts))
            return 1
        finally:
            session.close()
    print("all screen-reader checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
