#!/usr/bin/env python3
"""Instruction scheduling: cycles estimated by the machine model and run time
under qemu of corpus programs, with and without scheduling and with and
without count-register loops.  Never run by ctest.

  tests/bench/sched_bench.py BUILD_DIR [--repeat N] [--flags F] [--all] [names...]

Every configuration uses the same register allocators (-Xsched=2 selects
them); "unscheduled" keeps each block's order through mode 2 of both
scheduling trace groups (-tt19,2 -tt27,2), so the two differ only in the
order of the instructions.  The model's cycles are the sums over all
blocks of the "sched timing" lines (-tt19,8 -tt27,8): pass 1 before
register allocation, pass 2 after it.  Those figures are static (each
block once); the run time is the best of --repeat runs under qemu-ppc64,
which does not model the core's pipeline, so it shows mostly the effect of
the instruction count; a kernels program (matrix product, hash, dot
product; --reps repetitions) runs long enough to be timed.  The programs' outputs must agree across the
configurations.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")
RUN_C = os.path.join(E2E, "run-c.sh")
CORPUS = os.path.join(E2E, "corpus")

DEFAULT_PROGRAMS = [
    "algorithms.c", "algo_checksums.c", "algo_sieve_queens.c", "matrix_double.c", "hash_table.c",
    "qsort_bsearch.c", "linked_list.c", "recursion.c", "float_math.c", "loops_shapes.c", "count_loops.c",
    "string_functions.c", "ops_int.c", "ops_double.c",
]

# Kernels with a repetition count (the first argument), long enough under
# qemu for the run time to mean something.
KERNELS = r"""
#include <stdio.h>
#include <stdlib.h>
static double A[48][48], B[48][48], C[48][48];
static unsigned u[4096];
static void matmul(int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) {
      double s = 0;
      for (int k = 0; k < n; k++) s += A[i][k] * B[k][j];
      C[i][j] = s;
    }
}
static unsigned hash(const unsigned *v, int n) {
  unsigned h = 2166136261u;
  for (int i = 0; i < n; i++) h = (h ^ v[i]) * 16777619u + (v[i] >> 3);
  return h;
}
static int dot(const int *a, const int *b, int n) {
  int s = 0;
  for (int i = 0; i < n; i += 2) s += a[i] * b[i] + a[i + 1] * b[i + 1];
  return s;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  for (int i = 0; i < 48; i++)
    for (int j = 0; j < 48; j++) { A[i][j] = i + j * 0.5; B[i][j] = i - j * 0.25; }
  for (int i = 0; i < 4096; i++) u[i] = i * 2654435761u;
  unsigned h = 0;
  long long d = 0;
  for (int r = 0; r < reps; r++) {
    matmul(48);
    h += hash(u, 4096);
    d += dot((const int *)u, (const int *)u + 2048, 2048);
  }
  printf("%.3f %u %lld\n", C[5][7], h, d);
  return 0;
}
"""

KEEP_ORDER = "-tt19,2 -tt27,2"
CONFIGS = [
    ("unscheduled", KEEP_ORDER),
    ("scheduled", ""),
    ("unscheduled, -tc47", KEEP_ORDER + " -tc47"),
    ("scheduled, -tc47", "-tc47"),
]


def model_cycles(bin_dir, src, flags, work):
    """Sums of the model's cycles per pass for one compile."""
    lang = ["-Xc=mixed+gnu_ext+c99", "-O0"]
    cmd = [os.path.join(bin_dir, "korvoyorcf")] + lang + ["-I" + os.path.join(E2E, "include")] + flags.split() + \
        ["-tt19,8", "-tt27,8", "-s", os.path.join(work, "model.s"), src]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=600, cwd=work)
    if p.returncode != 0:
        sys.exit("compiling %s failed: %s" % (src, p.stderr))
    sums = {"p1": 0, "p2": 0}
    for line in p.stdout.splitlines():
        if line.startswith("sched timing,p"):
            f = line.split("\t")
            sums[f[0][-2:]] += int(f[4])
    return sums


def build_and_run(bin_dir, src, flags, work, repeat, args):
    exe = os.path.join(work, "prog")
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=flags, KORVO_E2E_EXE=exe)
    p = subprocess.run([RUN_C, src] + args, env=env, capture_output=True, text=True, timeout=900)
    if p.returncode == 125:
        sys.exit("building %s failed: %s" % (src, p.stderr))
    best = None
    out = None
    for _ in range(repeat):
        t0 = time.monotonic()
        r = subprocess.run(["qemu-ppc64", exe] + args, capture_output=True, text=True, timeout=600)
        dt = time.monotonic() - t0
        best = dt if best is None else min(best, dt)
        out = (r.returncode, r.stdout)
    return best, out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--flags", default="-O1 -Xreg=2 -Xmopt=1", help="options of every configuration")
    ap.add_argument("--all", action="store_true", help="every C program of the corpus")
    ap.add_argument("--reps", type=int, default=200, help="repetitions of the kernels program")
    ap.add_argument("names", nargs="*")
    o = ap.parse_args()
    bin_dir = os.path.abspath(o.bin)
    names = o.names or (sorted(n for n in os.listdir(CORPUS) if n.endswith(".c")) if o.all else DEFAULT_PROGRAMS)
    totals = {c[0]: [0, 0, 0.0] for c in CONFIGS}
    with tempfile.TemporaryDirectory() as work:
        kernels = os.path.join(work, "kernels.c")
        with open(kernels, "w") as f:
            f.write(KERNELS)
        print("%-24s %-20s %9s %9s %9s" % ("program", "configuration", "model p1", "model p2", "qemu s"))
        for name in ["kernels.c"] + names:
            src = kernels if name == "kernels.c" else os.path.join(CORPUS, name)
            args = [str(o.reps)] if name == "kernels.c" else []
            outputs = {}
            for cname, extra in CONFIGS:
                flags = "%s -Xsched=2 %s" % (o.flags, extra)
                cyc = model_cycles(bin_dir, src, flags, work)
                secs, out = build_and_run(bin_dir, src, flags.strip(), work, o.repeat, args)
                outputs[cname] = out
                t = totals[cname]
                t[0] += cyc["p1"]
                t[1] += cyc["p2"]
                t[2] += secs
                print("%-24s %-20s %9d %9d %9.3f" % (name, cname, cyc["p1"], cyc["p2"], secs))
            if len(set(map(repr, outputs.values()))) != 1:
                sys.exit("%s: the configurations disagree on the output" % name)
        print()
        base = totals["unscheduled"]
        for cname, _ in CONFIGS:
            t = totals[cname]
            print("%-20s model p1 %9d (%+6.1f%%)  model p2 %9d (%+6.1f%%)  qemu %8.3f s (%+6.1f%%)" %
                  (cname, t[0], 100.0 * (t[0] - base[0]) / max(base[0], 1), t[1],
                   100.0 * (t[1] - base[1]) / max(base[1], 1), t[2], 100.0 * (t[2] - base[2]) / max(base[2], 1e-9)))


if __name__ == "__main__":
    main()
