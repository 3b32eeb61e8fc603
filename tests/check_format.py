#!/usr/bin/env python3
"""Checks that every C++ and JavaScript source is laid out as clang-format lays it out with the
tree's .clang-format, and names each file that is not, with the command that formats it.

usage: check_format.py CLANG_FORMAT SOURCE_DIR

A template (a name ending in .in) is checked with its @NAME@ placeholders as plain names, which is
what they stand for where the build fills them in, so that it reads as the language it becomes."""
import re
import subprocess
import sys
from pathlib import Path

SUFFIXES = (".cpp", ".h", ".js", ".mjs", ".h.in", ".js.in")
PLACEHOLDER = re.compile(r"@([A-Za-z_][A-Za-z0-9_]*)@")


def sources(root):
    """The tracked sources where the tree is a git checkout, else every source below it."""
    try:
        listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z"], capture_output=True, check=True).stdout
        files = [root / name for name in listed.decode().split("\0") if name]
    except (OSError, subprocess.CalledProcessError):
        files = [path for path in root.rglob("*") if "build" not in path.relative_to(root).parts]
    return sorted(path for path in files if path.is_file() and path.name.endswith(SUFFIXES))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    clang_format, root = sys.argv[1], Path(sys.argv[2]).resolve()
    style = f"--style=file:{root / '.clang-format'}"
    files = sources(root)
    templates = [path for path in files if path.name.endswith(".in")]
    # The plain sources in one run, which names each file it would change.
    checked = subprocess.run([clang_format, style, "--dry-run", *(str(path) for path in files if path not in templates)],
                             capture_output=True, text=True, check=True)
    unformatted = {Path(line.split(":", 1)[0]).resolve() for line in checked.stderr.splitlines() if ": warning:" in line}
    for path in templates:
        text = PLACEHOLDER.sub(r"\1", path.read_text(encoding="utf-8"))
        formatted = subprocess.run([clang_format, style, f"--assume-filename={path.name[:-len('.in')]}"],
                                   input=text, capture_output=True, text=True, check=True).stdout
        if formatted != text:
            unformatted.add(path)
    for path in sorted(unformatted):
        how = "with its @NAME@ placeholders as names" if path.name.endswith(".in") else f"{clang_format} -i {path.relative_to(root)}"
        print(f"{path.relative_to(root)} is not formatted: format it {how}")
    print(f"{len(unformatted)} of {len(files)} sources not formatted")
    sys.exit(1 if unformatted else 0)


if __name__ == "__main__":
    main()
