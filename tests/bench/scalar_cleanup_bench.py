#!/usr/bin/env python3
"""The scalar clean-ups of the tree before the IR builder, on and off, in
one run (never run by ctest): the C corpus programs built by korvoyorcf
three ways, all with the full allocators and the scheduler:

  off    -Xxopt=1 -Xmopt=2           none of the clean-ups
  nocp   -Xxopt=5 -Xmopt=3 -tc16 -tc19  address-taken recomputation and the
                                     split, no constant propagation or
                                     forward substitution
  on     -Xxopt=5 -Xmopt=3           all of them

For each: the dynamic count of instructions executed in the program's own
code under qemu, the size of the object's .text, and the compile time
(best of --repeat).  Only programs whose three builds give the same output
and status count in the totals.

  tests/bench/scalar_cleanup_bench.py BUILD_DIR [--common "-Xreg=2 -Xsched=2"] [--repeat R] [names...]
"""
import argparse
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ra_bench  # noqa: E402  (shares the counting under qemu)

E2E = ra_bench.E2E
CONFIGS = (("off", ["-Xxopt=1", "-Xmopt=2"]),
           ("nocp", ["-Xxopt=5", "-Xmopt=3", "-tc16", "-tc19"]),
           ("on", ["-Xxopt=5", "-Xmopt=3"]))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--common", default="-Xreg=2 -Xsched=2")
    ap.add_argument("--repeat", type=int, default=2)
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    korvo = os.path.join(bin_dir, "korvoyorcf")
    work = tempfile.mkdtemp()
    corpus = os.path.join(E2E, "corpus")
    progs = sorted(n for n in os.listdir(corpus) if n.endswith(".c"))
    if a.names:
        progs = [p for p in progs if p in a.names]
    base = ["-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"]
    common = a.common.split()
    tags = [t for t, _ in CONFIGS]
    tot = {t: [0, 0, 0.0] for t in tags}
    counted = 0
    print("%-30s" % "program" + "".join("%12s" % ("insns " + t) for t in tags) +
          "".join("%10s" % ("text " + t) for t in tags))
    for name in progs:
        prog = os.path.join(corpus, name)
        args = ra_bench.program_args(prog)
        res = {}
        for tag, flags in CONFIGS:
            flags = common + flags
            obj = os.path.join(work, "p-%s.o" % tag)
            ct, _ = ra_bench.best_compile([korvo] + base + flags + ["-s", obj, prog], a.repeat, work)
            if ct is None:
                break
            exe = os.path.join(work, "p-%s.exe" % tag)
            env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags), KORVO_E2E_EXE=exe)
            p = ra_bench.run([os.path.join(E2E, "run-c.sh"), prog] + args, env=env, timeout=300)
            if p.returncode == 125 or not os.path.exists(exe):
                break
            low, high = ra_bench.own_range(obj, exe, "powerpc64-linux-gnu-nm")
            st, out, n = ra_bench.count_insns("qemu-ppc64", exe, args, low, high)
            res[tag] = (st, out, n, ra_bench.text_size(obj, "powerpc64-linux-gnu-size"), ct)
        if len(res) != len(CONFIGS):
            print("%-30s (not built)" % name)
            continue
        same = len({r[:2] for r in res.values()}) == 1
        print("%-30s" % name + "".join("%12d" % res[t][2] for t in tags) + "".join("%10d" % res[t][3] for t in tags) +
              ("" if same else "  (outputs differ: not counted)"))
        if same:
            counted += 1
            for t in tags:
                tot[t][0] += res[t][2]
                tot[t][1] += res[t][3]
                tot[t][2] += res[t][4]
    print("\n%d programs counted" % counted)
    if counted:
        off = tot["off"]
        for t in tags:
            print("%-5s dynamic insns %12d (%.3f of off)  text %8d (%.3f)  compile %.2fs (%.3f)" % (
                t, tot[t][0], tot[t][0] / max(off[0], 1), tot[t][1], tot[t][1] / max(off[1], 1), tot[t][2],
                tot[t][2] / max(off[2], 1e-9)))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
