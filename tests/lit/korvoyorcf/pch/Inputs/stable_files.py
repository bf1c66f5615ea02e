# Precompiled header files do not depend on where memory lies. A unit's
# file made under three memory layouts (no address randomisation, the same
# with the legacy bottom-up mapping, and randomised) is the same file byte
# for byte, except the texts of __DATE__ and __TIME__ (which a using run
# checks and replaces by its own) and so the checksum. A file made under
# one layout and used under the others gives the object and masked IL
# dump of the unit from source, while the raw dumps of the first two show
# that the entries lay elsewhere (the third is whatever the run's parent
# gives). The masking holds when addresses print short: the dump
# from source with each address cut to its low 12 bits masks the same.
#   stable_files.py KORVOYORCF WORK INCLUDE
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from il_mask import mask_addresses  # noqa: E402

ours, work, include = (os.path.abspath(a) for a in sys.argv[1:4])
LAYOUTS = [["setarch", "-R"], ["setarch", "-R", "-L"], []]
HEADERS = sorted(n for n in os.listdir(include) if n.endswith(".h"))
C = ["-Xc=mixed+gnu_ext+c99", "-I" + include]
CXX = ["-Xc=cp+bool+wchar_t+rtti", "--c++11"]
CXX_PREFIX = """#ifndef PARTS_H
#define PARTS_H
extern "C" int parts_count(const char *, int);
typedef bool flag;
inline int twice(int x) { return x * 2; }
constexpr long limit(long a, long b = 7) { return a < b ? a : b; }
int scaled(const int &v, wchar_t w, char16_t c = u'x') noexcept;
#endif
"""
CASES = [
    ("c-library", C, "unit.c", {}, "".join("#include <%s>\n" % h for h in HEADERS),
     "int main(int argc, char **argv) { return (int) strlen(argv[0]) + isdigit(argc) + (int) sizeof(FILE *); }\n"),
    ("c++", CXX, "unit.cpp", {"parts.h": CXX_PREFIX}, '#include "parts.h"\n',
     "int use(int n) { flag f = n > 1; return twice(n) + (int) limit(n) + parts_count(\"a\", f) + scaled(n, L'y'); }\n"),
]
# What a file made a second later may differ in.
CLOCK = re.compile(rb'"(\d\d:\d\d:\d\d|[A-Z][a-z][a-z] [ \d]\d \d{4})"')
LONG = re.compile(r"[0-9a-f]{8}")


def run(layout, options, args, cwd):
    p = subprocess.run(layout + [ours] + options + args, cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def clock_free(path):
    with open(path, "rb") as f:
        return CLOCK.sub(b'"clock"', f.read()[:-8])


shutil.rmtree(work, ignore_errors=True)
for name, options, unit, files, prefix, use in CASES:
    d = os.path.join(work, name)
    os.makedirs(d)
    for f, text in list(files.items()) + [(unit, prefix + use)]:
        with open(os.path.join(d, f), "w") as out:
            out.write(text)
    said = []
    for k, layout in enumerate(LAYOUTS):
        _, _, err = run(layout, options, ["--pch_verbose", "--create_pch=made%d.pch" % k, unit, "-s", "made.o"], d)
        said.append(err.splitlines()[0].replace("made%d.pch" % k, "made.pch") if err else "(no note)")
    made = [clock_free(os.path.join(d, "made%d.pch" % k)) for k in range(len(LAYOUTS))]
    same_files = len(made[0]) > 0 and all(m == made[0] for m in made)
    _, plain_il, _ = run(LAYOUTS[0], options, ["-tr1", unit, "-s", "il.o"], d)
    run(LAYOUTS[0], options, ["-g", unit, "-s", "plain.o"], d)
    with open(os.path.join(d, "plain.o"), "rb") as f:
        plain = f.read()
    same_objects = same_il = True
    raw = []
    notes = set()
    for k, layout in enumerate(LAYOUTS):
        use_pch = ["--pch_verbose", "--use_pch=made0.pch"]
        _, il, err = run(layout, options, use_pch + ["-tr1", unit, "-s", "il.o"], d)
        _, _, err2 = run(layout, options, use_pch + ["-g", unit, "-s", "used.o"], d)
        notes.update(e.splitlines()[0] if e else "(no note)" for e in (err, err2))
        with open(os.path.join(d, "used.o"), "rb") as f:
            same_objects = same_objects and f.read() == plain
        same_il = same_il and mask_addresses(il) == mask_addresses(plain_il)
        raw.append(il)
    short = LONG.sub(lambda m: "%x" % (int(m.group(0), 16) & 0xfff), plain_il)
    short_masked = short != plain_il and mask_addresses(short) == mask_addresses(plain_il)
    print("%s: %s | %s | same-files=%s same-objects=%s same-il=%s layouts-differ=%s short-addresses-masked=%s" % (
        name, " / ".join(sorted(set(said))), " / ".join(sorted(notes)), same_files, same_objects, same_il,
        raw[0] != raw[1], short_masked))
