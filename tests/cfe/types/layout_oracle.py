#!/usr/bin/env python3
"""Layout oracle: random structure and union declarations laid out by the
cross gcc of the target's data model.

    layout_oracle.py [--seed N] [--count N] OUT

writes OUT (the data file that tests/cfe/types/class_layout_test.cpp
reads): each declaration in the description format the test turns into IL
types, with the sizes, alignments and offsets gcc gives. gcc is run once
here, on one generated unit compiled to assembly (no C library needed);
the values are read from the assembly's data directives.

Description format, one declaration per block:
    decl <name> <struct|union> pack=<n> packed=<0|1> aligned=<n> size=<n> align=<n>
    field <name|-> <type> width=<n|-> dims=<n,n|-> aligned=<n> packed=<0|1> at=<n|->
    end
Types: c sc uc s us i ui l ul ll ull f d ld b p, or the name of an earlier
declaration. `at` is the byte offset of an ordinary field and the bit
position (byte offset times 8 plus the bit, counted from the most
significant bit) of a named bit field; unnamed bit fields have none.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

GCC = ["powerpc64-linux-gnu-gcc", "-m32", "-mlong-double-64", "-fsigned-char",
       "-funsigned-bitfields", "-fshort-wchar", "-std=gnu11", "-O0", "-w", "-S"]

SCALARS = {
    "c": ("char", 8), "sc": ("signed char", 8), "uc": ("unsigned char", 8),
    "s": ("short", 16), "us": ("unsigned short", 16), "i": ("int", 32),
    "ui": ("unsigned int", 32), "l": ("long", 32), "ul": ("unsigned long", 32),
    "ll": ("long long", 64), "ull": ("unsigned long long", 64),
    "f": ("float", 0), "d": ("double", 0), "ld": ("long double", 0),
    "b": ("_Bool", 1), "p": ("void *", 0),
}
BIT_FIELD_TYPES = ["c", "sc", "uc", "s", "us", "i", "ui", "l", "ul", "ll", "ull", "b"]


class Decl:
    def __init__(self, name, kind):
        self.name, self.kind = name, kind
        self.pack, self.packed, self.aligned = 0, 0, 0
        self.fields = []  # dicts
        self.flexible = False


def irregular(d):
    """Declarations whose layout the front end's rules make differ from
    gcc's (the test lists why); they are not nested in later ones."""
    if d.kind == "union" and (d.pack or d.packed):
        return True
    if d.pack and any(f["aligned"] for f in d.fields):
        return True
    if d.pack and not d.packed and any(f["name"] is None and f["width"] for f in d.fields):
        return True
    if d.pack and d.packed and any(f["name"] and f["width"] is not None for f in d.fields):
        return True
    return False


def c_type(t, decls):
    if t in SCALARS:
        return SCALARS[t][0]
    return "%s %s" % (decls[t].kind, t)


def generate(rng, count):
    decls = {}
    order = []
    for n in range(count):
        d = Decl("S%d" % n, "union" if rng.random() < 0.2 else "struct")
        r = rng.random()
        d.pack = rng.choice([1, 2, 4, 8]) if r < 0.3 else 0
        d.packed = 1 if rng.random() < 0.12 else 0
        d.aligned = rng.choice([2, 4, 8, 16, 32]) if rng.random() < 0.1 else 0
        nested = [o for o in order if not decls[o].flexible and not irregular(decls[o])]
        for k in range(rng.randint(1, 8)):
            f = {"name": "f%d" % k, "width": None, "dims": [], "aligned": 0, "packed": 0}
            r = rng.random()
            if r < 0.35:
                t = rng.choice(BIT_FIELD_TYPES)
                bits = SCALARS[t][1]
                f["type"] = t
                if rng.random() < 0.15:
                    f["name"] = None
                    f["width"] = rng.randint(0, bits)
                else:
                    f["width"] = rng.randint(1, bits)
            elif r < 0.5 and nested:
                f["type"] = rng.choice(nested)
            else:
                f["type"] = rng.choice(list(SCALARS))
            if f["width"] is None:
                if rng.random() < 0.15:
                    f["dims"] = [rng.randint(1, 4) for _ in range(rng.randint(1, 2))]
                elif rng.random() < 0.04:
                    f["dims"] = [0]
                if rng.random() < 0.08:
                    f["aligned"] = rng.choice([1, 2, 4, 8, 16])
            if rng.random() < 0.06:
                f["packed"] = 1
            d.fields.append(f)
        if (d.kind == "struct" and any(f["name"] for f in d.fields[:-1])
                and rng.random() < 0.08):
            last = d.fields[-1]
            if last["width"] is None and last["type"] in SCALARS:
                last["dims"] = ["flex"]
                d.flexible = True
        decls[d.name] = d
        order.append(d.name)
    return decls, order


