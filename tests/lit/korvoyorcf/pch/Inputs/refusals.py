# Uses one precompiled header file, damaged or altered in each way of the
# table, and prints per case the first message line and whether the unit
# still compiled (status 0) to the same object as with no header file.
#   refusals.py KORVOYORCF WORK INPUTS
import os
import re
import shutil
import subprocess
import sys

ours, work, inputs = (os.path.abspath(a) for a in sys.argv[1:4])
PATCH = [sys.executable, os.path.join(inputs, "patch_pch.py")]
BASE = ["-DKIND=1", "-Ia", "-Ib"]

shutil.rmtree(work, ignore_errors=True)
os.makedirs(os.path.join(work, "a"))
os.makedirs(os.path.join(work, "b"))
os.makedirs(os.path.join(work, "sub"))
for name in ("unit.c", "first.h", "second.h"):
    shutil.copy(os.path.join(inputs, name), work)


def run(options, source="unit.c", cwd=work, obj="out.o"):
    p = subprocess.run([ours] + options + [source, "-s", obj], cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stderr


def patch(out, *args):
    subprocess.run(PATCH + [os.path.join(work, "unit.pch"), os.path.join(work, out)] + list(args), check=True)
    return out


run(BASE, obj="plain.o")
run(BASE + ["--create_pch=unit.pch", "--no_pch_messages"])
size = os.path.getsize(os.path.join(work, "unit.pch"))
# The file's own layout number, whatever it is, made another.
layout = re.search(rb"layout (\d+);", open(os.path.join(work, "unit.pch"), "rb").read()).group(0).decode()
other_layout = "layout %d;" % (int(layout[7:-1]) + 1)
with open(os.path.join(work, "empty.pch"), "w"):
    pass
os.mkfifo(os.path.join(work, "pipe.pch"))
# A sparse file larger than any header file, starting like one: refused
# without being read into memory.
with open(os.path.join(work, "huge.pch"), "wb") as f:
    f.write(open(os.path.join(work, "unit.pch"), "rb").read())
    f.truncate((1 << 30) + 1)
text = open(os.path.join(work, "unit.c")).read()
with open(os.path.join(work, "include-other.c"), "w") as f:
    f.write(text.replace('#include "second.h"', '#include "first.h"'))
with open(os.path.join(work, "define-missing.c"), "w") as f:
    f.write(text.replace("#define OFFSET 2\n", ""))
with open(os.path.join(work, "define-order.c"), "w") as f:
    f.write(text.replace("#define LIMIT 10\n#define OFFSET 2\n", "#define OFFSET 2\n#define LIMIT 10\n"))

cases = [
    ("usable", "unit.pch", [], "unit.c", work),
    ("truncated", patch("truncated.pch", "truncate", "100"), [], "unit.c", work),
    ("last-byte-missing", patch("short.pch", "truncate", str(size - 1)), [], "unit.c", work),
    ("corrupted", patch("corrupted.pch", "flip", str(size // 2)), [], "unit.c", work),
    ("checksum-corrupted", patch("sum.pch", "flip", "-1"), [], "unit.c", work),
    ("incomplete", patch("incomplete.pch", "incomplete"), [], "unit.c", work),
    ("other-version", patch("version.pch", "replace", "version 4.9", "version 4.8"), [], "unit.c", work),
    ("other-layout", patch("layout.pch", "replace", layout, other_layout), [], "unit.c", work),
    ("other-target", patch("target.pch", "replace", "pointer=4", "pointer=8"), [], "unit.c", work),
    # Resealed files whose checksum holds but whose contents do not: a
    # string longer than the file, a record of no known kind.
    ("resealed-long-string", patch("long.pch", "word", "52", "0xfffffff0"), [], "unit.c", work),
    ("resealed-bad-record", patch("record.pch", "word", str(52 + 4 + len(work) + 1 + 4 + len(work) + 1 + 4 + 7), "9"),
     [], "unit.c", work),
    ("empty", "empty.pch", [], "unit.c", work),
    ("huge", "huge.pch", [], "unit.c", work),
    ("not-a-header-file", "first.h", [], "unit.c", work),
    ("primary-source-as-header-file", "unit.c", [], "unit.c", work),
    ("missing", "none.pch", [], "unit.c", work),
    ("directory", "a", [], "unit.c", work),
    ("pipe", "pipe.pch", [], "unit.c", work),
    ("other-char-signedness", "unit.pch", ["-Xchar=unsigned"], "unit.c", work),
    ("extra-option", "unit.pch", ["-DEXTRA"], "unit.c", work),
    ("missing-option", "unit.pch", ["-UKIND"], "unit.c", work),
    ("include-order", "unit.pch", ["-DKIND=1", "-Ib", "-Ia"], "unit.c", work),
    ("other-directory", "../unit.pch", [], "../unit.c", os.path.join(work, "sub")),
    ("other-directory-override", "../unit.pch", ["-Xpch_override=1"], "../unit.c", os.path.join(work, "sub")),
    ("other-include", "unit.pch", [], "include-other.c", work),
    ("define-missing", "unit.pch", [], "define-missing.c", work),
    ("define-order", "unit.pch", [], "define-order.c", work),
]
for name, pch, extra, source, cwd in cases:
    options = (extra if extra and extra[0] == "-DKIND=1" else BASE + extra) + ["--use_pch=" + pch]
    if name == "missing-option":
        options = ["-Ia", "-Ib", "--use_pch=" + pch]
    status, err = run(options, source, cwd)
    lines = [l for l in err.splitlines() if l.strip()]
    first = lines[0] if lines else "(no message)"
    same = None
    if status == 0 and source in ("unit.c", "../unit.c") and not extra[:1] == ["-Xchar=unsigned"]:
        same = open(os.path.join(cwd, "out.o"), "rb").read() == open(os.path.join(work, "plain.o"), "rb").read()
    print("%s: %s | status=%d%s" % (name, first, status, "" if same is None else " same-object=%s" % same))

os.remove(os.path.join(work, "huge.pch"))

# A header of the prefix changed after the file was made: refused. The
# automatic mode (in a folder of its own: it tries every ".pch" file there)
# makes a file, uses it, removes it once stale and makes a new one.
os.utime(os.path.join(work, "second.h"), (1, 1))
print("header-changed: %s" % run(BASE + ["--use_pch=unit.pch"])[1].splitlines()[0])
auto = os.path.join(work, "auto")
os.makedirs(os.path.join(auto, "a"))
os.makedirs(os.path.join(auto, "b"))
for name in ("unit.c", "first.h", "second.h"):
    shutil.copy(os.path.join(inputs, name), auto)
for step in ("automatic-first", "automatic-again", "automatic-after-change"):
    if step == "automatic-after-change":
        os.utime(os.path.join(auto, "first.h"), (1, 1))
    status, err = run(BASE + ["--pch", "--pch_verbose"], cwd=auto)
    print("%s: %s | status=%d" % (step, " / ".join(l for l in err.splitlines() if l.strip()), status))
print("automatic-files: %s" % " ".join(sorted(n for n in os.listdir(auto) if n.endswith(".pch") or ".part" in n)))
