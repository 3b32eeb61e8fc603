#!/usr/bin/env python3
"""The Windows installer under Wine, in a fresh prefix of its own, as a user meets it.

A silent install (/S) puts the program's files, a Start-menu shortcut to the installed program and
an Apps & features entry in place; the shortcut starts the program, whose window shows; a second
silent install upgrades in place and leaves one entry; the silent uninstall that the entry names
leaves no file, shortcut or registry key of ours.

Beside a running Velmora, a silent install or uninstall either closes it and completes with exit
code 0, or gives up with the code for a running Velmora and leaves the installation as it was. A
Velmora that does not answer (stopped), or one that the installer cannot see (on another desktop)
but whose file is in use, makes both give up and change nothing; a stopped Velmora that they gave
up on keeps running once it runs again. An install into folders that /D= names and that did not
exist leaves none of them behind after the uninstall, and no other folder. Each uninstaller removes
its own folder, and the Apps entry and the shortcut only while the entry names that folder: those of
a later install elsewhere stay, and a missing entry is no failure.

Leaves a screenshot of the window and Wine's output in the work folder.
"""

import argparse
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import time
from pathlib import Path, PureWindowsPath

# The Debian package's start test, one folder up, has the X server and child process handling.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from start_unpacked_package import Failure, end_with_this_test, start_x_server  # noqa: E402

# Only guards against hanging: each wait ends as soon as what it waits for has happened.
PATIENCE_SECONDS = 120
PRODUCT = "Velmora"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
PUBLISHER = "The Velmora developers"
DOCUMENTS = ("LICENSE.txt", "README.txt")
UNINSTALLER = "uninstall.exe"
# How long a Velmora that setup gave up on must keep running once it runs again: a close request
# still queued for it would end it at once.
LEFT_ALONE_SECONDS = 10
# The exit codes of a run that gave up, as README.md gives them.
EXIT_FILES_FAILED = 2
EXIT_VELMORA_RUNNING = 3


