#!/usr/bin/env python3
"""The project's benchmark programs (tests/bench/programs) built by
korvoyorcf at each optimisation level and by powerpc-linux-gnu-gcc -O2
(and -O2 -maltivec for the vector kernels), run under qemu, side by side
(never run by ctest).  For each build:

  insns  instructions executed in the program's own routines (one
         repetition of its work), counted under qemu as ra_bench.py does;
  +mem   that count with the instructions of the library's memcpy, memmove
         and memset (gcc -O2 makes copy and clear loops calls of them, so
         its insns leave out the work of such loops);
  time   the best of --repeat runs of as many repetitions as make gcc -O2's
         build execute about --work instructions, wall seconds;
  text   the size of the program object's .text section.

The run time includes the test library's routines (both builds use the same
library source, gcc's built with gcc -O2, ours with korvoyorcf --lib-level,
-O2 by default, in a cache of its own beside the plain -O0 library of the
e2e runs) and ours runs under qemu-ppc64, gcc's 32-bit build under qemu-ppc:
the instruction counts compare the code each compiler writes; the times
compare whole programs.  gcc builds with
-ffp-contract=off so that floating results agree.

A level that does not compile a program says why (its first message) and
counts for nothing; a build whose output differs from gcc's is marked and
left out of the ratios, unless the same level with -Xfusedmadd=0 gives
gcc's output (the difference is then the rounding of multiply-adds the
source lets a compiler fuse; the build is counted, with a note).  The last lines give, per level, the geometric
mean of our run time and instruction count over gcc -O2's.

  tests/bench/levels_bench.py BUILD_DIR [--levels "-O0,-O1,-O2,-O3,-Os"]
                              [--level "-O2 -tt10,8"]... [--work INSNS]
                              [--repeat R] [--lib-level OPTIONS] [names...]

A comma in --levels starts a new option set only when an option follows it
("-O1 -tt10,8,-O2" is two sets); --level gives one set as it stands.
"""
import argparse
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import ra_bench  # noqa: E402  (instruction counting, text sizes, the reference's library flags)

E2E = os.path.normpath(os.path.join(HERE, "..", "e2e"))
PROGRAMS = os.path.join(HERE, "programs")
# Programs written for vectorisation: gcc also builds them with -maltivec
# (run on a core that has the vector unit).
VECTOR = {"vec_float_kernels.c", "vec_int_kernels.c"}


def text_size(obj, tool):
    """All text of the object: gcc -O2 puts main into .text.startup."""
    total = 0
    for line in ra_bench.run([tool, "-A", obj]).stdout.decode().splitlines():
        f = line.split()
        if len(f) >= 2 and (f[0] == ".text" or f[0].startswith(".text.")):
            total += int(f[1])
    return total


def timed(cmd, repeat, timeout=600):
    best, out, st = None, b"", None
    for _ in range(repeat):
        t = time.perf_counter()
        p = subprocess.run(cmd, capture_output=True, timeout=timeout)
        dt = time.perf_counter() - t
        out, st = p.stdout, p.returncode
        best = dt if best is None else min(best, dt)
    return best, st, out


# Library routines a compiler may call in place of a loop it recognises
# (gcc -O2 makes copy and clear loops calls of these): the +mem count
# counts them as the program's own.
MEM_ROUTINES = {"memcpy", "memmove", "memset"}


def count(obj, exe, qemu, nm, cpu=()):
    """Instructions of one repetition executed in the program's own
    routines, and that count with the memory routines' instructions."""
    ranges = ra_bench.own_ranges(obj, exe, nm)
    extra = [r for r in ra_bench.named_ranges(exe, nm, MEM_ROUTINES) if r not in ranges] or [(0, 0)]
    return ra_bench.count_insns(qemu, list(cpu) + [exe], ["1"], 0, 0, ranges=ranges, extra=extra)


