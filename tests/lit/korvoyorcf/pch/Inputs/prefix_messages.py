# Header prefixes that give warnings and remarks: the state is saved with
# the messages, and a unit using the file must print them byte for byte,
# in the same order and place (standard error, or the --error_output
# file; among the include listing's lines), count them as reading the
# prefix would (the exit status, "once" and per-message limits reached in
# the prefix, the limit's closing line), and give the same IL dump and
# object. Then the cases that compile the prefix from source, each with
# its reason: other options deciding the messages, another primary
# source, an error in the prefix. One line per case.
#   prefix_messages.py KORVOYORCF WORK
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from il_mask import mask_addresses  # noqa: E402

ours, work = (os.path.abspath(a) for a in sys.argv[1:3])
C = ["-Xc=mixed+gnu_ext+c99"]
CXX = ["-Xc=cp+bool+wchar_t+rtti", "--c++11"]

WARNS = ('#define A 1\n#define A 2\n#warning careful\n'
         'inline int f(void) { int x; return 1; }\n'
         'inline int k(int a) { if (a) ; if (a = 2) return 1; while (1) return a; }\n')
UNIT = '#include "w.h"\n#define A 3\nint main(void) { int y; return f() + k(A); }\n'
NESTED = {"a.h": '#define N 1\n#include "b.h"\n#define N 2\n', "b.h": '#warning inner\n#include "c.h"\n',
          "c.h": "#define C 1\n#warning innermost\n"}
# The last declaration a template with a warning, comments before the
# unit's first token (the state is taken at the template's end).
TEMPLATE = ("template <class T, class U> T make() { return T(); }\ninline int g() { int unused; return 1; }\n"
            "template <class T, int N> T first(T t) { return t; }\n")

# name: (files, unit, options of every run)
CASES = [
    ("warnings", {"w.h": WARNS}, UNIT, C),
    ("remarks", {"w.h": WARNS}, UNIT, C + ["--remarks"]),
    ("error-numbers", {"w.h": WARNS}, UNIT, C + ["--display_error_number"]),
    ("brief", {"w.h": WARNS}, UNIT, C + ["--brief_diagnostics"]),
    ("error-output", {"w.h": WARNS}, UNIT, C + ["--error_output=errors.txt"]),
    # Messages among the include listing's lines.
    ("include-listing", NESTED, '#include "a.h"\nint n = N + C;\n', C + ["-H"]),
    # The second redefinition is reported once, whether in the prefix or
    # after the stop.
    ("once", {"w.h": WARNS}, UNIT, C + ["--diag_once=47"]),
    # One report of each message: the limit reached in the prefix holds
    # after it, and the closing line says so.
    ("diag-limit", {"w.h": WARNS}, UNIT, C + ["-Xdiaglimit=1"]),
    # Warnings under control quit are errors: no file is made.
    ("quit", {"w.h": WARNS}, UNIT, C + ["-Xquit=1"]),
    ("c++-last-template", {"t.h": TEMPLATE}, '#include "t.h"\n\n// the unit\nint main() { return first<int, 2>(g()) + make<int, char>(); }\n', CXX),
    # Messages noted in template declarations of the prefix, and a
    # warning of a restored template's body, reported for its first
    # instance after the stop only, as from source.
    ("c++-template-repeats", {"t.h": TEMPLATE + "template <class T> int h(T a) { if (a = 0) return 1; return 0; }\nint x;\n"},
     '#include "t.h"\nint main() { return h(1) + h(1.0) + h(\'c\') + make<int, int>(); }\n', CXX),
]

# The header-file notes and reasons, each a line of its own opening with
# a quoted name.
NOTE = re.compile(r'^"[^"]*": .*\n', re.M)


def run(args, cwd):
    p = subprocess.run([ours] + args, cwd=cwd, capture_output=True)
    return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")


def setup(name, files, source, suffix):
    d = os.path.join(work, name)
    os.makedirs(d)
    for f, text in files.items():
        with open(os.path.join(d, f), "w") as out:
            out.write(text)
    with open(os.path.join(d, "unit" + suffix), "w") as out:
        out.write(source)
    return d, "unit" + suffix


