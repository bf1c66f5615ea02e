#!/usr/bin/env python3
"""Inputs whose compile time or memory could grow faster than their size,
each generated at several sizes and compiled to an object by korvoyorcf
(-O0, or the level --opt names) and by powerpc-linux-gnu-gcc -c at the same
level side by side in one run. Prints a
table of processor time (user + system, best of --runs) and peak resident
memory (largest process of the run) per case and size. Not a test: run it
by hand.

    tests/bench/scaling_speed.py build/korvoyorcf [--cases a,b,...]
        [--sizes N,N,...] [--runs R] [--timeout S] [--also PATH] [--opt 0|1|2|3]
        [--no-gcc]

Cases (default sizes in brackets):
  class-chain     single inheritance C0 <- C1 <- ... <- CN-1, C++  [500,1000,2000]
  nested-classes  struct S0 { struct S1 { ... }; }; N levels, C++  [500,1000,2000]
  local-classes   the same nest inside a function, C++              [500,1000,2000]
  nested-methods  the same nest, each level with a member function   [500,1000,2000]
  typedef-chain   typedef int t0; typedef t0 t1; ...                [20000,100000,400000]
  init-braces     int x = {{...{1}...}}; with N levels of braces    [10000,40000]
  flat-braces     int a[] = {0, 1, ..., N-1}; one flat brace list   [10000,100000,400000]
  array-braces    int a[] = {{...{1}...}}; with N levels of braces  [10000,40000]
  macro-nest      F(F(...F(1)...)) with N calls, #define F(x) x     [1250,2500,5000]
  macro-args      one macro of N parameters, called once            [1000,4000,16000]
  macro-chain     #define Mi(x) Mi-1(x) for i < N, M(N-1)(1) called  [1000,4000,16000]
  macro-body      an object-like macro of N tokens used 64 times    [4000,16000,64000]
  sum-expr        return x*0+x*1+...+x*(N-1);                       [10000,40000,160000]
  switch          one switch of N cases                             [10000,100000]
  dense-switch    one switch of N consecutive cases, a jump table   [10000,30000,100000]
  big-routine     one routine of N statement lines                  [25000,100000]
  stores          a[i] = x * (i+3); for i < N, written out          [5000,10000,20000]
  member-chain    return p->n->n-> ... ->n->v; with N ->n           [2000,4000,8000,16000]
  params          int f(int a0, ..., int aN-1) defined, using a0   [10000,50000,100000]
  array-dims      int p[1][1]...[1] with N dimensions               [10000,50000,100000]
  array-uses      the same array passed, pointed at and measured    [10000,50000,100000]
  subscripts      the same array read as p[0][0]...[0]              [2000,5000,10000]
  attributes      N __attribute__((unused)) on one declaration      [10000,50000,100000]
  fnptr-nest      int (*(*...(*f)(int)...)(int))(int), N levels     [5000,10000,20000]
  bases           struct D : B0, B1, ..., BN-1 {}, C++              [1000,4000,20000]
  polymorphic-chain  the class chain, each class overriding int f(),
                  with an object of CN-1, C++                       [500,1000,2000]
  polymorphic-pairs  the same chain with two functions, f and g, that
                  every class overrides                             [500,1000,2000]
  virtual-diamonds  Li : Ai, Bi with Ai, Bi : virtual Li-1, an object  [10,20,50]
                  of LN-1, C++ (g++ grows exponentially: its 30 takes minutes)
  else-if         if (x == 0) ... else if (x == N-1) ...; one chain  [10000,30000,100000]
  nested-if       if (x > 0) { if (x > 1) { ... } }, N deep         [10000,30000,100000]
  nested-switch   a switch in each switch's default, N deep         [10000,30000,100000]

--also times a second korvoyorcf (an earlier build) in a column of its
own; --no-gcc leaves the gcc column out (its figures do not change
between builds). --timeout (seconds, default 300) stops one compile; a case whose
compile timed out or failed shows it in its row and skips its larger
sizes for that compiler.
"""
import argparse
import os
import resource
import signal
import subprocess
import sys
import tempfile
import time

GCC = ["powerpc-linux-gnu-gcc", "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields", "-c"]
OURS_C = ["-Xc=mixed+gnu_ext+c99"]
OURS_CXX = ["-Xc=cp+bool+wchar_t", "--c++11"]


def class_chain(n):
    out = ["struct C0 { int m0; };\n"]
    for i in range(1, n):
        out.append("struct C%d : C%d { int m%d; };\n" % (i, i - 1, i))
    # The size forces the layout of the whole chain into the object.
    out.append("int size = sizeof(C%d);\n" % (n - 1))
    return "".join(out)


def nested_classes(n):
    # Each level has a member and the outermost an object, so every
    # level's class is laid out and named.
    out = ["struct S%d { int m%d;\n" % (i, i) for i in range(n)]
    out.append("};\n" * n)
    out.append("S0 object;\n")
    return "".join(out)


