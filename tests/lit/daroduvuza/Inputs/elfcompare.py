#!/usr/bin/env python3
"""Assembles one source with daroduvuza and with GNU as and compares the two
objects as powerpc64-linux-gnu-readelf shows them: section contents, symbols
(name, binding, type, size, section, value) and relocations (offset, type,
target, addend).

Differences that daroduvuza has by design are normalised here, each named:
  ADDEND-IN-FIELD  daroduvuza writes the addend of a relocation into the
                   relocated field as well; GNU as leaves it zero. The bytes
                   of a relocated field are compared against the addend.
  SECTION-PADDING  daroduvuza pads a section's size to its alignment (zero
                   bytes, or no-operation words in code); .text, .data and
                   .bss start with alignment 4.
  LOCAL-CONSTANTS  a local absolute symbol (.set, =) is left out of the
                   symbol table unless --keep-constants is given.
  COMMON-ALIGN     .comm without an alignment has st_value 0 (GNU as picks
                   one from the size).
  COMMENT-SECTION  .ident strings go into .comment without the leading zero
                   byte and without the merge flags.
  UNFLAGGED-SECTION a new section named without attributes is allocated and
                   writable (GNU as gives it no flags).
  GROUP-RELA       the relocation sections of group members are not
                   members of the group themselves.
  TOC-NAME         ".TOC.@tocbase" leaves ".TOC." as an undefined name in
                   the symbol table (the linker defines it).
  LOCAL-RELOC      a relocation may name a local label or its section
                   symbol with the offset in the addend; both are compared
                   as section + offset.
Options:
  --ours PATH --gnu PATH --readelf PATH  the tools
  --ours-flag F, --gnu-flag F  an option for one of the assemblers
  --allow NAME  a difference class this test relies on (for documentation;
                every class above is always normalised)
"""
import re
import subprocess
import sys
import tempfile
import os