def gcc_build(work, lib, prog, flags, tag):
    inc = ["-isystem", os.path.join(E2E, "include")]
    obj, exe = os.path.join(work, tag + ".o"), os.path.join(work, tag + ".exe")
    # No floating contraction: gcc -O2 fuses multiply-adds in GNU C, which
    # changes results; ours fuses only where -Xfusedmadd says.
    # The program (not the library) may use gcc's built-in functions.
    prog_flags = [f for f in ra_bench.LIB_FLAGS if f not in ("-fno-builtin", "-ffreestanding")]
    p = ra_bench.run(["powerpc-linux-gnu-gcc"] + flags + ["-ffp-contract=off"] + prog_flags + inc + ["-c", "-o", obj, prog])
    if p.returncode == 0:
        p = ra_bench.run(["powerpc-linux-gnu-gcc", "-static", "-nostdlib", "-o", exe] + lib + [obj, "-lgcc"])
    return (obj, exe) if p.returncode == 0 else (None, p.stderr.decode(errors="replace"))


def run_env(bin_dir, flags, exe, lib_level):
    """run-c.sh's settings for one build: the program's options, where the
    linked program goes, and the options of the library's units."""
    env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=flags, KORVO_E2E_EXE=exe, KORVO_E2E_LIB_CFLAGS=lib_level)
    if lib_level:
        # run-c.sh keeps such a library in a directory of its own.
        env.pop("KORVO_E2E_CACHE", None)
    return env


def contraction_only(korvo, bin_dir, work, prog, lv, reps, ref1, ref_reps, lib_level):
    """Whether the level's build gives gcc's output once it fuses no
    multiply-adds: its difference is then the rounding of the fused
    operations, which the source allows, not wrong code."""
    obj, exe = os.path.join(work, "kf.o"), os.path.join(work, "kf.exe")
    flags = lv.split() + ["-Xfusedmadd=0"]
    p = ra_bench.run([korvo, "-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"] + flags + ["-s", obj, prog],
                     cwd=work)
    if p.returncode or not os.path.exists(obj):
        return False
    env = run_env(bin_dir, " ".join(flags), exe, lib_level)
    p = ra_bench.run([os.path.join(E2E, "run-c.sh"), prog, "1"], env=env, timeout=600)
    if p.returncode == 125 or not os.path.exists(exe):
        return False
    r = ra_bench.run(["qemu-ppc64", exe, reps], timeout=600)
    return (p.returncode, p.stdout) == ref1 and (r.returncode, r.stdout) == ref_reps


