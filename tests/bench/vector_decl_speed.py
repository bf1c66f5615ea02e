#!/usr/bin/env python3
"""Cost of the vector intrinsics' declarations per unit, side by side with
the reference compiler in one run (never run by ctest):

  korvoyorcf -O0 with the vector unit on, and with -Xaltivec=0
  vs powerpc-linux-gnu-gcc -O0 -c (-maltivec for the unit that uses vectors)

on a one-line unit, a unit of 40 small routines without vectors, and a unit
that calls a few intrinsics.  Each figure is the best of --repeat runs: wall
time and processor time (user + system, steadier on a loaded machine) in
milliseconds, and peak memory in MB.

  tests/bench/vector_decl_speed.py BUILD_DIR [--repeat N] [--base DIR]

--base DIR times a second korvoyorcf (say a build of main) on the same units
in the same run, for before/after figures of a change.
"""
import os
import subprocess
import sys
import tempfile
import time

KORVO_FLAGS = ["-Xc=mixed+gnu_ext+c99", "-O0"]
REF = "powerpc-linux-gnu-gcc"
REF_FLAGS = ["-std=gnu99", "-O0", "-w", "-c", "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields"]

UNITS = {
    "one-line": ("int answer = 42;\n", False),
    "scalar": ("".join("int f%d(int a, int b) { return a * %d + b; }\n" % (i, i) for i in range(40)), False),
    "vectors": (
        "vector signed int f(vector signed int a, vector signed int b) {\n"
        "  return vec_sub(vec_add(a, b), vec_splat(a, 1));\n}\n"
        "vector float g(const float *p) { return vec_madd(vec_ld(0, p), vec_ld(16, p), vec_ld(32, p)); }\n",
        True,
    ),
}


def run_once(cmd, cwd):
    """Wall seconds, processor seconds and peak resident memory (MB) of one
    run; None on failure."""
    start = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    err = p.stderr.read().decode(errors="replace")
    p.stderr.close()
    if p.returncode:
        return None, err
    return (wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0), err


def best(cmd, cwd, repeat):
    b = None
    for _ in range(repeat):
        r, err = run_once(cmd, cwd)
        if r is None:
            return None, err
        b = r if b is None else tuple(min(x, y) for x, y in zip(b, r))
    return b, ""


def main():
    args = sys.argv[1:]
    if not args or args[0].startswith("-"):
        print(__doc__)
        return 2
    build = os.path.abspath(args.pop(0))
    repeat = 5
    base = None
    if "--repeat" in args:
        i = args.index("--repeat")
        repeat = int(args[i + 1])
        del args[i:i + 2]
    if "--base" in args:
        i = args.index("--base")
        base = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    compilers = [("ours", build)] + ([("base", base)] if base else [])
    with tempfile.TemporaryDirectory() as work:
        print("%-10s %-18s %9s %9s %7s" % ("unit", "compiler", "wall ms", "cpu ms", "MB"))
        for name, (text, vectors) in UNITS.items():
            src = os.path.join(work, name + ".c")
            with open(src, "w") as f:
                f.write(text)
            rows = []
            for label, bin_dir in compilers:
                korvo = os.path.join(bin_dir, "korvoyorcf")
                out = os.path.join(work, label + ".o")
                rows.append(("%s on" % label, [korvo] + KORVO_FLAGS + ["-s", out, src]))
                if not vectors:
                    rows.append(("%s -Xaltivec=0" % label, [korvo] + KORVO_FLAGS + ["-Xaltivec=0", "-s", out, src]))
            ref = [REF] + REF_FLAGS + (["-maltivec", "-mabi=altivec", "-include", "altivec.h"] if vectors else []) + ["-o", os.path.join(work, "ref.o"), src]
            rows.append(("gcc -O0 -c", ref))
            for label, cmd in rows:
                r, err = best(cmd, work, repeat)
                if r is None:
                    print("%-10s %-18s failed: %s" % (name, label, err.strip().splitlines()[-1:] or ""))
                else:
                    print("%-10s %-18s %9.1f %9.1f %7.1f" % (name, label, r[0] * 1000, r[1] * 1000, r[2]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
