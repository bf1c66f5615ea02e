# Header prefixes of the test library's C headers (each alone, then all of
# them) and of a header of plain C declarations used in every way a unit
# uses them after the stop. For each case and each of -O0, -O2 and -g: the
# object of a unit using the header file must be the object from source
# byte for byte (debug information included), and its messages and status
# the ones from source (an erroneous redeclaration after the stop), and at
# -O0 the IL it hands on (dumped with -tr1) the IL from source. One
# line per case: what --pch_verbose says of the state when the file is
# made, what the using run says of it, and the compares.
#   library_prefixes.py KORVOYORCF WORK INCLUDE
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from il_mask import mask_addresses  # noqa: E402

ours, work, include = (os.path.abspath(a) for a in sys.argv[1:4])
OPTIONS = ["-Xc=mixed+gnu_ext+c99", "-I" + include]
LEVELS = [["-O0"], ["-O2"], ["-O0", "-g"]]
HEADERS = sorted(n for n in os.listdir(include) if n.endswith(".h"))
MAIN = "int main(void) { return 0; }\n"

# The combined prefix, and a unit that calls, takes sizes and uses
# constants of what it declares.
ALL = "".join("#include <%s>\n" % h for h in HEADERS)
ALL_USE = """int main(int argc, char **argv) {
  char buffer[32];
  size_t n = strlen(argv[0]);
  int *p = (int *) malloc(sizeof(int) * 4);
  snprintf(buffer, sizeof buffer, "%d", (int) n);
  if (p) free(p);
  return isdigit((unsigned char) buffer[0]) ? (int) (n + sizeof(FILE *) + sizeof(fpos_t)) : EOF;
}
"""

DECLS = """typedef unsigned long word_t;
typedef struct node node_t;
struct node { word_t value; node_t *next; };
struct later;
union number { int i; float f; };
enum colour { RED, GREEN = 4, BLUE };
enum { LIMIT = BLUE * 2 };
extern int counter;
extern const char *names[];
int add(int, int);
word_t sum(const node_t *list);
typedef int (*callback)(int, char **);
extern callback handler;
"""
USES = [
    ("calls", "int run(node_t *l) { return add(counter, 2) + (int) sum(l) + handler(1, 0); }\n"),
    ("sizeof", "int sizes(void) { return (int) (sizeof(word_t) + sizeof(node_t) + sizeof(union number)); }\n"),
    ("tag-completed-later", "struct later { char c[5]; };\nint size_of_later(void) { return (int) sizeof(struct later); }\n"),
    ("enum-constants", "int table[LIMIT + GREEN];\n"
     "int pick(enum colour c) { switch (c) { case RED: return 1; case BLUE: return 2; default: return LIMIT; } }\n"),
    ("compatible-redeclarations", "int add(int a, int b);\nint counter = 3;\n"
     "int add(int a, int b) { return a + b + counter; }\nconst char *names[] = { \"a\", \"b\" };\n"),
    ("conflicting-redeclaration", "double add(int, int);\nint use(void) { return add(1, 2); }\n"),
    ("conflicting-tag", "union node { int x; };\n"),
]

CASES = [(h, "#include <%s>\n" % h, MAIN) for h in HEADERS] + [("all-headers", ALL, ALL_USE)]
CASES += [("decls." + name, '#include "decls.h"\n', use) for name, use in USES]
# The format attributes of the prefix check the calls after the stop.
CASES += [("stdio.format-checked", "#include <stdio.h>\n",
           'int main(void) { printf("%d %s\\n", "not a number", 3); return 0; }\n')]
# The header-file notes of --pch_verbose, left out of the compares.
NOTE = re.compile(r'^"[^"]*": (creating|using|precompiled header file|the file holds).*\n', re.M)


def run(args, cwd):
    p = subprocess.run([ours] + OPTIONS + args, cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stderr


def il_dump(args, cwd):
    """The unit's IL as dumped by a compiling run, addresses left out."""
    p = subprocess.run([ours] + OPTIONS + ["-tr1"] + args, cwd=cwd, capture_output=True, text=True)
    return mask_addresses(p.stdout)


shutil.rmtree(work, ignore_errors=True)
for name, prefix, use in CASES:
    d = os.path.join(work, name)
    os.makedirs(d)
    with open(os.path.join(d, "decls.h"), "w") as f:
        f.write(DECLS)
    with open(os.path.join(d, "unit.c"), "w") as f:
        f.write(prefix + use)
    # A unit with errors makes no header file: one with the same prefix does.
    with open(os.path.join(d, "clean.c"), "w") as f:
        f.write(prefix + MAIN)
    said = used = ""
    same_objects = same_messages = True
    same_il = None
    statuses = set()
    for k, level in enumerate(LEVELS):
        pch = "unit%d.pch" % k
        plain_status, plain = run(level + ["unit.c", "-s", "plain.o"], d)
        maker = "unit.c" if plain_status == 0 else "clean.c"
        _, made = run(level + ["--pch_verbose", "--create_pch=" + pch, maker, "-s", "made.o"], d)
        status, using = run(level + ["--pch_verbose", "--use_pch=" + pch, "unit.c", "-s", "used.o"], d)
        statuses.add(status)
        why = [l.split(": ", 2)[-1] for l in made.splitlines() if "no front-end state saved" in l]
        said = said or (why[0] if why else "state saved")
        took = ["state restored" if "using precompiled header file" in l else l.split("; ", 1)[-1]
                for l in using.splitlines() if "using precompiled" in l or "matches;" in l]
        used = used or (took[0] if took else "not used: " + using.strip())
        # A unit with errors leaves no object.
        objects = [os.path.join(d, o) for o in ("plain.o", "made.o", "used.o")]
        if plain_status == 0:
            data = [open(o, "rb").read() for o in objects]
            same_objects = same_objects and len(data[0]) > 0 and data[0] == data[1] == data[2]
        else:
            same_objects = same_objects and not os.path.exists(objects[2])
        same_messages = same_messages and status == plain_status and NOTE.sub("", using) == plain
        if k == 0 and plain_status == 0:
            # The IL the unit hands on, from source and from the header file.
            same_il = il_dump(["unit.c", "-s", "il.o"], d) == il_dump(["--use_pch=" + pch, "unit.c", "-s", "il.o"], d)
        for o in objects:
            if os.path.exists(o):
                os.remove(o)
    print("%s: %s | %s | status=%s same-objects=%s same-messages=%s%s" % (
        name, said, used, ",".join(map(str, sorted(statuses))), same_objects, same_messages,
        "" if same_il is None else " same-il=%s" % same_il))