def split_levels(text):
    """The option sets of a --levels text: a comma followed by an option
    ends a set, so that trace and tuning options such as -tt10,8 keep
    their commas."""
    return [lv.strip() for lv in re.split(r",(?=\s*-)", text) if lv.strip()]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--levels", default="-O0,-O1,-O1 -Xreg=2 -Xmopt=1 -Xsched=2,-O2,-O3,-Os",
                    help="comma-separated option sets (a comma before an option starts a new set)")
    ap.add_argument("--level", action="append", default=[],
                    help="one option set, taken whole (may be repeated; replaces --levels)")
    ap.add_argument("--work", type=float, default=3e8,
                    help="instructions gcc -O2's build executes in a timed run: sets each program's repetitions")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("--lib-level", default="-O2",
                    help="korvoyorcf options of our build of the test library (gcc's is built with -O2)")
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    korvo = os.path.join(bin_dir, "korvoyorcf")
    levels = [lv.strip() for lv in a.level if lv.strip()] or split_levels(a.levels)
    work = tempfile.mkdtemp()
    progs = sorted(n for n in os.listdir(PROGRAMS) if n.endswith(".c"))
    if a.names:
        progs = [n for n in progs if n in a.names]
    lib = []
    for src in [os.path.join(E2E, "selftest", "ppc32_start.c")] + sorted(
            os.path.join(E2E, "lib", n) for n in os.listdir(os.path.join(E2E, "lib")) if n.endswith(".c")):
        obj = os.path.join(work, "ref_" + os.path.basename(src) + ".o")
        p = ra_bench.run(["powerpc-linux-gnu-gcc", "-O2"] + ra_bench.LIB_FLAGS + ["-isystem", os.path.join(E2E, "include"),
                                                                               "-c", "-o", obj, src])
        if p.returncode:
            sys.exit("building the test library with the reference compiler failed:\n" + p.stderr.decode())
        lib.append(obj)
    ratios = {lv: {"time": [], "insns": [], "mem": [], "text": []} for lv in levels}
    print("%-22s %-28s %12s %12s %9s %7s  %s" % ("program", "build", "insns", "+mem", "time s", "text", "note"))
    for name in progs:
        prog = os.path.join(PROGRAMS, name)
        g = gcc_build(work, lib, prog, ["-O2"], "g")
        if g[0] is None:
            print("%-22s gcc -O2 failed:\n%s" % (name, g[1]))
            continue
        gst, gout, gn, gmem = count(g[0], g[1], "qemu-ppc", "powerpc-linux-gnu-nm")
        reps = str(max(1, int(a.work / max(gn, 1))))
        gt, gst2, gout2 = timed(["qemu-ppc", g[1], reps], a.repeat)
        gtext = text_size(g[0], "powerpc-linux-gnu-size")
        print("%-22s %-28s %12d %12d %9.3f %7d  %s repetitions timed" % (name, "gcc -O2", gn, gmem, gt, gtext, reps))
        if name in VECTOR:
            v = gcc_build(work, lib, prog, ["-O2", "-maltivec"], "gv")
            if v[0] is not None:
                vt, vst, vout = timed(["qemu-ppc", "-cpu", "7450", v[1], reps], a.repeat)
                _, _, vn, vm = count(v[0], v[1], "qemu-ppc", "powerpc-linux-gnu-nm", ["-cpu", "7450"])
                print("%-22s %-28s %12d %12d %9.3f %7d" % ("", "gcc altivec", vn, vm, vt,
                                                           text_size(v[0], "powerpc-linux-gnu-size")))
        for lv in levels:
            obj, exe = os.path.join(work, "k.o"), os.path.join(work, "k.exe")
            p = ra_bench.run([korvo, "-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"] + lv.split() + ["-s", obj, prog],
                             cwd=work)
            if p.returncode or not os.path.exists(obj):
                msg = (p.stderr.decode(errors="replace").strip().splitlines() or ["?"])[0]
                print("%-22s %-28s %12s %9s %7s  does not compile: %s" % ("", lv, "-", "-", "-", msg))
                continue
            env = run_env(bin_dir, lv, exe, a.lib_level)
            p = ra_bench.run([os.path.join(E2E, "run-c.sh"), prog, "1"], env=env, timeout=600)
            if p.returncode == 125 or not os.path.exists(exe):
                print("%-22s %-28s  not linked: %s" % ("", lv, p.stderr.decode(errors="replace").strip()[:200]))
                continue
            st, out, n, nmem = count(obj, exe, "qemu-ppc64", "powerpc64-linux-gnu-nm")
            t, st2, out2 = timed(["qemu-ppc64", exe, reps], a.repeat)
            text = text_size(obj, "powerpc64-linux-gnu-size")
            same = (st, out) == (gst, gout) and (st2, out2) == (gst2, gout2)
            note = "" if same else "OUTPUT DIFFERS from gcc"
            if not same and contraction_only(korvo, bin_dir, work, prog, lv, reps, (gst, gout), (gst2, gout2),
                                                  a.lib_level):
                # C lets a compiler fuse a multiply and an add of one
                # expression; gcc's build here fuses none.
                same, note = True, "fused multiply-adds round differently (same output with -Xfusedmadd=0)"
            print("%-22s %-28s %12d %12d %9.3f %7d  %s" % ("", lv, n, nmem, t, text, note))
            if same:
                ratios[lv]["time"].append(t / gt)
                ratios[lv]["insns"].append(n / max(gn, 1))
                ratios[lv]["mem"].append(nmem / max(gmem, 1))
                ratios[lv]["text"].append(text / max(gtext, 1))
    print()
    for lv in levels:
        r = ratios[lv]
        if not r["time"]:
            print("%-28s no program ran" % lv)
            continue
        gm = lambda v: math.exp(sum(math.log(x) for x in v) / len(v))
        print("%-28s %2d programs; over gcc -O2, geometric means: time %.2f, insns %.2f, text %.2f; worst time %.2f" % (
            lv, len(r["time"]), gm(r["time"]), gm(r["insns"]), gm(r["text"]), max(r["time"])))
        print("%-28s %2d programs; insns with memcpy/memmove/memset over gcc -O2's: geometric mean %.2f, worst %.2f" % (
            lv, len(r["mem"]), gm(r["mem"]), max(r["mem"])))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
