#!/usr/bin/env python3
"""The global optimiser on against off (never run by ctest): the e2e
corpus's C programs built by korvoyorcf at each level without and with
debug flag 165 (the optimiser runs only under -tc165), and, with --old,
by a second build of the compiler at the same levels with the flag, run
under qemu-ppc64.  For each build of a program:

  insns  instructions executed in the program's own routines (counted as
         ra_bench.py does);
  time   the best of --repeat plain runs of the linked program, wall
         seconds (the test library's routines and qemu's start included).

Only programs whose builds all give the same status and output count.  The
report gives, per level, the totals and the geometric means of the ratios
of each build over the level without the flag, and the programs whose
count moved most.

  tests/bench/opt_bench.py BUILD_DIR [--old OLD_BUILD_DIR]
                           [--levels="-O2;-O3"] [-j N] [--repeat R] [names...]
"""
import argparse
import math
import os
import shutil
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ra_bench  # noqa: E402  (instruction counting, program arguments)

E2E = os.path.normpath(os.path.join(HERE, "..", "e2e"))
BASE = ["-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"]


def measure(prog, builds, repeat):
    """(status, output, insns, seconds) per build tag, None when it did not build."""
    res = {}
    work = tempfile.mkdtemp()
    args = ra_bench.program_args(prog)
    try:
        for tag, bin_dir, flags in builds:
            obj, exe = os.path.join(work, tag + ".o"), os.path.join(work, tag + ".exe")
            p = ra_bench.run([os.path.join(bin_dir, "korvoyorcf")] + BASE + ["-O0"] + flags + ["-s", obj, prog],
                             cwd=work)
            if p.returncode:
                res[tag] = None
                continue
            env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags), KORVO_E2E_EXE=exe)
            p = ra_bench.run([os.path.join(E2E, "run-c.sh"), prog] + args, env=env, timeout=300, cwd=work)
            if p.returncode == 125 or not os.path.exists(exe):
                res[tag] = None
                continue
            low, high = ra_bench.own_range(obj, exe, "powerpc64-linux-gnu-nm")
            st, out, n = ra_bench.count_insns("qemu-ppc64", exe, args, low, high)
            best = None
            for _ in range(repeat):
                t = time.perf_counter()
                ra_bench.run(["qemu-ppc64", exe] + args, timeout=120, cwd=work)
                dt = time.perf_counter() - t
                best = dt if best is None else min(best, dt)
            res[tag] = (st, out, n, best)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return res


def geomean(xs):
    xs = [x for x in xs if x > 0]
    return math.exp(sum(math.log(x) for x in xs) / len(xs)) if xs else float("nan")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--old", help="a second build, measured at each level with the flag")
    ap.add_argument("--levels", default="-O2;-O3")
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--repeat", type=int, default=2)
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    new, old = os.path.abspath(a.bin), os.path.abspath(a.old) if a.old else None
    levels = [lv.split() for lv in a.levels.split(";") if lv.strip()]
    progs = sorted(os.path.join(E2E, "corpus", n) for n in os.listdir(os.path.join(E2E, "corpus"))
                   if n.endswith(".c") and (not a.names or n in a.names))
    builds = []
    for lv in levels:
        name = " ".join(lv)
        builds.append((name + " off", new, lv))
        builds.append((name + " on", new, lv + ["-tc165"]))
        if old:
            builds.append((name + " on (old)", old, lv + ["-tc165"]))
    with ThreadPoolExecutor(a.j) as ex:
        results = dict(zip(progs, ex.map(lambda p: measure(p, builds, a.repeat), progs)))
    for lv in levels:
        name = " ".join(lv)
        tags = [t for t, _, _ in builds if t.startswith(name + " ")]
        off = name + " off"
        rows = []
        for prog, res in sorted(results.items()):
            got = [res.get(t) for t in tags]
            if any(g is None for g in got) or len({(g[0], g[1]) for g in got}) != 1:
                continue
            rows.append((os.path.basename(prog), res))
        print("%s: %d of %d programs counted (built by every build, same output)" % (name, len(rows), len(progs)))
        for t in tags:
            insns = sum(r[t][2] for _, r in rows)
            secs = sum(r[t][3] for _, r in rows)
            ri = geomean([r[t][2] / r[off][2] for _, r in rows if r[off][2] > 0])
            rt = geomean([r[t][3] / r[off][3] for _, r in rows if r[off][3] > 0])
            print("  %-22s insns %12d  time %8.2f s  over off: insns %.4f, time %.4f (geometric means)" %
                  (t, insns, secs, ri, rt))
        on = name + " on"
        moved = sorted(rows, key=lambda x: x[1][on][2] / max(x[1][off][2], 1))
        print("  fewest insns on/off: " + ", ".join("%s %.3f" % (n, r[on][2] / max(r[off][2], 1)) for n, r in moved[:5]))
        print("  most insns on/off:   " + ", ".join("%s %.3f" % (n, r[on][2] / max(r[off][2], 1))
                                                 for n, r in reversed(moved[-5:])))


if __name__ == "__main__":
    main()
