#!/usr/bin/env python3
"""Fails on an #include in app/ (tests aside) from a room into a room above it.

The rooms and their order come from tools/layers.txt; a file's room is the
first folder of its path under app/. Prints each offending file and line.
"""
import os
import re
import sys

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
app = os.path.join(top, "app")
order = []
for line in open(os.path.join(top, "tools", "layers.txt"), encoding="utf-8"):
    line = line.split("#", 1)[0].strip()
    if line:
        order.append(line.split()[0])
rank = {room: i for i, room in enumerate(order)}
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
bad = []
for folder, dirs, files in os.walk(app):
    rel = os.path.relpath(folder, app)
    parts = rel.split(os.sep)
    if rel == "." or "tests" in parts or parts[0] == "fuzz":
        dirs[:] = [d for d in dirs if d not in ("tests",)]
        if rel == ".":
            continue
        if parts[0] == "fuzz" or "tests" in parts:
            continue
    room = parts[0]
    for name in files:
        if not name.endswith((".cpp", ".h")):
            continue
        path = os.path.join(folder, name)
        if room not in rank:
            bad.append(f"app/{rel}/{name}: folder '{room}' is no room of tools/layers.txt")
            break
        with open(path, encoding="latin-1") as f:
            for n, text in enumerate(f, 1):
                m = include.match(text)
                if not m:
                    continue
                target = m.group(1).split("/")[0]
                if target in rank and rank[target] > rank[room]:
                    bad.append(f"app/{rel}/{name}:{n}: room '{room}' includes '{m.group(1)}' of room '{target}' above it")
for b in bad:
    print(b)
if bad:
    print(f"{len(bad)} include(s) against the layers of tools/layers.txt", file=sys.stderr)
    sys.exit(1)
print(f"layers: {len(order)} rooms, no include upwards")
