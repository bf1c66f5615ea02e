# Header prefixes that leave only preprocessor state: each is made into a
# precompiled header file and used, and the using unit must give the same
# messages, IL dump and object (with debug information) as with no header
# file, and the same macro table at its end. Then prefixes whose state is not restored, and files whose saved
# state is damaged but resealed: those are compiled from source, to the
# same object. One line per case.
#   prefix_states.py KORVOYORCF WORK
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from il_mask import mask_addresses  # noqa: E402
from patch_pch import checksum, state_sections  # noqa: E402

ours, work = (os.path.abspath(a) for a in sys.argv[1:3])
CXX = ["-Xc=cp+bool+wchar_t+rtti", "--c++11"]

DEFS = """#define TWICE(x) ((x) * 2)
#define CAT(a, b) a##b
#define STR(a) #a
#define LOG(fmt, ...) printf_like(fmt, __VA_ARGS__)
#define EMPTY
#define SPLIT 1 + \\
  2
"""
GCC_PRAGMAS = """#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC visibility push(default)
template <class T> int shifted(T t) { return t << 40; }
#pragma GCC visibility pop
#pragma GCC diagnostic pop
#pragma GCC poison nothing
"""
GUARD = "#ifndef GUARD_H\n#define GUARD_H\n#define GUARDED 7\n#endif\n"
ONCE = "#pragma once\n#ifdef ONCE_SEEN\n#error once.h entered twice\n#endif\n#define ONCE_SEEN 1\n"
STACKS = """#define P 1
#pragma push_macro("P")
#undef P
#define P 2
#pragma push_macro("P")
#pragma push_macro("P")
#undef P
#define P 3
#pragma push_macro("Q")
#define Q 9
#define F(x) ((x) + 100)
#pragma push_macro("F")
#undef F
#define F(x) (x)
"""
# A prefix whose header file and restored definitions take over a megabyte
# each (read and made in bulk).
MANY = "".join("#define M%d(a, b) ((a) * %d + (b) - M%d_V)\n#define M%d_V %d\n" % (i, i, i, i, i) for i in range(13000))
CODE = "int printf_like(const char *, ...);\nint use(void) { return TWICE(3) + CAT(1, 2) + SPLIT; }\n"

# name: (files, source, options)
CASES = [
    ("macros", {"defs.h": DEFS},
     '#include "defs.h"\n#define LOCAL 5\n' + CODE + 'const char *s = STR(abc);\nint l(void) { return LOG("%d", LOCAL); }\n', []),
    ("command-line-macros", {"undef.h": "#undef GONE\n#undef WIDTH\n#define WIDTH 8\n#define ADDED WIDTH\n"},
     '#include "undef.h"\n#ifdef GONE\nint gone;\n#endif\nint w = WIDTH + ADDED + KEEP;\n', ["-DWIDTH=3", "-DGONE", "-DKEEP=1"]),
    # Included again after the stop: the guard and once records come back
    # with the file (once.h stops with #error when entered twice).
    ("guards-and-once", {"guard.h": GUARD, "once.h": ONCE},
     '#include "guard.h"\n#include "once.h"\nint x = GUARDED + ONCE_SEEN;\n#include "guard.h"\n#include "once.h"\n'
     '#undef GUARD_H\n#include "guard.h"\nint y = GUARDED;\n', []),
    ("counter", {"count.h": "#if __COUNTER__ + __COUNTER__ > 100\n#error\n#endif\n"},
     '#include "count.h"\nint c[] = { __COUNTER__, __COUNTER__ };\n', []),
    # Positions: a redefinition warning names the header line, __LINE__ and
    # __FILE__ after the stop, a nested include chain, an empty header and
    # one without a final line end, an angle include from a directory.
    ("positions", {"a.h": '\n\n#include "b.h"\n#define FROM_A 1\n', "b.h": "/* b */\n#include \"c.h\"\n#define FROM_B __LINE__\n",
                   "c.h": "", "d.h": "#define NO_END 4", "inc/sys.h": "#define SYS 9\n"},
     '#include "a.h"\n#include "d.h"\n#include <sys.h>\n#define SPLICED \\\n  11\n\nint at = __LINE__ + FROM_B + NO_END + SYS;\n'
     'const char *f = __FILE__;\n#define FROM_A 2\nint a = FROM_A + SPLICED;\n', ["-Iinc"]),
    # System headers (one included twice, the second time skipped by its
    # guard) for the dependency lines and the include listing below.
    ("system-headers", {"sys/s.h": "#ifndef S_H\n#define S_H\n#include <t.h>\n#define S 1\n#endif\n",
                        "sys/t.h": "#define T 2\n", "local.h": "#include <s.h>\n#define L 3\n"},
     '#include "local.h"\n#include <s.h>\nint s = S + T + L;\n', ["--sys_include=sys"]),
    ("large-prefix", {"many.h": MANY}, '#include "many.h"\nint m = M0(1, 2) + M12999(3, 4) + M6500_V;\n', []),
    ("c++", {"defs.h": DEFS}, '#include "defs.h"\n' + CODE.replace("(void)", "()"), CXX),
    # push_macro stacks: an entry whose symbol was undefined since (detached),
    # the current symbol pushed twice, an undefined name, a function-like
    # macro, a push in the primary source; the pops after the stop, and
    # one pop too many (warning 1448).
    ("macro-stacks", {"push.h": STACKS},
     '#include "push.h"\n#define R 4\n#pragma push_macro("R")\n#undef R\n#define R 5\n'
     'int a = P + R + F(1);\n#pragma pop_macro("P")\n#pragma pop_macro("R")\nint b = P + R;\n'
     '#pragma pop_macro("P")\n#pragma pop_macro("F")\nint c = P + F(2);\n#pragma pop_macro("P")\nint d = P;\n'
     '#pragma pop_macro("Q")\n#ifdef Q\n#error Q came back\n#endif\n#pragma pop_macro("P")\n', []),
    # GCC pragmas: the unknown ones warn (in the header, not in the system
    # header), system_header makes the rest of its file a system header,
    # so that a template's instance after the stop warns for the one
    # defined before it only.
    ("c++-gcc-pragmas", {"gcc.h": GCC_PRAGMAS + "#include \"sys.h\"\n",
                         "sys.h": "#pragma GCC diagnostic push\n#pragma GCC system_header\n" +
                                  GCC_PRAGMAS.replace("shifted", "shifted_too") + "template <class T> int shifted_sys(T t) { return t << 40; }\n"},
     '#include "gcc.h"\nint use(int a) { return shifted(a) + shifted_sys(a); }\n', CXX + ["-Xgnuversion=470"]),
]

