#!/usr/bin/env python3
"""The Windows zip and SHA256SUMS as cpack leaves them in the build folder.

The zip holds exactly the program, its licence and its read-me, in that order and dated by the
commit; its program is the built one, byte for byte; SHA256SUMS lists the zip and the installer
with their right sums.
"""

import argparse
import calendar
import hashlib
import os
import subprocess
import sys
import time
import zipfile
from pathlib import Path

EXPECTED_ENTRIES = ["velmora.exe", "LICENSE.txt", "README.txt"]


class Failure(Exception):
    pass


def source_date_epoch(source_dir):
    """The time the packages are dated by: the caller's SOURCE_DATE_EPOCH, else the commit's; None
    for sources without git."""
    if "SOURCE_DATE_EPOCH" in os.environ:
        return int(os.environ["SOURCE_DATE_EPOCH"])
    if not (source_dir / ".git").exists():
        return None
    return int(subprocess.run(["git", "-C", str(source_dir), "log", "-1", "--format=%ct"],
                              capture_output=True, check=True, text=True).stdout)


def check_zip(zip_path, program, license_path, version, epoch):
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        if names != EXPECTED_ENTRIES:
            raise Failure(f"{zip_path.name} holds {names}, not {EXPECTED_ENTRIES}")
        if archive.read("velmora.exe") != program.read_bytes():
            raise Failure(f"the zip's velmora.exe differs from the built {program}")

        # Text files with Windows line ends, so that every editor on Windows shows their lines.
        license_text = archive.read("LICENSE.txt")
        if license_text != license_path.read_bytes().replace(b"\n", b"\r\n"):
            raise Failure("LICENSE.txt is not LICENSE with Windows line ends")
        readme = archive.read("README.txt").decode("utf-8")
        if readme.replace("\r\n", "").count("\n") or f"Version {version}" not in readme or "velmora.exe" not in readme:
            raise Failure(f"README.txt lacks Windows line ends, the version or the program's name:\n{readme}")

        if epoch is not None:
            # Zip times have no time zone and a 2 s step; ours are UTC.
            for entry in archive.infolist():
                if abs(calendar.timegm(entry.date_time) - epoch) > 2:
                    raise Failure(f"{entry.filename} is dated {entry.date_time} UTC, not by the commit "
                                  f"{time.gmtime(epoch)[:6]}")


def check_sums(folder, zip_path, installer):
    sums_path = folder / "SHA256SUMS"
    listed = {}
    for line in sums_path.read_text().splitlines():
        digest, name = line.split("  ", 1)
        listed[name] = digest
    expected = {path.name: hashlib.sha256(path.read_bytes()).hexdigest() for path in (installer, zip_path)}
    if listed != expected:
        raise Failure(f"SHA256SUMS lists {listed}, but the files' sums are {expected}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--packages", type=Path, required=True, help="the folder cpack writes to")
    parser.add_argument("--name", required=True, help="the packages' name, e.g. velmora-1.0.0.7-win64")
    parser.add_argument("--program", type=Path, required=True, help="the built velmora.exe")
    parser.add_argument("--source-dir", type=Path, required=True)
    parser.add_argument("--version", required=True)
    options = parser.parse_args()
    zip_path = options.packages / f"{options.name}.zip"
    installer = options.packages / f"{options.name}-setup.exe"
    try:
        check_zip(zip_path, options.program, options.source_dir / "LICENSE", options.version,
                  source_date_epoch(options.source_dir))
        check_sums(options.packages, zip_path, installer)
    except (Failure, OSError, zipfile.BadZipFile) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print(f"{zip_path.name} holds {', '.join(EXPECTED_ENTRIES)}; SHA256SUMS matches")
    return 0


if __name__ == "__main__":
    sys.exit(main())
