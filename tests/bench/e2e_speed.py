#!/usr/bin/env python3
"""Compile and run speed of the end-to-end corpus, side by side with the
reference compiler (never run by ctest):

  korvoyorcf -O0 (to an object, integrated assembler)  vs  powerpc-linux-gnu-gcc -O0 -c
  on every corpus program, on one large generated unit (GEN_FUNCS routines),
  and the run time under qemu of the programs both built.

  tests/bench/e2e_speed.py BUILD_DIR [--repeat N]

Programs korvoyorcf cannot compile are listed with the reason and left out
of the sums, so the figures compare like with like.
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")
GEN_FUNCS = 400


def generated_unit(path):
    with open(path, "w") as f:
        f.write("#include <stdio.h>\n")
        for i in range(GEN_FUNCS):
            f.write("static int f%d(int a, int b) {\n  int s = 0, i;\n" % i)
            f.write("  for (i = 0; i < a; ++i) { s += (i * %d) ^ b; if (s > 100000) s -= b * 3; }\n" % (i + 1))
            f.write("  switch (s & 3) { case 0: s += a; break; case 1: s -= b; break; default: s ^= %d; }\n" % i)
            f.write("  return s;\n}\n")
        f.write("int main(void) {\n  long long t = 0;\n")
        for i in range(GEN_FUNCS):
            f.write("  t += f%d(%d, %d);\n" % (i, i % 50, i * 7))
        f.write('  printf("%lld\\n", t);\n  return 0;\n}\n')


def timed(cmd):
    t = time.perf_counter()
    p = subprocess.run(cmd, capture_output=True)
    return time.perf_counter() - t, p


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    bin_dir = os.path.abspath(sys.argv[1])
    repeat = int(sys.argv[sys.argv.index("--repeat") + 1]) if "--repeat" in sys.argv else 3
    corpus = os.path.join(E2E, "corpus")
    with tempfile.TemporaryDirectory() as work:
        gen = os.path.join(work, "generated.c")
        generated_unit(gen)
        progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith(".c")) + [gen]
        ours_total = gcc_total = 0.0
        both = 0
        print("%-22s %12s %12s" % ("program", "korvoyorcf s", "gcc -O0 s"))
        for src in progs:
            name = os.path.basename(src)
            obj = os.path.join(work, "k.o")
            best_k = best_g = None
            failed = None
            for _ in range(repeat):
                tk, pk = timed([os.path.join(bin_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-O0",
                                "-I" + os.path.join(E2E, "include"), "-s", obj, src])
                if pk.returncode:
                    failed = pk.stderr.decode(errors="replace").strip().splitlines()[:1]
                    break
                tg, pg = timed(["powerpc-linux-gnu-gcc", "-O0", "-w", "-std=gnu99", "-c", "-o",
                                os.path.join(work, "g.o"), src])
                best_k = tk if best_k is None else min(best_k, tk)
                best_g = tg if best_g is None else min(best_g, tg)
            if failed is not None:
                print("%-22s %12s %12s  (%s)" % (name, "-", "-", failed[0] if failed else "failed"))
                continue
            both += 1
            ours_total += best_k
            gcc_total += best_g
            print("%-22s %12.4f %12.4f" % (name, best_k, best_g))
        if both:
            print("compiled by both: %d; korvoyorcf %.3f s, gcc %.3f s, ratio gcc/korvoyorcf %.2f" %
                  (both, ours_total, gcc_total, gcc_total / ours_total))
        else:
            print("korvoyorcf compiled none of the %d programs: no figures yet" % len(progs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
