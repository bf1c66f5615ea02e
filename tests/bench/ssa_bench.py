#!/usr/bin/env python3
"""The SSA optimiser on and off, in one run (never run by ctest): every C
program of the corpus built by korvoyorcf with the base options (by default
-O1 -Xreg=2 -Xmopt=1) and with the base options and the SSA optimiser (by
default level 2 less the transformations of the steps not built yet).
For each build:

  insns  the dynamic count of instructions executed in the program's own
         code under qemu (as ra_bench.py counts them);
  time   the wall time of the plain qemu run (best of --repeat);
  text   the size of the program object's .text section.

Only programs whose two builds give the same output and status count.

  tests/bench/ssa_bench.py BUILD_DIR [--base "..."] [--ssa "..."] [--repeat R] [names...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ra_bench import E2E, count_insns, own_range, program_args, run, text_size  # noqa: E402

LEVEL2_NOT_BUILT = [12, 57, 58, 59] + list(range(69, 90)) + [113, 199, 200, 230]


def qemu_time(exe, args, repeat):
    best = None
    for _ in range(repeat):
        t = time.perf_counter()
        run(["qemu-ppc64", exe] + args, timeout=300)
        dt = time.perf_counter() - t
        best = dt if best is None else min(best, dt)
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--base", default="-O1 -Xreg=2 -Xmopt=1")
    ap.add_argument("--ssa", default="-Xpostopt=2 -Xopt_disable=" + "+".join(map(str, LEVEL2_NOT_BUILT)))
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    work = tempfile.mkdtemp()
    progs = [os.path.join(E2E, "corpus", n) for n in sorted(os.listdir(os.path.join(E2E, "corpus")))
             if n.endswith(".c") and (not a.names or n in a.names)]
    builds = (("off", a.base.split()), ("on", a.base.split() + a.ssa.split()))
    tot = {k: 0.0 for k in ("i_off", "i_on", "t_off", "t_on", "x_off", "x_on")}
    counted = 0
    print("%-28s %12s %12s %7s %8s %8s %7s %7s" % ("program", "insns off", "insns on", "on/off", "time off",
                                                  "time on", "textOff", "textOn"))
    for prog in progs:
        name = os.path.basename(prog)
        args = program_args(prog)
        res = {}
        for tag, flags in builds:
            exe = os.path.join(work, "p%s.exe" % tag)
            env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags), KORVO_E2E_EXE=exe)
            p = run([os.path.join(E2E, "run-c.sh"), prog] + args, env=env, timeout=300)
            if p.returncode == 125 or not os.path.exists(exe):
                break
            korvo_obj = os.path.join(work, "k%s.o" % tag)
            run([os.path.join(bin_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"),
                 "-w", "-O0"] + flags + ["-s", korvo_obj, prog], cwd=work)
            low, high = own_range(korvo_obj, exe, "powerpc64-linux-gnu-nm")
            st, out, n = count_insns("qemu-ppc64", exe, args, low, high)
            res[tag] = (st, out, n, qemu_time(exe, args, a.repeat), text_size(korvo_obj, "powerpc64-linux-gnu-size"))
        if len(res) != 2:
            print("%-28s (not built)" % name)
            continue
        same = res["off"][:2] == res["on"][:2]
        off, on = res["off"], res["on"]
        print("%-28s %12d %12d %7.3f %8.3f %8.3f %7d %7d%s" % (
            name, off[2], on[2], on[2] / max(off[2], 1), off[3], on[3], off[4], on[4],
            "" if same else "  (outputs differ: not counted)"))
        if same:
            counted += 1
            tot["i_off"] += off[2]
            tot["i_on"] += on[2]
            tot["t_off"] += off[3]
            tot["t_on"] += on[3]
            tot["x_off"] += off[4]
            tot["x_on"] += on[4]
    print("\n%d programs counted" % counted)
    if counted:
        print("dynamic instructions: off %d, on %d (on/off %.4f)" % (tot["i_off"], tot["i_on"],
                                                                      tot["i_on"] / max(tot["i_off"], 1)))
        print("qemu time: off %.2fs, on %.2fs (on/off %.3f)" % (tot["t_off"], tot["t_on"],
                                                                tot["t_on"] / max(tot["t_off"], 1e-9)))
        print("text bytes: off %d, on %d (on/off %.4f)" % (tot["x_off"], tot["x_on"],
                                                           tot["x_on"] / max(tot["x_off"], 1)))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
