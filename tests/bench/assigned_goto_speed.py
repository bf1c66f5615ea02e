#!/usr/bin/env python3
"""Compile time of a threaded interpreter: one routine of N handlers, each
ending in `goto *table[*pc++]`, so that every handler's jump may reach every
handler (N * N flow-graph edges). Compiles it to an object with korvoyorcf
(-O0 and -Xmopt=1) and with powerpc-linux-gnu-gcc -O0, side by side, best
of three runs each, at one or more sizes. Not a test: run it by hand.

    tests/bench/assigned_goto_speed.py build/korvoyorcf [N[,N...]]
"""
import os
import sys
import tempfile
from stmt_speed import best_of  # the same timing, side by side

GCC = ["powerpc-linux-gnu-gcc", "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields",
       "-std=gnu99", "-O0", "-w", "-c"]


def unit(n):
    lines = ["int run(const int *pc) {",
             "  static void *t[] = {" + ", ".join("&&h%d" % i for i in range(n)) + "};",
             "  int acc = 0;",
             "  goto *t[*pc++];"]
    for i in range(n):
        lines.append("h%d: acc += %d; if (acc > 1000000) return acc; goto *t[*pc++];" % (i, i))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ours = sys.argv[1]
    sizes = [int(s) for s in (sys.argv[2] if len(sys.argv) > 2 else "250,1000,2000").split(",")]
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "interp.c")
        obj = os.path.join(work, "interp.o")
        for n in sizes:
            with open(path, "w") as f:
                f.write(unit(n))
            o0 = best_of([ours, "-Xc=mixed+gnu_ext+c99", "-O0", "-c", "-s", obj, path])
            m1 = best_of([ours, "-Xc=mixed+gnu_ext+c99", "-O0", "-Xmopt=1", "-c", "-s", obj, path])
            gcc = best_of(GCC + ["-o", obj, path])
            print("handlers=%d korvoyorcf-O0=%.3fs korvoyorcf-mopt1=%.3fs gcc-O0=%.3fs ratio(gcc/korvoyorcf-O0)=%.2f"
                  % (n, o0, m1, gcc, gcc / o0))


if __name__ == "__main__":
    main()
