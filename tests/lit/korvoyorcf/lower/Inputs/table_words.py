#!/usr/bin/env python3
"""Prints the virtual tables, VTTs, construction tables and type information
objects of an object, one line each: the symbol, its entry count, then each 4-byte entry as a
relocation (symbol+addend) or a signed number. Works on the ELF32 objects
of powerpc-linux-gnu-g++ and the ELF64 ones of korvoyorcf alike, so the
two can be diffed.

  table_words.py OBJECT [--sizes-only PREFIX]... [SYMBOL...]
--sizes-only PREFIX: for symbols starting with PREFIX print only the count.
SYMBOL...: only these tables (default: all).
"""
import re
import subprocess
import sys


def run(*args):
    return subprocess.run(args, capture_output=True, text=True, check=True).stdout


def main():
    obj = sys.argv[1]
    args = sys.argv[2:]
    sizes_only = [args[i + 1] for i, a in enumerate(args) if a == "--sizes-only"]
    wanted = [a for i, a in enumerate(args) if a != "--sizes-only" and (i == 0 or args[i - 1] != "--sizes-only")]
    sections = {}
    for line in run("powerpc64-linux-gnu-readelf", "-SW", obj).splitlines():
        m = re.match(r"\s*\[\s*(\d+)\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)", line)
        if m:
            sections[m.group(1)] = (m.group(2), int(m.group(4), 16))
    data = open(obj, "rb").read()
    relocs = {}
    current = None
    for line in run("powerpc64-linux-gnu-readelf", "-rW", obj).splitlines():
        m = re.match(r"Relocation section '\.rela(\S+)'", line)
        if m:
            current = m.group(1)
            continue
        f = line.split()
        if current and len(f) >= 5 and re.match(r"^[0-9a-f]+$", f[0]) and f[-2] == "+":
            relocs[(current, int(f[0], 16))] = "%s+%d" % (f[-3], int(f[-1], 16))
    symbols = []
    for line in run("powerpc64-linux-gnu-readelf", "-sW", obj).splitlines():
        f = line.split()
        if len(f) >= 8 and f[3] == "OBJECT" and re.match(r"_ZT[VTCI]", f[7]) and f[6] in sections:
            symbols.append((f[7], int(f[1], 16), int(f[2]), sections[f[6]]))
    for name, value, size, (sec, offset) in sorted(symbols):
        if wanted and name not in wanted:
            continue
        if any(name.startswith(p) for p in sizes_only):
            print(name, size // 4)
            continue
        words = []
        for at in range(value, value + size, 4):
            r = relocs.get((sec, at))
            words.append(r if r else str(int.from_bytes(data[offset + at:offset + at + 4], "big", signed=True)))
        print(name, size // 4, " ".join(words))


main()