def declaration_text(d, decls):
    lines = []
    if d.pack:
        lines.append("#pragma pack(push, %d)" % d.pack)
    attrs = []
    if d.packed:
        attrs.append("packed")
    if d.aligned:
        attrs.append("aligned(%d)" % d.aligned)
    attr = " __attribute__((%s))" % ", ".join(attrs) if attrs else ""
    lines.append("%s%s %s {" % (d.kind, attr, d.name))
    for f in d.fields:
        t = c_type(f["type"], decls)
        name = f["name"] or ""
        dims = "".join("[]" if x == "flex" else "[%d]" % x for x in f["dims"])
        fattrs = []
        if f["packed"]:
            fattrs.append("packed")
        if f["aligned"]:
            fattrs.append("aligned(%d)" % f["aligned"])
        fa = " __attribute__((%s))" % ", ".join(fattrs) if fattrs else ""
        width = " : %d" % f["width"] if f["width"] is not None else ""
        lines.append("  %s %s%s%s%s;" % (t, name, dims, width, fa))
    lines.append("};")
    if d.pack:
        lines.append("#pragma pack(pop)")
    return "\n".join(lines)


def probe_unit(decls, order):
    out = ["typedef unsigned int U32;"]
    for name in order:
        d = decls[name]
        out.append(declaration_text(d, decls))
        t = "%s %s" % (d.kind, name)
        values = ["sizeof(%s)" % t, "_Alignof(%s)" % t]
        for f in d.fields:
            if f["name"] and f["width"] is None:
                values.append("__builtin_offsetof(%s, %s)" % (t, f["name"]))
        out.append("const U32 values_%s[] = { %s };" % (name, ", ".join(values)))
        for f in d.fields:
            if f["name"] and f["width"] is not None:
                one = "1" if f["type"] == "b" else "-1"
                out.append("const union { %s s; unsigned char b[sizeof(%s)]; } bits_%s_%s = "
                           "{ .s = { .%s = %s } };" % (t, t, name, f["name"], f["name"], one))
    return "\n".join(out) + "\n"


DIRECTIVE = re.compile(r"^\s*\.(byte|short|2byte|long|4byte|quad|8byte|zero|space|ascii|string)\s*(.*)$")
WIDTH = {"byte": 1, "short": 2, "2byte": 2, "long": 4, "4byte": 4, "quad": 8, "8byte": 8}


def data_of_labels(asm):
    """The bytes after each label, from the data directives that follow."""
    data, current = {}, None
    for line in asm.splitlines():
        m = re.match(r"^([A-Za-z_][\w.]*):\s*$", line)
        if m:
            current = m.group(1)
            data[current] = bytearray()
            continue
        m = DIRECTIVE.match(line)
        if not m or current is None:
            continue
        kind, arg = m.group(1), m.group(2).strip()
        if kind in WIDTH:
            for item in arg.split(","):
                v = int(item.strip(), 0) & ((1 << (8 * WIDTH[kind])) - 1)
                data[current] += v.to_bytes(WIDTH[kind], "big")
        elif kind in ("zero", "space"):
            data[current] += bytes(int(arg.split(",")[0], 0))
        else:
            raise SystemExit("unexpected directive: " + line)
    return data


def first_set_bit(image):
    for i, byte in enumerate(image):
        for b in range(8):
            if byte & (0x80 >> b):
                return i * 8 + b
    return None


def run_gcc(unit):
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "probe.c")
        asm = os.path.join(tmp, "probe.s")
        with open(src, "w") as f:
            f.write(unit)
        subprocess.run(GCC + [src, "-o", asm], check=True)
        with open(asm) as f:
            return f.read()


def write_data(decls, order, data, out):
    lines = []
    for name in order:
        d = decls[name]
        values = list(int.from_bytes(data["values_" + name][i:i + 4], "big")
                      for i in range(0, len(data["values_" + name]), 4))
        size, align = values[0], values[1]
        offsets = iter(values[2:])
        lines.append("decl %s %s pack=%d packed=%d aligned=%d size=%d align=%d" %
                     (name, d.kind, d.pack, d.packed, d.aligned, size, align))
        for f in d.fields:
            if f["width"] is None:
                at = str(next(offsets)) if f["name"] else "-"
            elif f["name"]:
                at = str(first_set_bit(data["bits_%s_%s" % (name, f["name"])]))
            else:
                at = "-"
            dims = ",".join("flex" if x == "flex" else str(x) for x in f["dims"]) or "-"
            width = "-" if f["width"] is None else str(f["width"])
            lines.append("field %s %s width=%s dims=%s aligned=%d packed=%d at=%s" %
                         (f["name"] or "-", f["type"], width, dims, f["aligned"], f["packed"], at))
        lines.append("end")
    with open(out, "w") as f:
        f.write("# Generated by layout_oracle.py; gcc: %s\n" % " ".join(GCC))
        f.write("\n".join(lines) + "\n")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seed", type=int, default=17)
    p.add_argument("--count", type=int, default=400)
    p.add_argument("--unit", help="also write the probe unit here")
    p.add_argument("out")
    a = p.parse_args()
    decls, order = generate(random.Random(a.seed), a.count)
    unit = probe_unit(decls, order)
    if a.unit:
        with open(a.unit, "w") as f:
            f.write(unit)
    write_data(decls, order, data_of_labels(run_gcc(unit)), a.out)


if __name__ == "__main__":
    main()
