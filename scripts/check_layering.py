#!/usr/bin/env python3
"""Fails when a source of an area folder includes a header of an area it does not build on.

The map (written by CMake, vagomir_check_layers) holds one line per area folder:
the folder, a tab, and the folders of the areas it links, directly or not,
separated by "|". Includes are by file name; a name is looked up in the own
folder first, then in every area folder.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
SOURCE_ENDINGS = (".h", ".cpp")


def area_files(folder, area_folders):
    """The sources of folder, without the sub-folders that are areas of their own."""
    for root, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if os.path.join(root, d) not in area_folders]
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(root, name)


def main(map_path):
    allowed = {}
    with open(map_path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line:
                continue
            folder, _, below = line.partition("\t")
            allowed[folder] = [f for f in below.split("|") if f]
    area_folders = set(allowed)
    owner = {}  # header file name -> the area folders holding it
    files_of = {}
    for folder in area_folders:
        files_of[folder] = list(area_files(folder, area_folders))
        for path in files_of[folder]:
            if path.endswith(".h"):
                owner.setdefault(os.path.basename(path), set()).add(folder)

    faults = []
    for folder in sorted(area_folders):
        own_headers = {os.path.basename(p) for p in files_of[folder]}
        for path in sorted(files_of[folder]):
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
            for match in INCLUDE.finditer(text):
                name = os.path.basename(match.group(1))
                if name in own_headers or name not in owner:
                    continue
                if owner[name] & set(allowed[folder]):
                    continue
                line = text.count("\n", 0, match.start()) + 1
                above = ", ".join(sorted(os.path.basename(f) for f in owner[name]))
                faults.append(f"{path}:{line}: includes {name} from {above}/, which "
                              f"{os.path.basename(folder)}/ does not build on")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layering (ARCHITECTURE.md, Layout)")
        return 1
    print(f"Layering holds for {len(area_folders)} area folders.")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: check_layering.py <layering.tsv>")
    sys.exit(main(sys.argv[1]))