class Wine:
    """Runs Windows programs in one prefix, and waits for the prefix to fall quiet."""

    def __init__(self, loader, server, prefix, log):
        self.loader, self.server, self.prefix, self.log = loader, server, prefix, log
        self.env = {name: os.environ[name] for name in ("PATH", "HOME", "USER", "LANG") if name in os.environ}
        # No Mono or Gecko installers, and no Unix menu entries for the shortcuts.
        self.env.update(WINEPREFIX=str(prefix), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")

    def run(self, *arguments):
        """Runs a program to its end, then waits until every process it left has ended too and the
        server has written the registry to disk."""
        status = self.run_beside(*arguments)
        self.wait()
        return status

    def run_beside(self, *arguments, env=None):
        """Runs a program to its end, beside the others in the prefix, and returns its exit code."""
        finished = subprocess.run([self.loader, *arguments], env=env or self.env, stdin=subprocess.DEVNULL,
                                  stdout=self.log, stderr=self.log, timeout=PATIENCE_SECONDS,
                                  preexec_fn=end_with_this_test)
        return finished.returncode

    def wait(self):
        subprocess.run([self.server, "-w"], env=self.env, timeout=PATIENCE_SECONDS, check=True)

    def stop(self):
        subprocess.run([self.server, "-k"], env=self.env, stderr=subprocess.DEVNULL, timeout=PATIENCE_SECONDS)
        self.wait()

    def profile(self):
        """The user's profile folder, in Unix terms: Wine names it after the Unix user."""
        users = [user for user in (self.prefix / "drive_c/users").iterdir() if user.name != "Public"]
        if len(users) != 1:
            raise Failure(f"expected one user profile in the prefix, found {users}")
        return users[0]

    def user_registry(self):
        return read_registry_file(self.prefix / "user.reg")

    def unix_path(self, windows_path):
        """Where a path on drive C: lies in the prefix."""
        return self.prefix.joinpath("drive_c", *windows_path.parts[1:])


def read_registry_file(path):
    """Reads a registry file as Wine's server writes it: {key: {value name: value}}, with key names
    as the registry spells them, strings unescaped and dwords as numbers."""
    keys = {}
    values = None
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            name = line[1:line.rindex("]")]
            values = keys.setdefault(name.replace("\\\\", "\\"), {})
        elif line.startswith('"') and values is not None:
            name, separator, data = split_quoted(line)
            if data.startswith('"'):
                values[name] = split_quoted(data)[0]
            elif data.startswith("dword:"):
                values[name] = int(data[len("dword:"):], 16)
            else:
                values[name] = data
    return keys


def split_quoted(text):
    """Splits '"a\\"b"=rest' into ('a"b', '=', 'rest')."""
    characters = []
    index = 1
    while text[index] != '"':
        if text[index] == "\\":
            index += 1
        characters.append(text[index])
        index += 1
    return "".join(characters), text[index + 1:index + 2], text[index + 2:]


def shortcut_target(path):
    """The local path a Windows shortcut (.lnk) points at, from its LinkInfo block."""
    data = path.read_bytes()
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        raise Failure(f"{path} is no shortcut")
    flags, = struct.unpack_from("<I", data, 0x14)
    has_id_list, has_link_info = 0x1, 0x2
    offset = header_size
    if flags & has_id_list:
        id_list_size, = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    if not flags & has_link_info:
        raise Failure(f"{path} holds no target path")
    info_flags, = struct.unpack_from("<I", data, offset + 8)
    local_base_path_offset, = struct.unpack_from("<I", data, offset + 16)
    suffix_offset, = struct.unpack_from("<I", data, offset + 24)
    volume_and_local_path = 0x1
    if not info_flags & volume_and_local_path:
        raise Failure(f"{path} points at no local path")

    def text_at(start):
        return data[start:data.index(b"\0", start)].decode("cp1252")

    return text_at(offset + local_base_path_offset) + text_at(offset + suffix_offset)


def uninstall_entries(registry):
    prefix = UNINSTALL_KEY + "\\"
    return {key[len(prefix):]: values for key, values in registry.items()
            if key.startswith(prefix) and values.get("DisplayName") == PRODUCT}


class Installation:
    """What one install is expected to leave, and the checks of it."""

    def __init__(self, wine, program, version, windows_folder=None):
        self.wine, self.program, self.version = wine, program, version
        profile = wine.profile()
        self.shortcut = profile / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs" / f"{PRODUCT}.lnk"
        self.windows_folder = windows_folder or PureWindowsPath("C:/users", profile.name, "AppData/Local/Programs",
                                                                PRODUCT)
        self.folder = wine.unix_path(self.windows_folder)
        self.windows_program = self.windows_folder / program.name

    def snapshot(self):
        """The installation as it stands, once the server has written the registry: its files with their
        bytes, the shortcut's bytes and the uninstall entry."""
        files = {path.name: path.read_bytes() for path in self.folder.iterdir()} if self.folder.is_dir() else {}
        shortcut = self.shortcut.read_bytes() if self.shortcut.is_file() else None
        return {"files": files, "shortcut": shortcut, "uninstall entry": uninstall_entries(self.wine.user_registry())}

    def check_unchanged(self, before, what):
        after = self.snapshot()
        changed = [part for part in before if after[part] != before[part]]
        if changed:
            raise Failure(f"{what} changed the installation's {', '.join(changed)}")
        if not before["files"]:
            raise Failure(f"{what}: there was no installation to keep")

    def make_different(self):
        """Makes the installed program differ from the installer's, as an older version would; bytes
        after the end of a Windows program leave it working."""
        with open(self.folder / self.program.name, "ab") as program:
            program.write(b"an older Velmora")

    def check_present(self):
        files = sorted(entry.name for entry in self.folder.iterdir()) if self.folder.is_dir() else []
        expected = sorted([self.program.name, *DOCUMENTS, UNINSTALLER])
        if files != expected:
            raise Failure(f"{self.folder} holds {files}, not {expected}")
        if (self.folder / self.program.name).read_bytes() != self.program.read_bytes():
            raise Failure(f"the installed {self.program.name} differs from the built {self.program}")

        if not self.shortcut.is_file():
            raise Failure(f"no Start-menu shortcut at {self.shortcut}")
        target = shortcut_target(self.shortcut)
        if PureWindowsPath(target.lower()) != PureWindowsPath(str(self.windows_program).lower()):
            raise Failure(f"the shortcut points at {target}, not at {self.windows_program}")

        entries = uninstall_entries(self.wine.user_registry())
        if list(entries) != [PRODUCT]:
            raise Failure(f"expected one uninstall entry {PRODUCT!r}, found {list(entries)}")
        entry = entries[PRODUCT]
        quoted_uninstaller = f'"{self.windows_folder / UNINSTALLER}"'
        expected_values = {
            "DisplayName": PRODUCT,
            "DisplayVersion": self.version,
            "Publisher": PUBLISHER,
            "DisplayIcon": f"{self.windows_program},0",
            "InstallLocation": str(self.windows_folder),
            "UninstallString": quoted_uninstaller,
            "QuietUninstallString": f"{quoted_uninstaller} /S",
        }
        wrong = {name: entry.get(name) for name, value in expected_values.items() if entry.get(name) != value}
        if wrong:
            raise Failure(f"the uninstall entry holds {wrong}, expected {expected_values}")
        # Apps & features shows the size in KiB: at least what the program's files take.
        size_kib = sum(file.stat().st_size for file in self.folder.iterdir()) // 1024
        if not size_kib <= entry.get("EstimatedSize", -1) <= size_kib + len(expected):
            raise Failure(f"EstimatedSize is {entry.get('EstimatedSize')} KiB for {size_kib} KiB of files")
        return entry


def check(options):
    work = options.work
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    with open(work / "wine.log", "wb") as log:
        wine = Wine(options.wine, options.wineserver, work / "prefix", log)
        started = time.monotonic()

        def step(what):
            print(f"{time.monotonic() - started:5.1f} s  {what}", flush=True)

        # A new prefix, made before any display is there, so that Wine's own desktop and clipboard
        # processes never depend on one.
        wine.run("wineboot", "--init")
        step("fresh Wine prefix ready")

        if wine.run(str(options.installer), "/S") != 0:
            raise Failure("the silent install failed")
        installation = Installation(wine, options.program, options.version)
        installation.check_present()
        step("silent install: files, shortcut and uninstall entry in place")

        check_window(wine, installation, work, log)
        step(f"the shortcut starts the installed program, whose window \"{PRODUCT}\" shows")

        if wine.run(str(options.installer), "/S") != 0:
            raise Failure("the second silent install failed")
        installation.check_present()
        step("second silent install: one entry, files in place")

        check_beside_velmora(wine, installation, options.installer, log, step)

        entry = installation.check_present()
        if wine.run(*split_command(entry["QuietUninstallString"])) != 0:
            raise Failure(f"the silent uninstall {entry['QuietUninstallString']} failed")
        check_removed(wine, installation)
        step("silent uninstall: no file, shortcut or key left")

        check_created_folders(wine, options, step)
        check_entry_of_another(wine, options, step)


def split_command(command):
    """Splits a Windows command line of a quoted program and plain arguments."""
    if not command.startswith('"'):
        raise Failure(f"the command {command!r} does not quote its program")
    end = command.index('"', 1)
    return [command[1:end], *command[end + 1:].split()]


def check_window(wine, installation, work, log):
    """Starts the program through its Start-menu shortcut, as the Start menu does, in an X server of
    its own, and waits for its window; the window must belong to the installed program."""
    server, display = start_x_server(log)
    env = dict(wine.env, DISPLAY=display)
    try:
        subprocess.run([wine.loader, "start", "/unix", str(installation.shortcut)], env=env,
                       stdin=subprocess.DEVNULL, stdout=log, stderr=log, timeout=PATIENCE_SECONDS, check=True,
                       preexec_fn=end_with_this_test)
        search = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{PRODUCT}$"],
                                env=env, capture_output=True, timeout=PATIENCE_SECONDS)
        if search.returncode != 0:
            raise Failure(f"no window titled {PRODUCT!r} showed")
        window = search.stdout.split()[0].decode()
        pid = subprocess.run(["xdotool", "getwindowpid", window], env=env, capture_output=True,
                             check=True).stdout.decode().strip()
        # A Windows program's Unix process shows its Windows command line.
        command_line = Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
        if PureWindowsPath(command_line.lower()) != PureWindowsPath(str(installation.windows_program).lower()):
            raise Failure(f"the window belongs to {command_line}, not to {installation.windows_program}")
        subprocess.run(["import", "-window", "root", str(work / "window.png")], env=env, check=True,
                       timeout=PATIENCE_SECONDS)
    finally:
        wine.stop()
        server.terminate()
        server.wait(timeout=PATIENCE_SECONDS)


