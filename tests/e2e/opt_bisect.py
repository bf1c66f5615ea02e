#!/usr/bin/env python3
"""Finds the optimisation step that changes a program's behaviour: the
step gate of korvoyorcf numbers every optional step of a compile (from 2 on,
listed by -tt33,0x10) and -Xmax_opts=N refuses every step after the N-th,
so the first N whose build prints something else than the expected output
names the step.  The expected output is the reference build's
(tests/e2e/run-ref.sh) or, with --good, ours with the given options.

  tests/e2e/opt_bisect.py PROGRAM [--bin BUILD_DIR] [--flags "-O1 -Xreg=2"]
                          [--good "-O0"] [args...]

Exit status: 0 when a step is found (its line is printed), 1 when the
options keep the behaviour (nothing to find) or no limit restores it, 2 on
a build failure.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def run_ours(prog, bin_dir, flags, args):
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags))
    p = subprocess.run([os.path.join(HERE, "run-c.sh"), prog] + args, capture_output=True, env=env)
    if p.returncode == 125:
        sys.stderr.write(p.stderr.decode(errors="replace"))
        sys.exit(2)
    return p.returncode, p.stdout


def steps(prog, bin_dir, flags):
    """The gate's log of a whole compile: {step number: line}."""
    lang = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11"] if prog.endswith(".cpp") else ["-Xc=mixed+gnu_ext+c99"]
    obj = os.path.join(os.environ.get("TMPDIR", "/tmp"), "opt_bisect.%d.o" % os.getpid())
    p = subprocess.run([os.path.join(bin_dir, "korvoyorcf")] + lang + ["-I" + os.path.join(HERE, "include"), "-w"] +
                       flags + ["-tt33,0x10", "-s", obj, prog], capture_output=True)
    if os.path.exists(obj):
        os.remove(obj)
    log = {}
    for line in p.stdout.decode(errors="replace").splitlines():
        f = line.split()
        if len(f) >= 2 and f[0] == "opt:" and f[1].isdigit():
            log[int(f[1])] = line
    return log


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("prog")
    ap.add_argument("--bin", default=os.path.join(HERE, "..", "..", "build"))
    ap.add_argument("--flags", default="-O1 -Xreg=2 -Xmopt=1")
    ap.add_argument("--good", default=None, help="our options whose output is the expected one")
    ap.add_argument("args", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    prog = os.path.abspath(a.prog)
    flags = a.flags.split()
    if a.good is not None:
        want = run_ours(prog, bin_dir, a.good.split(), a.args)
    else:
        p = subprocess.run([os.path.join(HERE, "run-ref.sh"), prog] + a.args, capture_output=True)
        if p.returncode == 125:
            sys.stderr.write(p.stderr.decode(errors="replace"))
            sys.exit(2)
        want = (p.returncode, p.stdout)
    if run_ours(prog, bin_dir, flags, a.args) == want:
        print("the program behaves the same with %s: nothing to find" % a.flags)
        sys.exit(1)
    log = steps(prog, bin_dir, flags)
    last = max(log) if log else 1
    # max_opts=1 refuses every step (the count starts at 2).
    if run_ours(prog, bin_dir, flags + ["-Xmax_opts=1"], a.args) != want:
        print("the program misbehaves with every optional step refused: not a step of the gate")
        sys.exit(1)
    good, bad = 1, last  # good: the limit keeps the behaviour; bad: it does not
    while bad - good > 1:
        mid = (good + bad) // 2
        if run_ours(prog, bin_dir, flags + ["-Xmax_opts=%d" % mid], a.args) == want:
            good = mid
        else:
            bad = mid
    print("first step that changes the behaviour: %d (-Xmax_opts=%d keeps it)" % (bad, good))
    print(log.get(bad, "opt: %6d (not in the gate's log)" % bad))
    sys.exit(0)


if __name__ == "__main__":
    main()
