# Header prefixes that declare entities, one per line: what --pch_verbose
# says of the state when the file is made (a prefix with anything beyond
# C typedefs, tags, enumerators, extern variables and routine declarations
# is named by its first such construct), whether the unit using the file
# restored it, and whether that unit compiles to the object it gives with
# no header file.
#   declaring_prefixes.py KORVOYORCF WORK
import os
import shutil
import subprocess
import sys

ours, work = (os.path.abspath(a) for a in sys.argv[1:3])
GNU = ["-Xc=mixed+gnu_ext+c99"]
CXX = ["-Xc=cp+bool+wchar_t+rtti", "--c++11"]
C_ONLY = """typedef int T;
struct S { int a : 3; T b; struct S *next; };
union U { int i; float f; };
enum E { A, B = 4, C };
typedef struct S S_t;
struct incomplete;
extern int v;
extern const char *names[];
int f(int, char *p);
int g();
static int h(int);
typedef int (*callback)(int, char **);
extern int table[B + 2];
"""
USE = "int use(void) { return B + C + (int) sizeof(struct S) + (int) sizeof(table); }\n"

CASES = [
    ("c-declarations", C_ONLY, GNU),
    ("routine-definition", "int f(int x) { return x; }\n", GNU),
    ("static-inline-definition", "static inline int f(int x) { return x + 1; }\n", GNU),
    ("tentative-definition", "int v;\n", GNU),
    ("static-variable", "static int v;\n", GNU),
    ("initialiser", "extern int v = 3;\n", GNU),
    # Thread-local storage is kept as an attribute of the variable, a mark
    # the IL keeps.
    ("thread-local", "extern __thread int tls;\n", GNU),
    ("routine-attribute", "extern int f(int) __attribute__((__nothrow__));\n", GNU),
    # Attributes kept on a parameter and on a field, and one that makes a
    # vector type.
    ("parameter-attribute", "void f(int *p __attribute__((unused)));\n", GNU),
    ("vector-typedef", "typedef int v4 __attribute__((vector_size(16)));\n", GNU),
    ("field-attribute", "struct S { char c; int a __attribute__((aligned(8))); };\n", GNU),
    ("packed-struct", "struct __attribute__((packed)) S { char a; int b; };\n", GNU),
    ("assembler-name", 'int f(void) __asm__("g");\n', GNU),
    ("file-scope-asm", '__asm__("nop");\n', GNU),
    # A builtin declared again: as it was (nothing changes), then inline,
    # which changes the entry made before the prefix.
    ("builtin-again", "void __builtin_eieio(void);\n", GNU),
    ("builtin-made-inline", "inline void __builtin_eieio(void);\n", GNU),
    # The predeclared incomplete struct completed, and only used.
    ("predeclared-struct-completed", "struct _IO_FILE { int fd; };\n", GNU),
    ("predeclared-struct-used", "typedef struct _IO_FILE FILE;\nextern FILE *in;\nint next(FILE *);\n", GNU),
    ("c++", "struct S { int a; };\n", CXX),
]


def run(args, cwd):
    p = subprocess.run([ours] + args, cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stderr


shutil.rmtree(work, ignore_errors=True)
for name, header, options in CASES:
    d = os.path.join(work, name)
    os.makedirs(d)
    with open(os.path.join(d, "h.h"), "w") as f:
        f.write(header)
    unit = "unit.cpp" if options is CXX else "unit.c"
    with open(os.path.join(d, unit), "w") as f:
        f.write('#include "h.h"\n' + (USE if header is C_ONLY else "int main(void) { return 0; }\n"))
    run(options + [unit, "-s", "plain.o"], d)
    _, made = run(options + ["--pch_verbose", "--create_pch=unit.pch", unit, "-s", "made.o"], d)
    status, using = run(options + ["--use_pch=unit.pch", unit, "-s", "used.o"], d)
    same = all(open(os.path.join(d, o), "rb").read() == open(os.path.join(d, "plain.o"), "rb").read()
               for o in ("made.o", "used.o"))
    said = [l.split(": ", 2)[-1] for l in made.splitlines() if "no front-end state saved" in l]
    restored = "using precompiled header file" in using
    print(f"{name}: {said[0] if said else 'state saved'} | restored={restored} status={status} same-object={same}")
