#!/usr/bin/env python3
"""Count-register loops: run time under qemu and dynamic instruction count
of loop kernels compiled with the full register allocators (-Xreg=2
-Xmopt=1), with the conversion (bdnz) and without it (-tc47).  Never run
by ctest.

  tests/bench/count_loops_bench.py BUILD_DIR [--repeat N] [--count-n N]

The run time is the best of --repeat runs of the kernels at a large trip
count; the instruction count runs them once at --count-n under qemu's
single-step execution log (one line per executed instruction).
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_C = os.path.join(HERE, "..", "e2e", "run-c.sh")

KERNELS = r"""
#include <stdio.h>
#include <stdlib.h>
static int a[4096];
static int sum(const int *v, int n) { int s = 0; for (int i = 0; i < n; i++) s += v[i]; return s; }
static int dot4(const int *v, int n) { int s = 0; for (int i = 0; i < n; i += 4) s += v[i] * v[i + 1]; return s; }
static unsigned down(unsigned n) { unsigned s = 0; for (unsigned i = n; i != 0; i--) s += i; return s; }
static int fill(int *v, int n, int x) { int i = 0; do { v[i] = x + i; i++; } while (i < n); return v[n - 1]; }
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  long long t = 0;
  for (int r = 0; r < reps; r++) {
    t += fill(a, 4096, r);
    t += sum(a, 4096);
    t += dot4(a, 4096);
    t += down(4096);
  }
  printf("%lld\n", t);
  return 0;
}
"""


def build(bin_dir, work, name, extra):
    src = os.path.join(work, "kernels.c")
    exe = os.path.join(work, name)
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS="-Xreg=2 -Xmopt=1 " + extra, KORVO_E2E_EXE=exe)
    p = subprocess.run([RUN_C, src, "1"], env=env, capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        sys.exit("build %s failed: %s" % (name, p.stderr))
    return exe, p.stdout


def run_time(exe, reps, repeat):
    best = None
    out = None
    for _ in range(repeat):
        t0 = time.monotonic()
        p = subprocess.run(["qemu-ppc64", exe, str(reps)], capture_output=True, text=True, timeout=300)
        dt = time.monotonic() - t0
        out = p.stdout
        best = dt if best is None else min(best, dt)
    return best, out


def insn_count(exe, reps, work):
    log = os.path.join(work, "exec.log")
    subprocess.run(["qemu-ppc64", "-singlestep", "-d", "exec", "-D", log, exe, str(reps)], capture_output=True,
                   timeout=300)
    n = 0
    with open(log, errors="replace") as f:
        for line in f:
            if line.startswith("Trace "):
                n += 1
    os.remove(log)
    return n


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--reps", type=int, default=2000)
    ap.add_argument("--count-n", type=int, default=2)
    o = ap.parse_args()
    bin_dir = os.path.abspath(o.bin)
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "kernels.c"), "w") as f:
            f.write(KERNELS)
        rows = []
        for name, extra in (("compare-and-branch (-tc47)", "-tc47"), ("count register (bdnz)", "")):
            exe, _ = build(bin_dir, work, name.split()[0], extra)
            secs, out = run_time(exe, o.reps, o.repeat)
            insns = insn_count(exe, o.count_n, work)
            rows.append((name, secs, insns, out.strip()))
        for name, secs, insns, out in rows:
            print("%-28s run %7.3f s (%d repetitions)   %10d instructions (%d repetitions)   result %s" %
                  (name, secs, o.reps, insns, o.count_n, out))
        if rows[0][3] != rows[1][3]:
            sys.exit("results differ")


if __name__ == "__main__":
    main()
