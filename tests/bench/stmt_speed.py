#!/usr/bin/env python3
"""Front-end speed on statements: korvoyorcf --no_code_gen against
powerpc64-linux-gnu-gcc -fsyntax-only on one large generated C unit.

The unit is made of the random programs of the statement oracle test
(every statement form, nested blocks, loops, switches, gotos), their
functions renamed so that they can live in one unit, up to about the asked
number of lines (100,000 by default). Times both compilers side by side,
best of three runs each, and prints the ratio gcc/korvoyorcf (above 1:
korvoyorcf is faster).

    tests/bench/stmt_speed.py build/korvoyorcf [lines]
"""
import os
import random
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lit", "korvoyorcf", "stmt-oracle", "Inputs"))
import random_programs  # noqa: E402

GCC = ["powerpc64-linux-gnu-gcc", "-m32", "-mlong-double-64", "-fsigned-char",
       "-funsigned-bitfields", "-std=gnu99", "-fsyntax-only", "-w"]


def unit(lines):
    writer = random_programs.Writer(random.Random(7))
    index = 0
    while len(writer.out) < lines:
        writer.function(index)
        index += 1
    writer.line(0, "int main(void)\n{\n  return f0(1, 2);\n}")
    # External functions: no "declared but never referenced" warnings.
    return "".join(writer.out).replace("static int f", "int f"), index


def best_of(command, runs=3):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        result = subprocess.run(command, capture_output=True, text=True)
        elapsed = time.perf_counter() - start
        if result.returncode != 0:
            sys.exit("failed: %s\n%s" % (" ".join(command), result.stderr[:2000]))
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ours = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
    text, functions = unit(lines)
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "statements.c")
        with open(path, "w") as f:
            f.write(text)
        mine = best_of([ours, "-Xc=mixed+gnu_ext+c99", "--no_code_gen", path])
        theirs = best_of(GCC + [path])
    print("lines=%d functions=%d korvoyorcf=%.3fs gcc=%.3fs ratio(gcc/korvoyorcf)=%.2f"
          % (text.count("\n"), functions, mine, theirs, theirs / mine))


if __name__ == "__main__":
    main()