def nested_methods(n):
    # A member function defined in its class is compiled with every
    # enclosing class's scope entered again.
    out = ["struct S%d { int m%d; int get%d() { return m%d; }\n" % (i, i, i, i) for i in range(n)]
    out.append("};\n" * n)
    out.append("S0 object;\nint use() { return object.get0(); }\n")
    return "".join(out)


def local_classes(n):
    out = ["int f() {\n"] + ["struct S%d { int m%d;\n" % (i, i) for i in range(n)]
    out.append("};\n" * n)
    out.append("S0 object; object.m0 = 1; return object.m0;\n}\n")
    return "".join(out)


def typedef_chain(n):
    out = ["typedef int t0;\n"]
    for i in range(1, n):
        out.append("typedef t%d t%d;\n" % (i - 1, i))
    out.append("t%d last = 3;\nint get(void) { t%d v = last; return v; }\n" % (n - 1, n - 1))
    return "".join(out)


def init_braces(n):
    return "int x = " + "{" * n + "1" + "}" * n + ";\nint get(void) { return x; }\n"


def flat_braces(n):
    return "int a[] = {" + ", ".join(str(i) for i in range(n)) + "};\nint get(int i) { return a[i]; }\n"


def array_braces(n):
    return "int a[] = " + "{" * n + "1" + "}" * n + ";\nint get(void) { return a[0]; }\n"


def macro_args(n):
    names = ["p%d" % i for i in range(n)]
    return ("#define F(" + ", ".join(names) + ") " + " + ".join(names) + "\nint v = F(" +
            ", ".join(str(i & 7) for i in range(n)) + ");\n")


def macro_chain(n):
    # Each macro passes its argument on: the expansions nest N deep and
    # every name is checked against all enclosing ones.
    out = ["#define M0(x) x\n"] + ["#define M%d(x) M%d(x)\n" % (i, i - 1) for i in range(1, n)]
    out.append("int v = M%d(1);\n" % (n - 1))
    return "".join(out)


