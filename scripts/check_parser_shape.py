#!/usr/bin/env python3
"""Fails when an indicator parser sees the transport record.

A parser is a function of the bytes received, the time passed in and its own
state (drivers/uIndProtocol.h); the driver machine owns the transport record
(TTransmission) and applies what a parser returns. Every source of drivers/
must therefore neither name TTransmission nor reach a transport header through
its includes, followed transitively by file name, except the machine's own
files and the families still written in the older shape (listed below; a
family leaves the list when it moves, and a listed file that no longer needs
the transport fails too, so the list never lies).

Usage: check_parser_shape.py <repository root>
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
TRANSPORT_HEADERS = {"Transmission.h", "SerialTransmission.h", "TcpIpTransmission.h", "indDriverBase.h"}
NAME = re.compile(r"\bTTransmission\b")

# The machine and the registry run both shapes; uIndParse.cpp holds the
# helpers of the older shape.
MACHINE = {"indDriverBase.h", "indDriverBase.cpp", "indRegistry.h", "indRegistry.cpp", "uIndParse.cpp"}

# Families whose parsers still read and write the transport record.
OLDER_SHAPE = {"indBrenvoOlrikvan", "indDiniArgeo"}

HEADER_FOLDERS = ("drivers", "scales", "core", "db")


def header_index(root):
    index = {}
    for folder in HEADER_FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(".h"):
                    index.setdefault(name, os.path.join(dirpath, name))
    return index


def reaches_transport(path, index, seen):
    """The chain of includes from path to a transport header, or None."""
    with open(path, encoding="utf-8", errors="replace") as source:
        text = source.read()
    for name in INCLUDE.findall(text):
        base = os.path.basename(name)
        if base in TRANSPORT_HEADERS:
            return [base]
        header = index.get(base)
        if header is None or header in seen:
            continue
        seen.add(header)
        chain = reaches_transport(header, index, seen)
        if chain:
            return [base] + chain
    return None


def main(root):
    drivers = os.path.join(root, "drivers")
    index = header_index(root)
    faults = []
    for name in sorted(os.listdir(drivers)):
        path = os.path.join(drivers, name)
        if not name.endswith((".h", ".cpp")) or not os.path.isfile(path) or name in MACHINE:
            continue
        with open(path, encoding="utf-8", errors="replace") as source:
            names = bool(NAME.search(source.read()))
        chain = reaches_transport(path, index, set())
        older = os.path.splitext(name)[0] in OLDER_SHAPE
        if older and not names and not chain:
            faults.append(f"drivers/{name}: listed as older shape but no longer sees the transport; "
                          "take it off the list")
        elif not older and names:
            faults.append(f"drivers/{name}: a parser names TTransmission")
        elif not older and chain:
            faults.append(f"drivers/{name}: a parser reaches the transport: {' -> '.join(chain)}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")))
