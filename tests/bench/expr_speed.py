#!/usr/bin/env python3
"""Expression-parsing speed of korvoyorcf --no_code_gen against
powerpc64-linux-gnu-gcc -fsyntax-only.

Generates an expression-heavy C unit of about the asked size (10 MB by
default): file-scope initializers and array bounds full of integer
constant expressions (every operator, casts, sizeof, offsetof, the
conditional operator, enumerators) and, with --bodies, functions whose
statements are expressions over locals, pointers and structures. Times
both compilers side by side, runs interleaved (a loaded machine slows
them alike), best of three each, and prints the ratio gcc/korvoyorcf
(above 1: korvoyorcf is faster). --also=PATH times a second korvoyorcf
(an earlier build) in the same rounds.

    tests/bench/expr_speed.py build/korvoyorcf [megabytes] [--bodies] [--also=PATH]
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


def timed(cmd):
    start = time.perf_counter()
    r = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if r.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (r.returncode, " ".join(cmd), r.stderr.decode()[:2000]))
    return elapsed


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    ours = args[0]
    megabytes = int(args[1]) if len(args) > 1 else 10
    bodies = "--bodies" in sys.argv
    others = [a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--also=")]
    with tempfile.TemporaryDirectory() as work:
        unit = os.path.join(work, "unit.c")
        count = make_unit(unit, megabytes, bodies)
        commands = [("gcc -fsyntax-only", GCC + [unit])]
        for binary in [ours] + others:
            label = "korvoyorcf --no_code_gen" if binary == ours else binary
            commands.append((label, [binary, "-Xc=mixed+gnu_ext+c99", "--no_warnings",
                                     "--no_code_gen", unit]))
        best = {}
        for _ in range(3):
            for label, cmd in commands:
                t = timed(cmd)
                best[label] = min(best.get(label, t), t)
        print("unit: %d MB, %d groups%s" % (megabytes, count, " with function bodies" if bodies else ""))
        for label, _ in commands:
            print("%-26s %.3f s" % (label + ":", best[label]))
        t_gcc = best["gcc -fsyntax-only"]
        print("ratio gcc/korvoyorcf: %.2f" % (t_gcc / best["korvoyorcf --no_code_gen"]))
        for binary in others:
            print("ratio gcc/%s: %.2f" % (binary, t_gcc / best[binary]))


if __name__ == "__main__":
    main()
