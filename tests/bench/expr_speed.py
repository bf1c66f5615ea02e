#!/usr/bin/env python3
"""Expression-parsing speed of korvoyorcf --no_code_gen against
powerpc64-linux-gnu-gcc -fsyntax-only.

Generates an expression-heavy C unit of about the asked size (10 MB by
default): file-scope initializers and array bounds full of integer
constant expressions (every operator, casts, sizeof, offsetof, the
conditional operator, enumerators) and, with --bodies, functions whose
statements are expressions over locals, pointers and structures. Times
both compilers side by side, best of several runs each, and prints the
ratio gcc/korvoyorcf (above 1: korvoyorcf is faster).

    tests/bench/expr_speed.py build/korvoyorcf [megabytes] [--bodies]
"""
import os
import subprocess
import sys
import tempfile
import time

GCC = ["powerpc64-linux-gnu-gcc", "-m32", "-mlong-double-64", "-fsigned-char",
       "-funsigned-bitfields", "-std=gnu99", "-fsyntax-only", "-w"]

PRELUDE = """struct pt { int x, y; char tag[12]; double w; };
enum color { RED = 3, GREEN = RED * 2, BLUE = GREEN << 2 };
"""


def constant_line(i):
    return ("int a%d = ((%d + 2 * 3 - (4 << 2)) / 7 %% 5 ^ 9 | 3 & 12) + (%d > 3 ? GREEN : BLUE) - "
            "(int)sizeof(struct pt) + (int)__builtin_offsetof(struct pt, tag[3]) * -~%d;\n"
            "char b%d[(sizeof(long long) * 4 + %d %% 3) << 1];\n"
            "static const unsigned long c%d = (unsigned long)(%du * 3u) >> 2 != 0 && !(%d & 1) || %d;\n"
            % (i, i % 97, i % 11, i % 7, i, i % 5, i, i, i, i % 3))


def body_line(i):
    return ("int f%d(int n, struct pt *p, int *v) {\n"
            "  int s = 0, k;\n"
            "  for (k = 0; k < n; k++) s += v[k] * (p->x + k) - (s >> 1) ^ p[1].y;\n"
            "  s = s ? s + (int)p->w : n %% 3 + (int)sizeof p->tag;\n"
            "  return s += n > 0 && v != 0 ? v[n - 1] : -1, s;\n"
            "}\n" % i)


def make_unit(path, megabytes, bodies):
    target = megabytes * 1024 * 1024
    written = 0
    i = 0
    with open(path, "w") as f:
        f.write(PRELUDE)
        while written < target:
            text = constant_line(i) + (body_line(i) if bodies else "")
            f.write(text)
            written += len(text)
            i += 1
    return i


def best_time(cmd, runs):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if r.returncode != 0:
            sys.exit("failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stderr.decode()[:2000]))
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    ours = args[0]
    megabytes = int(args[1]) if len(args) > 1 else 10
    bodies = "--bodies" in sys.argv
    with tempfile.TemporaryDirectory() as work:
        unit = os.path.join(work, "unit.c")
        count = make_unit(unit, megabytes, bodies)
        runs = 3
        t_gcc = best_time(GCC + [unit], runs)
        t_ours = best_time([ours, "-Xc=mixed+gnu_ext+c99", "--no_warnings", "--no_code_gen", unit], runs)
        print("unit: %d MB, %d groups%s" % (megabytes, count, " with function bodies" if bodies else ""))
        print("gcc -fsyntax-only:         %.3f s" % t_gcc)
        print("korvoyorcf --no_code_gen:  %.3f s" % t_ours)
        print("ratio gcc/korvoyorcf: %.2f" % (t_gcc / t_ours))


if __name__ == "__main__":
    main()