class Desktop:
    """An X server in which Velmora runs while the installer and the uninstaller run beside it."""

    def __init__(self, wine, log):
        self.wine = wine
        self.server, display = start_x_server(log)
        self.env = dict(wine.env, DISPLAY=display)
        self.starters = []

    def run(self, *arguments):
        return self.wine.run_beside(*arguments, env=self.env)

    def uninstall(self, installation):
        return uninstall_silently(self.wine, installation, self.env)

    def start_velmora(self, installation, elsewhere=False):
        """Starts the installed program and returns its Unix process once it runs: with its window
        shown, or on a desktop of its own, where the installer's FindWindow does not look."""
        if elsewhere:
            command = ["explorer", "/desktop=Elsewhere,640x480", str(installation.windows_program)]
        else:
            command = ["start", "/unix", str(installation.folder / installation.program.name)]
        self.starters.append(subprocess.Popen([self.wine.loader, *command], env=self.env, stdin=subprocess.DEVNULL,
                                              stdout=self.wine.log, stderr=self.wine.log,
                                              preexec_fn=end_with_this_test))
        if not elsewhere:
            search = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{PRODUCT}$"],
                                    env=self.env, capture_output=True, timeout=PATIENCE_SECONDS)
            if search.returncode != 0:
                raise Failure(f"no window titled {PRODUCT!r} showed")
        deadline = time.monotonic() + PATIENCE_SECONDS
        while (pid := process_of(installation.windows_program)) is None:
            if time.monotonic() > deadline:
                raise Failure(f"{installation.windows_program} did not start")
            time.sleep(0.1)
        return pid

    def settle(self):
        """Ends every program in the prefix and waits until the server has written the registry."""
        self.wine.stop()
        for starter in self.starters:
            starter.wait(timeout=PATIENCE_SECONDS)
        self.starters.clear()

    def close(self):
        self.settle()
        self.server.terminate()
        self.server.wait(timeout=PATIENCE_SECONDS)


