#!/usr/bin/env python3
"""What a tree-level transformation costs and gains on the end-to-end corpus
(never run by ctest): every program compiled without and with the options
that turn the transformation on, giving

  compile: korvoyorcf time per unit, off and on;
  text:    the size of the object's text, off and on;
  run:     the program's time under qemu-ppc64, off and on, where both
           builds ran and gave the same output and status.

  tests/bench/xform_speed.py BUILD_DIR [--on=-Xflow=1] [--off=...] [--repeat N] [names...]

Rows are printed for programs whose text changed; the sums cover every
program both builds compiled.  Times are the best of --repeat runs
(default 3), in seconds.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")


def best(cmd, repeat, **kw):
    b, p = None, None
    for _ in range(repeat):
        t = time.perf_counter()
        p = subprocess.run(cmd, capture_output=True, **kw)
        t = time.perf_counter() - t
        b = t if b is None else min(b, t)
    return b, p


def text_size(obj):
    p = subprocess.run(["powerpc64-linux-gnu-size", "-A", obj], capture_output=True, text=True)
    return sum(int(l.split()[1]) for l in p.stdout.splitlines() if l.startswith(".text"))


def build(bin_dir, flags, src, work, tag, repeat):
    obj = os.path.join(work, tag + ".o")
    corpus = os.path.dirname(src)
    cmd = [os.path.join(bin_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-O0", "-I" + os.path.join(E2E, "include"),
           "-I" + corpus] + flags + ["-s", obj, src]
    t, p = best(cmd, repeat, cwd=work)
    if p.returncode:
        return None
    exe = os.path.join(work, tag + ".exe")
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_EXE=exe, KORVO_E2E_CFLAGS=" ".join(flags))
    r = subprocess.run([os.path.join(E2E, "run-c.sh"), src], capture_output=True, env=env)
    return t, text_size(obj), exe if r.returncode != 125 and os.path.exists(exe) else None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--on", default="-Xflow=1")
    ap.add_argument("--off", default="")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("names", nargs="*")
    o = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(o.bin)
    corpus = os.path.join(E2E, "corpus")
    progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith(".c"))
    if o.names:
        progs = [p for p in progs if os.path.basename(p) in o.names]
    s = dict(n=0, c_off=0.0, c_on=0.0, t_off=0, t_on=0, rn=0, r_off=0.0, r_on=0.0)
    print("%-28s %9s %9s %8s %8s %9s %9s" % ("program", "cc off", "cc on", "text off", "text on", "run off", "run on"))
    with tempfile.TemporaryDirectory() as work:
        for src in progs:
            name = os.path.basename(src)
            off = build(bin_dir, o.off.split(), src, work, "off", o.repeat)
            on = build(bin_dir, o.on.split(), src, work, "on", o.repeat)
            if not off or not on:
                print("%-28s (%s did not compile)" % (name, "off" if not off else "on"))
                continue
            s["n"] += 1
            s["c_off"] += off[0]
            s["c_on"] += on[0]
            s["t_off"] += off[1]
            s["t_on"] += on[1]
            run_off = run_on = "-"
            if off[2] and on[2]:
                r0, q0 = best(["qemu-ppc64", off[2]], o.repeat)
                r1, q1 = best(["qemu-ppc64", on[2]], o.repeat)
                if (q0.returncode, q0.stdout) == (q1.returncode, q1.stdout):
                    s["rn"] += 1
                    s["r_off"] += r0
                    s["r_on"] += r1
                    run_off, run_on = "%.4f" % r0, "%.4f" % r1
                else:
                    run_on = "differs"
            if off[1] != on[1] or run_on == "differs":
                print("%-28s %9.4f %9.4f %8d %8d %9s %9s" % (name, off[0], on[0], off[1], on[1], run_off, run_on))
    print("\n%d programs: compile %.3f s off, %.3f s on; text %d bytes off, %d on" %
          (s["n"], s["c_off"], s["c_on"], s["t_off"], s["t_on"]))
    print("%d runs compared: %.3f s off, %.3f s on" % (s["rn"], s["r_off"], s["r_on"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
