"""Layout oracle through the binary: random structure and union declarations
(bit fields, arrays, nesting, #pragma pack, packed and aligned attributes)
are laid out by the cross gcc and by korvoyorcf, and must agree.

gcc's sizes, alignments, member offsets and bit positions are read from
its assembly of a probe unit (the generator and reader of
tests/cfe/types/layout_oracle.py). korvoyorcf reads the same declarations
followed by static assertions on `sizeof`, `_Alignof` and `offsetof`
(each failed assertion is an error naming the case); the bit positions of
named bit fields are read from its IL dump (`-tr1`), whose field lines give
the byte offset and the bit (counted from the most significant bit).

Declarations where the layout rules of this front end and gcc differ on
purpose (see the list in tests/cfe/types/layout_oracle_test.cpp) are read,
but not compared."""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

# The generator is imported from the source tree: write no byte code there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..",
                                "cfe", "types"))
import layout_oracle as oracle  # noqa: E402

GCC = ["powerpc-linux-gnu-gcc", "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields",
       "-std=gnu11", "-O0", "-w", "-S"]
OURS_MODE = ["-Xc=mixed+gnu_ext+c99", "--c11"]


# Declarations this front end lays out differently from gcc today, with the
# reason; a declaration that holds one of them is left out too.
NOT_COMPARED = [
    ("the layout rules of this front end differ from gcc's (listed in layout_oracle_test.cpp)",
     oracle.irregular),
]


def reasons_not_compared(decls, order):
    """{declaration name: reason} of the declarations left out, and the set
    of those korvoyorcf cannot read today (they are not written at all)."""
    left_out, unreadable = {}, set()
    for name in order:
        d = decls[name]
        inner = [f["type"] for f in d.fields if f["type"] in left_out]
        for reason, test in NOT_COMPARED:
            if test(d):
                left_out[name] = reason
                break
        else:
            if inner:
                left_out[name] = "holds %s" % inner[0]
        if any(t in unreadable for t in inner):
            unreadable.add(name)
    return left_out, unreadable


def expected_values(decls, order):
    oracle.GCC = GCC
    data = oracle.data_of_labels(oracle.run_gcc(oracle.probe_unit(decls, order)))
    expected = {}
    for name in order:
        d = decls[name]
        words = data["values_" + name]
        values = [int.from_bytes(words[i:i + 4], "big") for i in range(0, len(words), 4)]
        offsets = iter(values[2:])
        fields = {}
        for f in d.fields:
            if not f["name"]:
                continue
            if f["width"] is None:
                fields[f["name"]] = ("offset", next(offsets))
            else:
                fields[f["name"]] = ("bit", oracle.first_set_bit(data["bits_%s_%s" % (name, f["name"])]))
        expected[name] = (values[0], values[1], fields)
    return expected


def our_unit(decls, order, expected, left_out, unreadable):
    lines = []
    for name in order:
        d = decls[name]
        if name in unreadable:
            continue
        lines.append(oracle.declaration_text(d, decls))
        if name in left_out:
            continue
        size, align, fields = expected[name]
        t = "%s %s" % (d.kind, name)
        lines.append('_Static_assert(sizeof(%s) == %d, "%s size");' % (t, size, name))
        lines.append('_Static_assert(_Alignof(%s) == %d, "%s alignment");' % (t, align, name))
        for field, (what, value) in fields.items():
            if what == "offset":
                lines.append('_Static_assert(__builtin_offsetof(%s, %s) == %d, "%s.%s offset");' %
                             (t, field, value, name, field))
    return "\n".join(lines) + "\n"


TYPE_LINE = re.compile(r"^\[\[\s+0x[0-9a-f]+\s+TY\d+\s+\d+B\d+\s+(S\d+)/S\d+ ")
FIELD_LINE = re.compile(r"^\s+0x[0-9a-f]+ @\s*(\d+)/(\d+)\s+.*\s(\S+)$")


def our_bit_positions(dump):
    """{(decl, field): bit position} of the named bit fields in the dump."""
    positions, current = {}, None
    for line in dump.splitlines():
        m = TYPE_LINE.match(line)
        if m:
            current = m.group(1)
            continue
        if line.startswith("]]"):
            current = None
            continue
        m = FIELD_LINE.match(line)
        if current and m and ":" in m.group(3):
            field = m.group(3).split(":")[0]
            positions[(current, field)] = int(m.group(1)) * 8 + int(m.group(2))
    return positions


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ours", required=True)
    p.add_argument("--seed", type=int, default=2026)
    p.add_argument("--count", type=int, default=250)
    p.add_argument("--unit", help="also write korvoyorcf's unit here")
    a = p.parse_args()
    decls, order = oracle.generate(random.Random(a.seed), a.count)
    expected = expected_values(decls, order)
    left_out, unreadable = reasons_not_compared(decls, order)
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "layout.c")
        unit = our_unit(decls, order, expected, left_out, unreadable)
        for name in [path] + ([a.unit] if a.unit else []):
            with open(name, "w") as f:
                f.write(unit)
        run = subprocess.run([a.ours] + OURS_MODE + ["--no_code_gen", "-tr1", path],
                             capture_output=True, text=True)
    for line in run.stderr.splitlines():
        if "error" in line or "not available" in line:
            problems += 1
            print("PROBLEM", line)
    if run.returncode != 0:
        problems += 1
        print("PROBLEM status %d" % run.returncode)
    ours = our_bit_positions(run.stdout)
    compared = bits = 0
    for name in order:
        if name in left_out:
            continue
        compared += 1
        for field, (what, value) in expected[name][2].items():
            if what != "bit":
                continue
            bits += 1
            if ours.get((name, field)) != value:
                problems += 1
                print("PROBLEM %s.%s bit position: ours %s, gcc %d" % (name, field, ours.get((name, field)), value))
    for reason, _ in NOT_COMPARED:
        print("left out: %d: %s" % (sum(1 for r in left_out.values() if r == reason), reason))
    print("left out: %d: they hold one of those" % sum(1 for r in left_out.values() if r.startswith("holds")))
    print("declarations=%d compared=%d bit-fields=%d problems=%d" % (len(order), compared, bits, problems))


if __name__ == "__main__":
    sys.exit(main())