def uninstall_silently(wine, installation, env=None):
    """Runs the uninstaller silently as it runs itself, from a copy elsewhere with the install folder
    after _?=, and returns its exit code: uninstall.exe /S hands over to such a copy and returns at once."""
    copy = wine.prefix / "drive_c/uninstaller-copy" / UNINSTALLER
    copy.parent.mkdir()
    try:
        shutil.copyfile(installation.folder / UNINSTALLER, copy)
        return wine.run_beside(str(copy), "/S", f"_?={installation.windows_folder}", env=env)
    finally:
        shutil.rmtree(copy.parent)


def process_of(windows_program):
    """The Unix process that runs a Windows program, which shows its Windows command line, or None."""
    for process in Path("/proc").iterdir():
        try:
            command_line = (process / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
            state = (process / "stat").read_text().rsplit(")", 1)[1].split()[0]
        except (OSError, IndexError):
            continue
        if state != "Z" and PureWindowsPath(command_line.lower()) == PureWindowsPath(str(windows_program).lower()):
            return int(process.name)
    return None


def check_beside_velmora(wine, installation, installer, log, step):
    """The installer and the uninstaller with Velmora running: each ends it and completes, or gives
    up and changes nothing; never does one report success while Velmora's file stays in use."""
    desktop = Desktop(wine, log)
    try:
        # A Velmora that answers: closed, or, should it take longer to end than the installer waits,
        # left running with nothing changed.
        attempts = (("silent install", lambda: desktop.run(str(installer), "/S")),
                    ("silent uninstall", lambda: desktop.uninstall(installation)))
        for what, attempt in attempts:
            installation.make_different()
            before = installation.snapshot()
            pid = desktop.start_velmora(installation)
            status = attempt()
            still_running = process_of(installation.windows_program) == pid
            desktop.settle()
            if status == 0:
                if still_running:
                    raise Failure(f"the {what} reported success while Velmora still ran")
                if what == "silent uninstall":
                    check_removed(wine, installation)
                    if wine.run(str(installer), "/S") != 0:
                        raise Failure("the silent install after the uninstall failed")
                installation.check_present()
                step(f"{what} beside a running Velmora: closed it and completed")
            elif status == EXIT_VELMORA_RUNNING:
                installation.check_unchanged(before, f"the {what} that gave up on a running Velmora")
                step(f"{what} beside a running Velmora: it did not end in time; exit code {status}, nothing changed")
            else:
                left = sorted(installation.snapshot()["files"])
                raise Failure(f"the {what} beside a running Velmora ended with exit code {status}; Velmora "
                              f"{'still ran' if still_running else 'had ended'}, and {left} were installed")

        # A Velmora that does not answer, and one whose window the installer cannot see.
        cases = (("a stopped Velmora", False, EXIT_VELMORA_RUNNING),
                 ("a Velmora on another desktop", True, EXIT_FILES_FAILED))
        for what, elsewhere, expected in cases:
            installation.make_different()
            before = installation.snapshot()
            pid = desktop.start_velmora(installation, elsewhere)
            if not elsewhere:
                os.kill(pid, signal.SIGSTOP)
            statuses = [desktop.run(str(installer), "/S"), desktop.uninstall(installation)]
            closed_later = False
            if not elsewhere:
                os.kill(pid, signal.SIGCONT)
                closed_later = ends_within(pid, LEFT_ALONE_SECONDS)
            desktop.settle()
            if statuses != [expected, expected]:
                raise Failure(f"beside {what}, the silent install and uninstall ended with exit codes {statuses}, "
                              f"not {expected}")
            if closed_later:
                raise Failure(f"{what} closed as soon as it ran again, though setup had given up on it")
            installation.check_unchanged(before, f"the silent install or uninstall beside {what}")
            step(f"silent install and uninstall beside {what}: exit code {expected}, nothing changed"
                 f"{'; it runs on when resumed' if not elsewhere else ''}")

        if wine.run(str(installer), "/S") != 0:
            raise Failure("the silent install after Velmora ended failed")
        installation.check_present()
    finally:
        desktop.close()


def ends_within(pid, seconds):
    """Whether the process ends within `seconds`, waited for as an event."""
    try:
        handle = os.pidfd_open(pid)
    except ProcessLookupError:
        return True
    try:
        ended, _, _ = select.select([handle], [], [], seconds)
        return bool(ended)
    finally:
        os.close(handle)


def check_created_folders(wine, options, step):
    """An install into folders that /D= names and that did not exist: the uninstall removes each of
    them that is empty, and no folder that was there before."""
    home = PureWindowsPath("C:/users", wine.profile().name)
    existing = home / "Tools"
    wine.unix_path(existing).mkdir()
    folder = existing / "new" / "deeper" / PRODUCT
    # What the user left in a folder the install made keeps that folder, and those above it.
    cases = ((None, existing), (existing / "new", existing / "new"))
    for user_folder, first_kept in cases:
        if wine.run(str(options.installer), "/S", f"/D={folder}") != 0:
            raise Failure(f"the silent install into {folder} failed")
        installation = Installation(wine, options.program, options.version, folder)
        installation.check_present()
        if user_folder:
            (wine.unix_path(user_folder) / "notes.txt").write_text("the user's")
        status = uninstall_silently(wine, installation)
        wine.wait()
        if status != 0:
            raise Failure(f"the silent uninstall from {folder} ended with exit code {status}")
        check_removed(wine, installation)
        made = [path for path in folder.parents if len(path.parts) > len(first_kept.parts)]
        left = [str(path) for path in made if wine.unix_path(path).exists()]
        if left or not wine.unix_path(first_kept).is_dir():
            raise Failure(f"after the uninstall from {folder}, {left or first_kept} "
                          f"{'stayed' if left else 'is gone'}")
        if user_folder:
            shutil.rmtree(wine.unix_path(user_folder))
        step(f"install into {folder} and uninstall: the folders it made are gone "
             f"up to {first_kept}, which stays{' with what the user put there' if user_folder else ''}")


def check_entry_of_another(wine, options, step):
    """The Apps entry, and the shortcut written with it, name the last install. An uninstaller removes
    its own folder whatever the entry says, but the entry and the shortcut only while the entry names
    its folder; with no entry it completes as well."""
    home = Installation(wine, options.program, options.version)
    other_parent = PureWindowsPath("C:/Other")
    other = Installation(wine, options.program, options.version, other_parent / PRODUCT)

    def delete_entry():
        if wine.run("reg", "delete", f"HKCU\\{UNINSTALL_KEY}\\{PRODUCT}", "/f") != 0:
            raise Failure("the Apps entry could not be deleted")

    # What: the installs in order, what happens before the uninstalls, and the uninstalls in order.
    cases = (("the first of two installs, then the second", (home, other), None, (home, other)),
             ("the second of two installs, then the first", (home, other), None, (other, home)),
             ("an install whose Apps entry was deleted", (home,), delete_entry, (home,)))
    for what, installs, prepare, uninstalls in cases:
        for installation in installs:
            folder = [] if installation is home else [f"/D={installation.windows_folder}"]
            if wine.run(str(options.installer), "/S", *folder) != 0:
                raise Failure(f"the silent install into {installation.windows_folder} failed")
        if prepare:
            prepare()
        for index, installation in enumerate(uninstalls):
            remaining = uninstalls[index + 1:]
            before = {stays: stays.snapshot() for stays in remaining}
            status = uninstall_silently(wine, installation)
            wine.wait()
            if status != 0:
                raise Failure(f"{what}: the uninstall from {installation.windows_folder} ended with exit code {status}")
            if installation.folder.exists():
                raise Failure(f"{what}: the uninstall left its folder {installation.windows_folder}")
            for stays in remaining:
                entry = before[stays]["uninstall entry"].get(PRODUCT, {})
                owned = entry.get("InstallLocation") == str(stays.windows_folder)
                kept = ("files", "shortcut", "uninstall entry") if owned else ("files",)
                after = stays.snapshot()
                changed = [part for part in kept if after[part] != before[stays][part]]
                if changed:
                    raise Failure(f"{what}: the uninstall from {installation.windows_folder} changed the "
                                  f"{', '.join(changed)} of the install in {stays.windows_folder}")
        check_removed(wine, uninstalls[-1])
        if wine.unix_path(other_parent).exists():
            raise Failure(f"{what}: {other_parent}, made by the install, stayed")
        step(f"{what}: each uninstall ends with exit code 0, removes its own folder and leaves another "
             "install's files, entry and shortcut")


def check_removed(wine, installation):
    left = [str(path) for path in (installation.folder, installation.shortcut) if path.exists()]
    left += [str(path) for path in (wine.prefix / "drive_c").rglob("*") if PRODUCT.lower() in path.name.lower()]
    if left:
        raise Failure(f"the uninstall left {sorted(set(left))}")
    registry = wine.user_registry()
    keys = [key for key in registry if PRODUCT.lower() in key.lower()]
    keys += [key for key, values in registry.items()
             if any(PRODUCT.lower() in str(value).lower() for value in values.values())]
    if keys:
        raise Failure(f"the uninstall left the registry keys {sorted(set(keys))}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--installer", type=Path, required=True)
    parser.add_argument("--program", type=Path, required=True, help="the built program the installer carries")
    parser.add_argument("--version", required=True, help="the version the uninstall entry must show")
    parser.add_argument("--wine", required=True, help="Wine's 64-bit loader")
    parser.add_argument("--wineserver", required=True)
    parser.add_argument("--work", type=Path, required=True, help="for the prefix, the log and the screenshot")
    options = parser.parse_args()
    options.installer = options.installer.resolve()
    options.work = options.work.resolve()
    try:
        check(options)
    except (Failure, subprocess.SubprocessError) as failure:
        log = (options.work / "wine.log").read_text(errors="replace")
        print(f"FAIL: {failure}\nWine said:\n{log}", file=sys.stderr)
        return 1
    print(f"Screenshot of the started program: {options.work / 'window.png'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
