#!/usr/bin/env python3
"""Writes the compile commands that clang-tidy reads: our own sources from the default build's.

The window tests' precompiled headers are GCC's, which clang cannot read, so their commands go without
them, as each test includes those headers itself. The sources of each of the program's libraries are
checked as one unit, as the program preset compiles them: parsing Qt's headers once per library rather
than once per source is most of clang-tidy's time. Usage: tidy_units.py BUILD_COMMANDS TIDY_FOLDER
"""

import json
import re
import sys
from collections import defaultdict
from pathlib import Path

# Our own sources; the generated ones sit one folder deeper, under build/.
OWN_SOURCE = re.compile(r"/(conversion|ui/[a-z0-9]+|app|tests|tests/[a-z0-9]+)/[^/]*\.cpp$")
PROGRAM_SOURCE = re.compile(r"/(conversion|ui/[a-z0-9]+|app)/[^/]*\.cpp$")
OBJECT_AND_SOURCE = re.compile(r" -o (\S+) -c (\S+)$")


def main(build_commands, tidy_folder):
    tidy_folder = Path(tidy_folder)
    units_folder = tidy_folder / "units"
    units_folder.mkdir(parents=True, exist_ok=True)
    kept, units = [], defaultdict(list)
    for entry in json.loads(Path(build_commands).read_text()):
        if not OWN_SOURCE.search(entry["file"]):
            continue
        entry["command"] = re.sub(r" -Winvalid-pch| -include \S+/cmake_pch\.hxx", "", entry["command"])
        if PROGRAM_SOURCE.search(entry["file"]):
            # One unit per library and set of flags: the object's folder names the library.
            object_file = OBJECT_AND_SOURCE.search(entry["command"]).group(1)
            flags = OBJECT_AND_SOURCE.sub("", entry["command"])
            units[(Path(object_file).parent.name, flags)].append(entry)
        else:
            kept.append(entry)
    for number, ((library, flags), entries) in enumerate(sorted(units.items())):
        unit = units_folder / f"{number}-{library.removesuffix('.dir')}.cpp"
        unit.write_text("".join(f'#include "{entry["file"]}" // NOLINT(bugprone-suspicious-include)\n'
                                for entry in sorted(entries, key=lambda entry: entry["file"])))
        kept.append({"directory": entries[0]["directory"], "file": str(unit),
                     "command": f"{flags} -o {unit.with_suffix('.o')} -c {unit}"})
    (tidy_folder / "compile_commands.json").write_text(json.dumps(kept, indent=1))


if __name__ == "__main__":
    main(*sys.argv[1:])
