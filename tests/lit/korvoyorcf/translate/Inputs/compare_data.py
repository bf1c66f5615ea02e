#!/usr/bin/env python3
"""Compares the data objects of two relocatable objects symbol by symbol.

Usage: compare_data.py OURS REFERENCE

Every data object (symbol of type object) of the reference must be in ours
with the same size and bytes.  A word covered by a relocation is compared
by what it points at: a named object by name and addend, an unnamed string
(a local label or a section plus offset) by the string's bytes.  Common and
zero-filled objects compare by size (common objects without their
alignment).  Prints one line per object and
"mismatch ..." lines; the exit status is 1 when anything differs.
"""
import re
import subprocess
import sys

OBJDUMP = "powerpc64-linux-gnu-objdump"


def run(*args):
    return subprocess.run([OBJDUMP, *args], check=True, capture_output=True, text=True).stdout


class Obj:
    def __init__(self, path):
        self.syms = {}      # name -> (section, value, size, is_object)
        for line in run("-t", path).splitlines():
            m = re.match(r"^([0-9a-f]+) (.{7}) (\S+)\s+([0-9a-f]+) (?:\S+ )?\s*(\S+)$", line)
            if not m:
                continue
            value, flags, section, size, name = m.groups()
            if section == "*COM*":
                # A common object shows its size where others show their
                # address, and its alignment where they show their size;
                # the alignment is not compared (ours is the natural one of
                # the size, at most 8).
                value, size = "0", value
            self.syms[name] = (section, int(value, 16), int(size, 16), "O" in flags)
        self.contents = {}  # section -> bytearray
        section = None
        for line in run("-s", path).splitlines():
            m = re.match(r"^Contents of section (\S+):", line)
            if m:
                section = m.group(1)
                self.contents[section] = bytearray()
                continue
            m = re.match(r"^ ([0-9a-f]+) ((?:[0-9a-f]{2,8} ?){1,4})", line)
            if m and section:
                offset = int(m.group(1), 16)
                data = bytes.fromhex(m.group(2).replace(" ", ""))
                buf = self.contents[section]
                if len(buf) < offset:
                    buf.extend(b"\0" * (offset - len(buf)))
                buf[offset:offset + len(data)] = data
        self.relocs = {}    # (section, offset) -> (target, addend)
        section = None
        for line in run("-r", path).splitlines():
            m = re.match(r"^RELOCATION RECORDS FOR \[(\S+)\]:", line)
            if m:
                section = m.group(1)
                continue
            m = re.match(r"^([0-9a-f]+) (\S+)\s+(\S+?)(?:([+-])0x([0-9a-f]+))?$", line)
            if m and section:
                offset, _, target, sign, addend = m.groups()
                a = int(addend, 16) if addend else 0
                self.relocs[(section, int(offset, 16))] = (target, -a if sign == "-" else a)

    def target(self, name, addend):
        """What a relocated word points at."""
        sym = self.syms.get(name)
        if sym and sym[3]:
            return ("object", name, addend)
        section, base = (sym[0], sym[1]) if sym else (name, 0)
        if sym and sym[0] == "*UND*":
            return ("object", name, addend)
        start = base + addend
        for other, (osec, ovalue, osize, is_object) in self.syms.items():
            if is_object and osec == section and ovalue <= start < ovalue + osize:
                return ("object", other, start - ovalue)
        data = self.contents.get(section, b"")
        end = data.find(b"\0", start)
        return ("string", bytes(data[start:end if end >= 0 else len(data)]))

    def image(self, name):
        section, value, size, _ = self.syms[name]
        if section in ("*COM*", ".bss", ".sbss", ".tbss") or section not in self.contents:
            return size, [("zero",)] * size
        data = self.contents[section]
        out = []
        i = 0
        while i < size:
            r = self.relocs.get((section, value + i))
            if r:
                out.append(("reloc",) + self.target(*r))
                out.extend([("covered",)] * 3)
                i += 4
                continue
            byte = data[value + i] if value + i < len(data) else 0
            out.append(("zero",) if byte == 0 else ("byte", byte))
            i += 1
        return size, out


def main():
    ours, ref = Obj(sys.argv[1]), Obj(sys.argv[2])
    bad = 0
    for name, (section, _, size, is_object) in sorted(ref.syms.items()):
        if not is_object or size == 0:
            continue
        if name not in ours.syms:
            print(f"mismatch {name}: missing")
            bad += 1
            continue
        a, b = ours.image(name), ref.image(name)
        if a != b:
            first = next((i for i, (x, y) in enumerate(zip(a[1], b[1])) if x != y), None)
            print(f"mismatch {name}: size {a[0]}/{b[0]}, first difference at byte {first}: "
                  f"{a[1][first] if first is not None else ''} vs {b[1][first] if first is not None else ''}")
            bad += 1
        else:
            print(f"same {name} {size}")
    sys.exit(1 if bad else 0)


main()