def run(cmd):
    p = subprocess.run(cmd, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


class Obj:
    def __init__(self, readelf, path):
        self.path = path
        rc, out, err = run([readelf, "-W", "-h", "-S", "-s", "-r", path])
        if rc != 0 or err.strip():
            raise SystemExit("readelf complained about %s:\n%s%s" % (path, err, out))
        self.sections = {}   # name -> dict
        self.by_index = {}
        self.symbols = []
        self.relocs = {}     # section name -> list
        cur_rel = None
        mode = None
        for line in out.splitlines():
            if line.startswith("Section Headers:"):
                mode = "S"
                continue
            if line.startswith("Symbol table"):
                mode = "s"
                continue
            m = re.match(r"^Relocation section '([^']+)'", line)
            if m:
                mode = "r"
                cur_rel = m.group(1)
                self.relocs[cur_rel] = []
                continue
            if mode == "S":
                m = re.match(r"^\s*\[\s*(\d+)\]\s+(\S*)\s+(.+?)\s+([0-9a-f]{16})\s+([0-9a-f]+)\s+"
                             r"([0-9a-f]+)\s+([0-9a-f]+)\s+([A-Za-z]*)\s+(\d+)\s+(\d+)\s+(\d+)\s*$", line)
                if m:
                    sec = dict(index=int(m.group(1)), name=m.group(2), type=m.group(3).strip(),
                               offset=int(m.group(5), 16), size=int(m.group(6), 16),
                               flags=m.group(8), align=int(m.group(11)))
                    self.by_index[sec["index"]] = sec
                    if sec["name"]:
                        self.sections[sec["name"]] = sec
            elif mode == "s":
                m = re.match(r"^\s*(\d+):\s+([0-9a-f]+)\s+(\d+)\s+(\S+)\s+(\S+)\s+(\S+)\s+(\S+)\s*(.*)$", line)
                if m:
                    self.symbols.append(dict(num=int(m.group(1)), value=int(m.group(2), 16),
                                             size=int(m.group(3)), type=m.group(4), bind=m.group(5),
                                             ndx=m.group(7), name=m.group(8)))
            elif mode == "r":
                m = re.match(r"^([0-9a-f]{16})\s+([0-9a-f]{16})\s+(\S+)\s+(?:([0-9a-f]{16})\s+(.*?)\s*([+-])\s*([0-9a-f]+)|\s*([0-9a-f]+))\s*$", line)
                if m:
                    if m.group(4) is not None:
                        addend = int(m.group(7), 16) * (-1 if m.group(6) == "-" else 1)
                        r = dict(offset=int(m.group(1), 16), info=int(m.group(2), 16), type=m.group(3),
                                 symvalue=int(m.group(4), 16), symname=m.group(5), addend=addend)
                    else:
                        r = dict(offset=int(m.group(1), 16), info=int(m.group(2), 16), type=m.group(3),
                                 symvalue=0, symname="", addend=int(m.group(8), 16))
                    r["symindex"] = r["info"] >> 32
                    self.relocs[cur_rel].append(r)
        self.readelf = readelf

    def groups(self):
        """{signature: (comdat, [member names])} from readelf -g."""
        rc, out, err = run([self.readelf, "-W", "-g", self.path])
        result = {}
        cur = None
        for line in out.splitlines():
            m = re.match(r"^(COMDAT )?group section \[\s*\d+\] `[^']*' \[([^\]]*)\]", line)
            if m:
                cur = m.group(2)
                result[cur] = (bool(m.group(1)), [])
                continue
            m = re.match(r"^\s+\[\s*\d+\]\s+(\S+)\s*$", line)
            if m and cur is not None and not m.group(1).startswith(".rela"):
                # GROUP-RELA: GNU as also lists the relocation sections of
                # the members; daroduvuza lists the members only.
                result[cur][1].append(m.group(1))
        return result

    def contents(self, name):
        sec = self.sections[name]
        if sec["type"] == "NOBITS" or sec["size"] == 0:
            return bytes(sec["size"]) if sec["type"] == "NOBITS" else b""
        rc, out, err = run([self.readelf, "-W", "-x", name, self.path])
        data = bytearray()
        for line in out.splitlines():
            m = re.match(r"^\s*0x[0-9a-f]+\s+((?:[0-9a-f]+\s)+)", line + " ")
            if m:
                data += bytes.fromhex("".join(m.group(1).split()))
        return bytes(data[:sec["size"]])

    def symbol(self, index):
        return next(s for s in self.symbols if s["num"] == index)

    def section_name(self, ndx):
        if ndx.isdigit():
            return self.by_index[int(ndx)]["name"]
        return ndx


CONTENT_TYPES = ("PROGBITS", "NOBITS")
FLAG_LETTERS = "WAXTG"


def reloc_target(obj, r):
    """(kind, name, offset): a local defined symbol or section symbol is
    section + offset; anything else is the symbol's name + addend."""
    if r["symindex"] == 0:
        return ("abs", "", r["addend"])
    s = obj.symbol(r["symindex"])
    if s["type"] == "SECTION" or (s["bind"] == "LOCAL" and s["ndx"] not in ("UND", "ABS", "COM")):
        return ("sec", obj.section_name(s["ndx"]), s["value"] + r["addend"])
    return ("sym", s["name"], r["addend"])


# Relocated fields: relocation type -> (field bytes, the bits of the field
# that the relocation fills, the value those bits get from an addend).
# Instruction fields keep their opcode bits outside the mask.
FIELDS = {
    "R_PPC64_ADDR32": (4, 0xFFFFFFFF, lambda a: a),
    "R_PPC64_ADDR64": (8, (1 << 64) - 1, lambda a: a),
    "R_PPC64_ADDR16": (2, 0xFFFF, lambda a: a),
    "R_PPC64_REL32": (4, 0xFFFFFFFF, lambda a: a),
    "R_PPC64_TOC": (8, (1 << 64) - 1, lambda a: a),
    "R_PPC64_ADDR16_LO": (2, 0xFFFF, lambda a: a),
    "R_PPC64_ADDR16_HI": (2, 0xFFFF, lambda a: a >> 16),
    "R_PPC64_ADDR16_HA": (2, 0xFFFF, lambda a: (a + 0x8000) >> 16),
    "R_PPC64_ADDR16_LO_DS": (2, 0xFFFC, lambda a: a),
    "R_PPC64_TPREL16_LO": (2, 0xFFFF, lambda a: a),
    "R_PPC64_TPREL16_HI": (2, 0xFFFF, lambda a: a >> 16),
    "R_PPC64_TPREL16_HA": (2, 0xFFFF, lambda a: (a + 0x8000) >> 16),
    "R_PPC64_REL24": (4, 0x03FFFFFC, lambda a: a),
    "R_PPC64_ADDR24": (4, 0x03FFFFFC, lambda a: a),
    "R_PPC64_REL14": (4, 0xFFFC, lambda a: a),
    "R_PPC64_ADDR14": (4, 0xFFFC, lambda a: a),
}


def field_of(rtype):
    return FIELDS.get(rtype, (0, 0, None))


def main():
    args = sys.argv[1:]
    opts = {}
    extra = []
    gnu_extra = []
    src = None
    while args:
        a = args.pop(0)
        if a in ("--ours", "--gnu", "--readelf"):
            opts[a] = args.pop(0)
        elif a == "--allow":
            args.pop(0)
        elif a == "--ours-flag":
            extra.append(args.pop(0))
        elif a == "--gnu-flag":
            gnu_extra.append(args.pop(0))
        else:
            src = a
    tmp = tempfile.mkdtemp()
    ours_o = os.path.join(tmp, "ours.o")
    gnu_o = os.path.join(tmp, "gnu.o")
    rc, out, err = run([opts["--ours"]] + extra + ["-o", ours_o, src])
    if rc != 0:
        raise SystemExit("daroduvuza failed (%d):\n%s%s" % (rc, out, err))
    rc, out, err = run([opts["--gnu"], "-a64", "-mbig"] + gnu_extra + ["-o", gnu_o, src])
    if rc != 0:
        raise SystemExit("GNU as failed (%d):\n%s%s" % (rc, out, err))
    ours = Obj(opts["--readelf"], ours_o)
    gnu = Obj(opts["--readelf"], gnu_o)
    problems = []

    # Sections with content.
    for name, g in gnu.sections.items():
        if g["type"] not in CONTENT_TYPES or name == ".comment":
            continue
        o = ours.sections.get(name)
        if g["size"] == 0 and o is None:
            continue   # GNU as always writes .text, .data and .bss
        if o is None:
            problems.append("section %s missing" % name)
            continue
        if o["type"] != g["type"]:
            problems.append("section %s: type %s, GNU %s" % (name, o["type"], g["type"]))
        gf = "".join(c for c in g["flags"] if c in FLAG_LETTERS)
        of = "".join(c for c in o["flags"] if c in FLAG_LETTERS)
        if gf != of and not (gf == "" and of == "WA"):   # UNFLAGGED-SECTION
            problems.append("section %s: flags %s, GNU %s" % (name, of, gf))
        od = bytearray(ours.contents(name))
        gd = bytearray(gnu.contents(name))
        # SECTION-PADDING: ours is GNU's size rounded up to ours' alignment.
        al = max(o["align"], 1)
        want = (g["size"] + al - 1) // al * al
        if o["size"] != want:
            problems.append("section %s: size %d, GNU %d (padded %d)" % (name, o["size"], g["size"], want))
        pad = od[g["size"]:]
        if any(pad) and not all(pad[i:i + 4] in (b"\x60\x00\x00\x00", bytes(len(pad[i:i + 4])))
                                for i in range(0, len(pad), 4)):
            problems.append("section %s: padding not zero or no-operation" % name)
        od = od[:g["size"]]
        # ADDEND-IN-FIELD: bytes of relocated fields hold the addend.
        for r in ours.relocs.get(".rela" + name, []):
            n, mask, value = field_of(r["type"])
            off = r["offset"]
            if n and off + n <= len(od):
                field = int.from_bytes(od[off:off + n], "big")
                exp = value(r["addend"]) & mask
                if field & mask != exp:
                    problems.append("section %s: field at %#x holds %#x, addend %#x" %
                                    (name, off, field & mask, exp))
                od[off:off + n] = (field & ~mask & ((1 << (8 * n)) - 1)).to_bytes(n, "big")
        for r in gnu.relocs.get(".rela" + name, []):
            n, mask, value = field_of(r["type"])
            off = r["offset"]
            if n and off + n <= len(gd):
                field = int.from_bytes(gd[off:off + n], "big")
                gd[off:off + n] = (field & ~mask & ((1 << (8 * n)) - 1)).to_bytes(n, "big")
        if od != gd:
            for i in range(min(len(od), len(gd))):
                if od[i] != gd[i]:
                    problems.append("section %s: first difference at %#x: %02x, GNU %02x" % (name, i, od[i], gd[i]))
                    break
            else:
                problems.append("section %s: length %d, GNU %d" % (name, len(od), len(gd)))
    for name, o in ours.sections.items():
        if o["type"] in CONTENT_TYPES and o["size"] and name not in gnu.sections and name != ".comment":
            problems.append("extra section %s" % name)

    # Section groups: signature, COMDAT and members.
    if ours.groups() != gnu.groups():
        problems.append("groups differ:\n  ours %s\n  GNU  %s" % (ours.groups(), gnu.groups()))

    # Symbols.
    def named(obj, keep_local_abs):
        d = {}
        for s in obj.symbols:
            if s["type"] in ("SECTION", "FILE") or not s["name"]:
                continue
            if s["name"].startswith(".L") or s["name"].startswith(".."):
                continue
            if s["name"] == ".TOC." and s["ndx"] == "UND":
                continue   # TOC-NAME
            if not keep_local_abs and s["bind"] == "LOCAL" and s["ndx"] == "ABS":
                continue   # LOCAL-CONSTANTS
            d[s["name"]] = s
        return d
    osyms = named(ours, False)
    gsyms = named(gnu, False)
    for name in sorted(set(osyms) | set(gsyms)):
        o, g = osyms.get(name), gsyms.get(name)
        if o is None or g is None:
            problems.append("symbol %s only in %s" % (name, "GNU" if o is None else "ours"))
            continue
        for key in ("bind", "type", "size"):
            if o[key] != g[key]:
                problems.append("symbol %s: %s %s, GNU %s" % (name, key, o[key], g[key]))
        if ours.section_name(o["ndx"]) != gnu.section_name(g["ndx"]):
            problems.append("symbol %s: section %s, GNU %s" % (name, ours.section_name(o["ndx"]),
                                                               gnu.section_name(g["ndx"])))
        if o["value"] != g["value"] and o["ndx"] != "COM":   # COMMON-ALIGN
            problems.append("symbol %s: value %#x, GNU %#x" % (name, o["value"], g["value"]))

    # Relocations.
    for rel in sorted(set(ours.relocs) | set(gnu.relocs)):
        orl = sorted((r["offset"], r["type"], reloc_target(ours, r)) for r in ours.relocs.get(rel, []))
        grl = sorted((r["offset"], r["type"], reloc_target(gnu, r)) for r in gnu.relocs.get(rel, []))
        if orl != grl:
            problems.append("relocations of %s differ:\n  ours %s\n  GNU  %s" % (rel, orl, grl))

    if problems:
        print("\n".join(problems))
        sys.exit(1)
    print("same: %d sections, %d symbols, %d relocations" % (
        len([s for s in gnu.sections.values() if s["type"] in CONTENT_TYPES]),
        len(gsyms), sum(len(v) for v in gnu.relocs.values())))


if __name__ == "__main__":
    main()