def outputs(d, unit, options):
    """Status, messages (standard error without the header-file notes,
    then the error output file), object, IL dump, and the notes."""
    for o in ("unit.o", "errors.txt"):
        if os.path.exists(os.path.join(d, o)):
            os.remove(os.path.join(d, o))
    status, _, err = run(options + [unit, "-s", "unit.o"], d)
    path = os.path.join(d, "errors.txt")
    kept = open(path).read() if os.path.exists(path) else ""
    obj = open(os.path.join(d, "unit.o"), "rb").read() if os.path.exists(os.path.join(d, "unit.o")) else b""
    _, il, _ = run(options + ["-tr1", unit, "-s", "il.o"], d)
    notes = [l for l in err.splitlines() if NOTE.match(l + "\n")]
    return status, NOTE.sub("", err) + "|" + NOTE.sub("", kept), obj, mask_addresses(il.decode("utf-8", "replace")), notes


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
for name, files, source, options in CASES:
    d, unit = setup(name, files, source, ".cpp" if name.startswith("c++") else ".c")
    plain = outputs(d, unit, options)
    made = outputs(d, unit, options + ["--create_pch=unit.pch", "--pch_verbose"])
    made_file = os.path.exists(os.path.join(d, "unit.pch"))
    used = outputs(d, unit, options + ["--use_pch=unit.pch", "--pch_verbose"]) if made_file else made
    note = " / ".join(used[4]) if made_file else "no file: " + " / ".join(made[4])
    messages = len(re.findall(r"(warning|remark)", plain[1]))
    print(f"{name}: {note} | status={used[0]} same-status={plain[0] == made[0] == used[0]} "
          f"same-messages={plain[1] == made[1] == used[1]} same-object={plain[2] == made[2] == used[2]} "
          f"same-il={plain[3] == used[3]} messages={messages}")
    if name == "diag-limit":
        print(f"diag-limit closing line: {used[1].count('Some diagnostics were suppressed')}")

# Compiled from source, with the reason: options that decide the prefix's
# messages differ from the making run's (the file's option records leave
# them out), another primary source of the same prefix, errors.
d = os.path.join(work, "warnings")
shutil.copy(os.path.join(d, "unit.c"), os.path.join(d, "other.c"))
REFUSED = [
    ("remarks-added", "unit.c", C, C + ["--remarks"]),
    ("remarks-dropped", "unit.c", C + ["--remarks"], C),
    ("no-warnings-made", "unit.c", C + ["--no_warnings"], C),
    ("error-numbers-added", "unit.c", C, C + ["--display_error_number"]),
    ("other-primary", "other.c", C, C),
]
for name, unit, make, use in REFUSED:
    run(make + ["--create_pch=refused.pch", "unit.c", "-s", "made.o"], d)
    plain = outputs(d, unit, use)
    used = outputs(d, unit, use + ["--use_pch=refused.pch", "--pch_verbose"])
    print(f"{name}: {' / '.join(used[4])} | same-messages={plain[1] == used[1]} same-object={plain[2] == used[2]}")
# A prefix without messages is taken for another primary source.
d, unit = setup("quiet", {"q.h": "inline int q(void) { return 1; }\n"}, '#include "q.h"\nint main(void) { return q(); }\n', ".c")
shutil.copy(os.path.join(d, unit), os.path.join(d, "other.c"))
run(C + ["--create_pch=unit.pch", unit, "-s", "made.o"], d)
print(f"quiet other-primary: {' / '.join(outputs(d, 'other.c', C + ['--use_pch=unit.pch'])[4])}")
d, unit = setup("error", {"e.h": "#warning first\nint e(void) { return }\n"}, '#include "e.h"\nint main(void) { return 0; }\n', ".c")
status, _, err = run(C + ["--create_pch=unit.pch", unit, "-s", "made.o"], d)
print(f"error: {' / '.join(l for l in err.splitlines() if NOTE.match(l + chr(10)))} | status={status} "
      f"file={os.path.exists(os.path.join(d, 'unit.pch'))}")