# Prefixes whose state is not restored: the file is made and matches, and
# the prefix is compiled from source.
UNRESTORED = [
    ("declarations", {"decl.h": "typedef int word;\n"}, '#include "decl.h"\nword w;\n', []),
    ("pragma-pack", {"pack.h": "#pragma pack(2)\n"}, '#include "pack.h"\nstruct s { char c; int i; } v;\n', []),
    # The code generator's pragmas (a weak reference, a control) are taken
    # from source: the state holds none of theirs.
    ("pragma-weak", {"weak.h": "int g(void);\n#pragma weak g\n"}, '#include "weak.h"\nint use(void) { return g(); }\n', []),
    ("pragma-control", {"ctrl.h": "#pragma control perfwarn=1\nint g(int);\n"},
     '#include "ctrl.h"\ndouble use(int a) { return g(a) + g(a + 1); }\n', []),
    # Messages of the prefix, printed again by the restored prefix
    # (prefix-messages.test has more).
    ("prefix-messages", {"w.h": "#define A 1\n#define A 2\n#warning careful\n"}, '#include "w.h"\nint a = A;\n', []),
]


def run(args, cwd):
    p = subprocess.run([ours] + args, cwd=cwd, capture_output=True)
    return p.returncode, p.stdout, p.stderr.decode("utf-8", "replace")


def setup(name, files, source):
    d = os.path.join(work, name)
    os.makedirs(d)
    for f, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(d, f)), exist_ok=True)
        with open(os.path.join(d, f), "w") as out:
            out.write(text)
    suffix = ".cpp" if name.startswith("c++") else ".c"
    with open(os.path.join(d, "unit" + suffix), "w") as out:
        out.write(source)
    return d, "unit" + suffix


NOTE = re.compile(r'^"[^"]*": (creating|using|precompiled header file).*\n', re.M)