def macro_body(n):
    # The body is a brace list's elements: compiled they cost little next
    # to the rescans (a long sum would measure expression folding).
    out = ["#define BODY " + ",".join(str(i & 7) for i in range(n // 2)) + "\n"]
    out += ["int v%d[] = {BODY};\n" % i for i in range(64)]
    return "".join(out)


def macro_nest(n):
    return "#define F(x) x\nint v = " + "F(" * n + "1" + ")" * n + ";\n"


def sum_expr(n):
    terms = "+".join("x*%d" % i for i in range(n))
    return "int sum(int x)\n{\n  return %s;\n}\n" % terms


def switch(n, step=3):
    out = ["int pick(int x)\n{\n  int r = 0;\n  switch (x) {\n"]
    for i in range(n):
        out.append("  case %d: r = %d; break;\n" % (i * step, i ^ 0x55))
    out.append("  default: r = -1;\n  }\n  return r;\n}\n")
    return "".join(out)


def dense_switch(n):
    # Every case ends at the one block after the switch: a join of N
    # predecessors, each setting r.
    return switch(n, 1)


def big_routine(n):
    out = ["int g[64];\nint body(int a, int b)\n{\n  int s = 0, t = 1;\n"]
    forms = ["  s = s + a * %d;\n", "  t = t ^ (s >> %d);\n", "  g[%d & 63] = s - t;\n",
             "  if (s > %d) s = s - b;\n"]
    for i in range(n):
        out.append(forms[i % len(forms)] % i)
    out.append("  return s + t;\n}\n")
    return "".join(out)


def stores(n):
    out = ["void fill(int *a, int x)\n{\n"]
    for i in range(n):
        out.append("  a[%d] = x * (%d+3);\n" % (i, i))
    out.append("}\n")
    return "".join(out)


def member_chain(n):
    return "struct N { struct N *n; int v; };\nint f(struct N *p) { return p" + "->n" * n + "->v; }\n"


def params(n):
    return "int f(" + ", ".join("int a%d" % i for i in range(n)) + ")\n{\n  return a0;\n}\n"


def array_dims(n):
    return "int p" + "[1]" * n + ";\n"


def array_uses(n):
    rows = "[1]" * (n - 1)
    return ("int p[1]%s;\nvoid take(int (*a)%s);\n"
            "int f(void) { take(p); int (*r)%s = p; return sizeof p + sizeof p[0] + sizeof *r; }\n" % (rows, rows, rows))


def subscripts(n):
    return "int p" + "[1]" * n + ";\nint f(void) { return p" + "[0]" * n + "; }\n"


def attributes(n):
    return "int v " + " ".join(["__attribute__((unused))"] * n) + " = 1;\n"


def fnptr_nest(n):
    return "int " + "(*" * n + "f" + ")(int)" * n + ";\n"


def else_if(n):
    out = ["int pick(int x)\n{\n  int r = -1;\n  if (x == 0) r = 0;\n"]
    out += ["  else if (x == %d) r = %d;\n" % (i, i ^ 0x55) for i in range(1, n)]
    out.append("  return r;\n}\n")
    return "".join(out)


def nested_if(n):
    return ("int f(int x)\n{\n  int r = 0;\n" + "".join("if (x > %d) {\n" % i for i in range(n)) + "r = x;\n" +
            "}\n" * n + "  return r;\n}\n")


def nested_switch(n):
    return ("int f(int x)\n{\n  int r = 0;\n" +
            "".join("switch (x - %d) { case 0: r += %d; break; default:\n" % (i, i) for i in range(n)) +
            "r = -1;\n" + "}\n" * n + "  return r;\n}\n")


def bases(n):
    out = ["struct B%d { int m%d; };\n" % (i, i) for i in range(n)]
    out.append("struct D : " + ", ".join("B%d" % i for i in range(n)) + " { int d; };\n")
    out.append("int size = sizeof(D);\n")
    return "".join(out)


def polymorphic_chain(n):
    # Every class overrides the function of each of its base subobjects.
    out = ["struct C0 { int m0; virtual int f() { return 0; } };\n"]
    for i in range(1, n):
        out.append("struct C%d : C%d { int m%d; int f() { return %d; } };\n" % (i, i - 1, i, i))
    out.append("C%d object;\nint size = sizeof(C%d);\n" % (n - 1, n - 1))
    return "".join(out)


def polymorphic_pairs(n):
    # Each class's table and overrider records hold two functions.
    out = ["struct C0 { int m0; virtual int f() { return 0; } virtual int g() { return 0; } };\n"]
    for i in range(1, n):
        out.append("struct C%d : C%d { int m%d; int f() { return %d; } int g() { return %d; } };\n" %
                   (i, i - 1, i, i, -i))
    out.append("C%d object;\nint size = sizeof(C%d);\n" % (n - 1, n - 1))
    return "".join(out)


def virtual_diamonds(n):
    # Each level's class reaches the ones below along twice as many paths
    # as the level above; the object makes its initialization be weighed.
    out = ["struct L0 { int m; };\n"]
    for i in range(1, n):
        out.append("struct A%d : virtual L%d { int a; };\n" % (i, i - 1))
        out.append("struct B%d : virtual L%d { int b; };\n" % (i, i - 1))
        out.append("struct L%d : A%d, B%d { int l; };\n" % (i, i, i))
    out.append("L%d object;\nint size = sizeof(L%d);\n" % (n - 1, n - 1))
    return "".join(out)


# name: (generator, language, default sizes, warnings on). The braces
# case keeps its warnings (one per level, each echoing the long line): the
# messages are part of what it measures.
CASES = {
    "class-chain": (class_chain, "cpp", [500, 1000, 2000], False),
    "nested-classes": (nested_classes, "cpp", [500, 1000, 2000], False),
    "local-classes": (local_classes, "cpp", [500, 1000, 2000], False),
    "nested-methods": (nested_methods, "cpp", [500, 1000, 2000], False),
    "typedef-chain": (typedef_chain, "c", [20000, 100000, 400000], False),
    "init-braces": (init_braces, "c", [10000, 40000], True),
    "flat-braces": (flat_braces, "c", [10000, 100000, 400000], False),
    "array-braces": (array_braces, "c", [10000, 40000], True),
    "macro-nest": (macro_nest, "c", [1250, 2500, 5000], False),
    "macro-args": (macro_args, "c", [1000, 4000, 16000], False),
    "macro-chain": (macro_chain, "c", [1000, 4000, 16000], False),
    "macro-body": (macro_body, "c", [4000, 16000, 64000], False),
    "sum-expr": (sum_expr, "c", [10000, 40000, 160000], False),
    "switch": (switch, "c", [10000, 30000, 100000], False),
    "dense-switch": (dense_switch, "c", [10000, 30000, 100000], False),
    "big-routine": (big_routine, "c", [25000, 100000, 400000], False),
    "stores": (stores, "c", [5000, 10000, 20000], False),
    "member-chain": (member_chain, "c", [2000, 4000, 8000, 16000], False),
    "params": (params, "c", [10000, 50000, 100000], False),
    "array-dims": (array_dims, "c", [10000, 50000, 100000], False),
    "array-uses": (array_uses, "c", [10000, 50000, 100000], False),
    "subscripts": (subscripts, "c", [2000, 5000, 10000], False),
    "attributes": (attributes, "c", [10000, 50000, 100000], False),
    "fnptr-nest": (fnptr_nest, "c", [5000, 10000, 20000], False),
    "bases": (bases, "cpp", [1000, 4000, 20000], False),
    "polymorphic-chain": (polymorphic_chain, "cpp", [500, 1000, 2000], False),
    "polymorphic-pairs": (polymorphic_pairs, "cpp", [500, 1000, 2000], False),
    "virtual-diamonds": (virtual_diamonds, "cpp", [10, 20, 50], False),
    "else-if": (else_if, "c", [10000, 30000, 100000], False),
    "nested-if": (nested_if, "c", [10000, 30000, 100000], False),
    "nested-switch": (nested_switch, "c", [10000, 30000, 100000], False),
}


# The peak memory of a process forked from this script counts the script's
# own pages (Linux keeps the high-water mark across exec): each compile runs
# under /usr/bin/time, a small process, which reports its child alone.
TIME = "/usr/bin/time"


def measure(cmd, cwd, runs, timeout):
    """Best processor time and largest peak memory (MB) of the runs, or a
    short reason when the compile failed or timed out."""
    best, peak = None, 0
    timed = os.access(TIME, os.X_OK)
    for _ in range(runs):
        # Messages go to a file: a pipe left unread would stall a compiler
        # that reports many warnings.
        with tempfile.TemporaryFile() as log, tempfile.NamedTemporaryFile(mode="r") as usage_file:
            run = [TIME, "-f", "%U %S %M", "-o", usage_file.name] + cmd if timed else cmd
            p = subprocess.Popen(run, cwd=cwd, stdout=subprocess.DEVNULL, stderr=log, start_new_session=True)
            start = time.monotonic()
            while True:
                pid, status, usage = os.wait4(p.pid, os.WNOHANG)
                if pid:
                    break
                if time.monotonic() - start > timeout:
                    os.killpg(p.pid, signal.SIGKILL)
                    os.wait4(p.pid, 0)
                    return None, None, ">%ds" % timeout
                time.sleep(0.02)
            log.seek(0)
            err = log.read().decode(errors="replace")
            figures = usage_file.read().split() if timed else []
        if os.waitstatus_to_exitcode(status) != 0:
            line = (err.strip().splitlines() or ["?"])[-1]
            return None, None, "failed: " + line[:60]
        if len(figures) >= 3:
            t, rss_kb = float(figures[-3]) + float(figures[-2]), float(figures[-1])
        else:
            t, rss_kb = usage.ru_utime + usage.ru_stime, usage.ru_maxrss
        best = t if best is None else min(best, t)
        peak = max(peak, rss_kb / 1024.0)
    return best, peak, None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("korvoyorcf")
    ap.add_argument("--cases", default=",".join(CASES))
    ap.add_argument("--sizes", help="sizes for every chosen case, comma-separated")
    ap.add_argument("--runs", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=300)
    ap.add_argument("--also", help="another korvoyorcf to time alongside")
    ap.add_argument("--opt", choices="0123", default="0", help="optimisation level of both compilers")
    ap.add_argument("--no-gcc", action="store_true", help="time the korvoyorcf builds only")
    a = ap.parse_args()
    compilers = [("ours", os.path.abspath(a.korvoyorcf))]
    if a.also:
        compilers.append(("also", os.path.abspath(a.also)))
    if not a.no_gcc:
        compilers.append(("gcc", None))
    head = "%-14s %8s %9s" % ("case", "size", "bytes")
    for label, _ in compilers:
        head += " %10s %8s" % (label + " s", "MB")
    print(head, flush=True)
    with tempfile.TemporaryDirectory() as work:
        for name in a.cases.split(","):
            generate, lang, sizes, warnings = CASES[name]
            if a.sizes:
                sizes = [int(s) for s in a.sizes.split(",")]
            given_up = set()
            for n in sizes:
                src = os.path.join(work, "%s.%s" % (name, lang))
                with open(src, "w") as f:
                    f.write(generate(n))
                row = "%-14s %8d %9d" % (name, n, os.path.getsize(src))
                for label, binary in compilers:
                    obj = os.path.join(work, "%s-%s.o" % (name, label))
                    if label in given_up:
                        row += " %19s" % "skipped"
                        continue
                    if binary is None:
                        cmd = GCC + ["-O" + a.opt] + (["-x", "c++", "-std=c++11"] if lang == "cpp" else ["-std=gnu99"]) + \
                              ([] if warnings else ["-w"]) + ["-o", obj, src]
                    else:
                        cmd = [binary] + (OURS_CXX if lang == "cpp" else OURS_C) + ["-O" + a.opt] + \
                              ([] if warnings else ["--no_warnings"]) + ["-s", obj, src]
                    t, peak, why = measure(cmd, work, a.runs, a.timeout)
                    if why:
                        given_up.add(label)
                        row += " %19s" % why[:19]
                    else:
                        row += " %10.3f %8.1f" % (t, peak)
                print(row, flush=True)


if __name__ == "__main__":
    main()