def outputs(d, unit, options, pch):
    """Messages (without the header-file notes), IL dump, object."""
    # No --no_code_gen: the option would keep the file from being used.
    _, il, il_err = run(options + pch + ["-tr1", unit, "-s", "il.o"], d)
    status, _, err = run(options + pch + ["-g", unit, "-s", "unit.o"], d)
    with open(os.path.join(d, "unit.o"), "rb") as f:
        obj = f.read()
    # Every macro defined at the end of the unit, in order: listed by a
    # compiling run (a preprocessing run uses no header file), with a file
    # made under the same options.
    listing = ["--list_macros", "--no_preproc_only"]
    macro_pch = [p.replace("unit.pch", "macros.pch") for p in pch]
    _, macros, macros_err = run(options + macro_pch + listing + [unit, "-s", "macros.o"], d)
    # The three runs must take their files alike (an option that differs
    # from the making run's would have one refused, and the compare would
    # be between two runs from source).
    first = lambda text: text.splitlines()[0].replace("macros.pch", "unit.pch") if text else ""
    agree = first(il_err) == first(err) == first(macros_err)
    return status, NOTE.sub("", err), mask_addresses(il.decode("utf-8", "replace")), obj, err, macros, agree


shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)
for name, files, source, options in CASES + UNRESTORED:
    d, unit = setup(name, files, source)
    plain = outputs(d, unit, options, [])
    run(options + ["--create_pch=unit.pch", unit, "-s", "create.o"], d)
    run(options + ["--list_macros", "--no_preproc_only", "--create_pch=macros.pch", unit, "-s", "create.o"], d)
    used = outputs(d, unit, options, ["--use_pch=unit.pch"])
    note = used[4].splitlines()[0] if used[4] else "(no note)"
    print(f"{name}: {note} | status={used[0]} same-messages={plain[1] == used[1]} same-il={plain[2] == used[2]} "
          f"same-object={plain[3] == used[3]} same-macros={plain[5] == used[5]} messages={len(plain[1].splitlines())} "
          f"runs-agree={used[6]}")

# __TIME__ after the stop is the time of the unit's own translation, not
# that of the run that made the file (a second later at least).
d, unit = setup("date-time", {"a.h": "#define A 1\n"}, '#include "a.h"\nconst char *t = __TIME__;\n')
TIME = re.compile(rb'"\d\d:\d\d:\d\d"')
_, made_il, _ = run(["--create_pch=unit.pch", "-tr1", unit, "-s", "made.o"], d)
time.sleep(1.2)
_, used_il, err = run(["--use_pch=unit.pch", "-tr1", unit, "-s", "used.o"], d)
made_time, used_time = TIME.findall(made_il), TIME.findall(used_il)
print(f"date-time: {err.splitlines()[0]} | current-time={len(made_time) == 1 and made_time != used_time}")

# The same source laid out differently before the stop (same directives):
# the positions would differ, so the state is not taken.
d = os.path.join(work, "macros")
with open(os.path.join(d, "unit.c")) as f:
    text = f.read()
with open(os.path.join(d, "moved.c"), "w") as f:
    f.write("/* one more line */\n" + text)
status, _, err = run(["--use_pch=unit.pch", "moved.c", "-s", "moved.o"], d)
print(f"moved-lines: {err.splitlines()[0]} | status={status}")
# A unit whose prefix goes on past the file's stop: the state stands for
# its first lines, and the rest of its prefix is read from source.
with open(os.path.join(d, "longer.c"), "w") as f:
    f.write(text.replace("#define LOCAL 5\n", "#define LOCAL 5\n#define EXTRA 6\n") + "int e = EXTRA;\n")
plain = outputs(d, "longer.c", [], [])
used = outputs(d, "longer.c", [], ["--use_pch=unit.pch"])
print(f"longer-prefix: {used[4].splitlines()[0]} | status={used[0]} same-il={plain[2] == used[2]} "
      f"same-object={plain[3] == used[3]} same-macros={plain[5] == used[5]}")
# Dependency lines (all headers, and without the system ones) and the
# include listing of a restored prefix: as when the prefix is read.
for case, options in (("positions", ["-Iinc"]), ("system-headers", ["--sys_include=sys"])):
    cd = os.path.join(work, case)
    same = []
    for extra, out in ((["-M2", "deps.d"], "deps.d"), (["-M3", "deps.d"], "deps.d"), (["-H"], None)):
        texts, notes = [], []
        for pch in ([], ["--use_pch=unit.pch"]):
            _, _, err = run(options + pch + extra + ["unit.c", "-s", "deps.o"], cd)
            notes.append(err.splitlines()[0] if pch and err else "")
            texts.append(open(os.path.join(cd, out)).read() if out else NOTE.sub("", err))
        same.append(f"{extra[0]}={texts[0] == texts[1] and texts[0] != ''}")
    print(f"file-listing {case}: {notes[1]} | {' '.join(same)}")
# A run writing a source listing: the prefix's lines must be in it.
run(["--list=plain.lst", "unit.c", "-s", "listed.o"], d)
status, out, err = run(["--use_pch=unit.pch", "--list=used.lst", "unit.c", "-s", "listed.o"], d)
same = open(os.path.join(d, "plain.lst")).read() == open(os.path.join(d, "used.lst")).read()
print(f"source-listing: {err.splitlines()[0]} | same-listing={same}")

# Automatic mode with --pch_verbose: the warnings about the candidates it
# refuses (a foreign file, a stale one it removes) are not the prefix's,
# so the file it makes in their place still carries the state.
d, unit = setup("automatic", {"a.h": "#define A 1\n"}, '#include "a.h"\nint a = A;\n')
with open(os.path.join(d, "foreign.pch"), "w") as f:
    f.write("not a header file\n")
AUTO = ["--pch", "--pch_verbose", unit, "-s", "auto.o"]
# A file of the directory that other users may write (or that another
# user owns) is not considered, and is replaced by one of the user's own.
for step in ("foreign-candidate", "after-foreign", "stale-candidate", "after-stale", "others-may-write",
             "after-others"):
    if step == "stale-candidate":
        os.utime(os.path.join(d, "a.h"), (1, 1))
    if step == "others-may-write":
        os.chmod(os.path.join(d, "unit.pch"), 0o666)
    status, _, err = run(AUTO, d)
    print(f"automatic {step}: {' / '.join(l for l in err.splitlines() if l.strip())} | status={status}")


# Damaged states: the file is taken apart by its layout, one value of the
# state changed, and the checksum made right again, as a writer would.
def word(data, at):
    return int.from_bytes(data[at:at + 4], "little")


def first_macro_replacement(data, payload):
    """Offset of the replacement items of the first macro with parameters."""
    at = payload + 4
    while True:
        at += 4
        at += 4 + word(data, at)  # name
        at += 8 + 3
        count = word(data, at)
        at += 8
        for _ in range(count):
            at += 4 + word(data, at) + 1
        size = word(data, at)
        at += 4
        if count and size:
            return at
        at += max(size - 1, 0)


def first_stack_symbol(data, payload):
    """Offset of the symbol word of the first push_macro entry."""
    at = payload + 4
    for _ in range(word(data, payload)):  # detached symbols
        at += 4 + word(data, at) + 9
    at += 4
    return at + 4 + word(data, at)


def body_of(case):
    body = bytearray(open(os.path.join(work, case, "unit.pch"), "rb").read())[:-8]
    return body, state_sections(body)[1]


body, sec = body_of("macros")
stacks_body, stacks_sec = body_of("macro-stacks")
FILES, MAP, MACROS, INFO, STACKS, PRAGMAS = 2, 3, 4, 5, 7, 8
replacement = first_macro_replacement(body, sec[MACROS][1])
damages = [
    ("other-state-format", sec[1][1], 1),
    ("file-parent-ahead", sec[FILES][1] + 4, 5),
    ("map-file-out-of-range", sec[MAP][1] + 4, 999),
    ("map-out-of-order", sec[MAP][1] + 4 + 16 + 4, 0),
    ("macro-count-huge", sec[MACROS][1], 0x7FFFFFFF),
    ("parameter-out-of-range", replacement, 0x00000903),
    ("section-longer-than-state", sec[FILES][0], 0x10000),
    ("section-shorter", sec[INFO][0], 1),
    ("section-tag-unknown", sec[MAP][0] - 4, 9),
    ("stack-symbol-out-of-range", first_stack_symbol(stacks_body, stacks_sec[STACKS][1]), 99),
    ("pragma-kind-unknown", stacks_sec[PRAGMAS][1] + 4, 99),
]
for name, at, value in damages:
    case = "macro-stacks" if name.startswith(("stack-", "pragma-")) else "macros"
    d = os.path.join(work, case)
    damaged = bytearray(stacks_body if case == "macro-stacks" else body)
    damaged[at:at + 4] = value.to_bytes(4, "little")
    with open(os.path.join(d, "damaged.pch"), "wb") as f:
        f.write(damaged + checksum(damaged).to_bytes(8, "little"))
    status, _, err = run(["--use_pch=damaged.pch", "--pch_verbose", "unit.c", "-s", "damaged.o"], d)
    same = open(os.path.join(d, "damaged.o"), "rb").read() == open(os.path.join(d, "create.o"), "rb").read()
    print(f"{name}: {' / '.join(err.splitlines())} | status={status} same-object={same}")
