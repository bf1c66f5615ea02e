#!/usr/bin/env python3
"""Register allocation side by side, in one run (never run by ctest): the
corpus programs (and the register-pressure programs of pressuregen.py)
built by korvoyorcf at -O0 (the simple allocator) and with the full
allocators (-Xreg=2 -Xmopt=1 by default), and by powerpc-linux-gnu-gcc -O1
against the same test library.  For each build:

  insns  the dynamic count of instructions executed in the program's own
         code (its routines, not the start file or the library), counted
         under qemu from the translation blocks it runs;
  text   the size of the program object's .text section;
  ctime  korvoyorcf's compile time (best of --repeat runs).

Only programs whose three builds give the same output and status count in
the totals, so that the figures compare like with like.

  tests/bench/ra_bench.py BUILD_DIR [--flags "-Xreg=2 -Xmopt=1"] [--pressure N]
                          [--repeat R] [names...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.normpath(os.path.join(HERE, "..", "e2e"))
LIB_FLAGS = ["-std=gnu99", "-w", "-nostdinc", "-fno-builtin", "-ffreestanding", "-mlong-double-64",
             "-fsigned-char", "-funsigned-bitfields", "-fshort-wchar"]
TB_LIMIT = 60_000_000  # translation-block executions counted at most per run


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, **kw)


def text_size(obj, tool):
    p = run([tool, "-A", obj])
    for line in p.stdout.decode().splitlines():
        f = line.split()
        if f and f[0] == ".text":
            return int(f[1])
    return 0


def own_ranges(obj, exe, nm):
    """Address ranges [low, high) of the routines the program object defines,
    in the linked program (a compiler may place them apart: .text.startup)."""
    names = set()
    for line in run([nm, "--defined-only", obj]).stdout.decode().splitlines():
        f = line.split()
        if len(f) == 3 and f[1] in "Tt":
            names.add(f[2])
    ranges = []
    for line in run([nm, "-S", "--defined-only", exe]).stdout.decode().splitlines():
        f = line.split()
        if len(f) == 4 and f[2] in "Tt" and f[3] in names:
            a, s = int(f[0], 16), int(f[1], 16)
            ranges.append((a, a + s))
    return sorted(ranges)


def named_ranges(exe, nm, names):
    """Address ranges of the routines of the linked program with the given
    names (a leading "." of a 64-bit entry symbol left out)."""
    ranges = []
    for line in run([nm, "-S", "--defined-only", exe]).stdout.decode().splitlines():
        f = line.split()
        if len(f) == 4 and f[2] in "Tt" and f[3].lstrip(".") in names:
            a, s = int(f[0], 16), int(f[1], 16)
            ranges.append((a, a + s))
    return sorted(ranges)


def own_range(obj, exe, nm):
    """The smallest single range holding all of own_ranges."""
    r = own_ranges(obj, exe, nm)
    return (r[0][0], max(h for _, h in r)) if r else (0, 0)


def count_insns(qemu, exe, args, low, high, timeout=120, ranges=None, extra=None):
    """Instructions executed in [low, high) (or in any of ranges): each
    translation block's size from the in_asm log, summed over its executions
    from the exec log. With extra (more ranges), the count in those too
    comes fourth."""
    ranges = ranges or [(low, high)]
    extra = extra or []
    work = tempfile.mkdtemp()
    fifo = os.path.join(work, "log")
    os.mkfifo(fifo)
    counts = {"n": 0, "tbs": 0, "extra": 0}
    sizes = {}

    def reader():
        pc = None
        n = 0
        with open(fifo, errors="replace") as f:
            for line in f:
                if line.startswith("Trace "):
                    m = line.split("[", 1)
                    if len(m) == 2:
                        parts = m[1].split("/")
                        if len(parts) > 1:
                            addr = int(parts[1], 16)
                            if any(lo <= addr < hi for lo, hi in ranges):
                                counts["n"] += sizes.get(addr, 0)
                            elif any(lo <= addr < hi for lo, hi in extra):
                                counts["extra"] += sizes.get(addr, 0)
                            counts["tbs"] += 1
                elif line.startswith("IN:"):
                    pc, n = None, 0
                elif line.startswith("0x"):
                    a = int(line.split(":", 1)[0], 16)
                    if pc is None:
                        pc = a
                    n += 1
                    sizes[pc] = n
    t = threading.Thread(target=reader)
    t.start()
    status = None
    try:
        exe = exe if isinstance(exe, list) else [exe]  # qemu options may come first
        p = subprocess.run([qemu, "-d", "in_asm,exec,nochain", "-D", fifo] + exe + args, capture_output=True,
                           timeout=timeout)
        status, out = p.returncode, p.stdout
    except subprocess.TimeoutExpired:
        out = b""
        # The reader ends with the log's writer.
    t.join()
    shutil.rmtree(work, ignore_errors=True)
    if extra:
        return status, out, counts["n"], counts["n"] + counts["extra"]
    return status, out, counts["n"]


def program_args(prog):
    """The arguments a corpus program's "// ARGS:" line gives it."""
    args = []
    with open(prog, errors="replace") as f:
        for line in f:
            m = re.match(r"\s*//\s*ARGS:(.*)", line)
            if m:
                args = m.group(1).split()
    return args


def best_compile(cmd, repeat, cwd):
    best = None
    for _ in range(repeat):
        t = time.perf_counter()
        p = run(cmd, cwd=cwd)
        dt = time.perf_counter() - t
        if p.returncode:
            return None, p.stderr.decode(errors="replace")
        best = dt if best is None else min(best, dt)
    return best, ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--flags", default="-Xreg=2 -Xmopt=1")
    ap.add_argument("--pressure", type=int, default=6, help="pressuregen.py programs (seeds 1..N)")
    ap.add_argument("--repeat", type=int, default=3)
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    korvo = os.path.join(bin_dir, "korvoyorcf")
    cache = os.path.join(bin_dir, "e2e")
    work = tempfile.mkdtemp()
    shutil.copy(os.path.join(E2E, "corpus", "kout.h"), work)
    progs = [os.path.join(E2E, "corpus", n) for n in sorted(os.listdir(os.path.join(E2E, "corpus")))
             if n.endswith(".c")]
    for seed in range(1, a.pressure + 1):
        path = os.path.join(work, "pressuregen-%d.c" % seed)
        with open(path, "w") as f:
            subprocess.run([sys.executable, os.path.join(E2E, "pressuregen.py"), str(seed)], stdout=f, check=True)
        progs.append(path)
    if a.names:
        progs = [p for p in progs if os.path.basename(p) in a.names]
    # The reference's test library, built once.
    gcc_lib = []
    inc = ["-isystem", os.path.join(E2E, "include")]
    for src in [os.path.join(E2E, "selftest", "ppc32_start.c")] + sorted(
            os.path.join(E2E, "lib", n) for n in os.listdir(os.path.join(E2E, "lib")) if n.endswith(".c")):
        obj = os.path.join(work, "ref_" + os.path.basename(src) + ".o")
        p = run(["powerpc-linux-gnu-gcc", "-O0"] + LIB_FLAGS + inc + ["-c", "-o", obj, src])
        if p.returncode:
            sys.exit("building the test library with the reference compiler failed:\n" + p.stderr.decode())
        gcc_lib.append(obj)
    flags = a.flags.split()
    base = ["-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"]
    rows = []
    tot = {k: 0 for k in ("i0", "i1", "ig", "t0", "t1", "tg", "c0", "c1")}
    print("%-28s %12s %12s %12s %7s %7s %7s %8s %8s" % ("program", "insns -O0", "insns full", "insns gcc",
                                                         "text0", "textF", "textG", "ctime0", "ctimeF"))
    for prog in progs:
        name = os.path.basename(prog)
        args = program_args(prog)
        res = {}
        ok = True
        for tag, extra in (("0", ["-O0"]), ("1", ["-O0"] + flags)):
            obj = os.path.join(work, "p%s.o" % tag)
            ct, err = best_compile([korvo] + base + extra + ["-s", obj, prog], a.repeat, work)
            if ct is None:
                ok = False
                break
            exe = os.path.join(work, "p%s.exe" % tag)
            env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags if tag == "1" else []),
                       KORVO_E2E_EXE=exe)
            p = run([os.path.join(E2E, "run-c.sh"), prog] + args, env=env, timeout=300)
            if p.returncode == 125 or not os.path.exists(exe):
                ok = False
                break
            low, high = own_range(obj, exe, "powerpc64-linux-gnu-nm")
            st, out, n = count_insns("qemu-ppc64", exe, args, low, high)
            res[tag] = (st, out, n, text_size(obj, "powerpc64-linux-gnu-size"), ct)
        if not ok:
            print("%-28s (not built: %s)" % (name, "korvoyorcf"))
            continue
        gobj, gexe = os.path.join(work, "g.o"), os.path.join(work, "g.exe")
        p = run(["powerpc-linux-gnu-gcc", "-O1"] + LIB_FLAGS + inc + ["-c", "-o", gobj, prog])
        if p.returncode == 0:
            p = run(["powerpc-linux-gnu-gcc", "-static", "-nostdlib", "-o", gexe] + gcc_lib + [gobj, "-lgcc"])
        if p.returncode:
            print("%-28s (not built: gcc)" % name)
            continue
        low, high = own_range(gobj, gexe, "powerpc-linux-gnu-nm")
        gst, gout, gn = count_insns("qemu-ppc", gexe, args, low, high)
        same = res["0"][:2] == res["1"][:2] == (gst, gout)
        print("%-28s %12d %12d %12d %7d %7d %7d %8.3f %8.3f%s" % (
            name, res["0"][2], res["1"][2], gn, res["0"][3], res["1"][3], text_size(gobj, "powerpc-linux-gnu-size"),
            res["0"][4], res["1"][4], "" if same else "  (outputs differ: not counted)"))
        if same:
            tot["i0"] += res["0"][2]
            tot["i1"] += res["1"][2]
            tot["ig"] += gn
            tot["t0"] += res["0"][3]
            tot["t1"] += res["1"][3]
            tot["tg"] += text_size(gobj, "powerpc-linux-gnu-size")
            tot["c0"] += res["0"][4]
            tot["c1"] += res["1"][4]
            rows.append(name)
    print("\n%d programs counted" % len(rows))
    if rows:
        print("dynamic instructions: -O0 %d, full %d, gcc -O1 %d  (full/-O0 %.2f, full/gcc %.2f)" % (
            tot["i0"], tot["i1"], tot["ig"], tot["i1"] / max(tot["i0"], 1), tot["i1"] / max(tot["ig"], 1)))
        print("text bytes: -O0 %d, full %d, gcc -O1 %d  (full/-O0 %.2f, full/gcc %.2f)" % (
            tot["t0"], tot["t1"], tot["tg"], tot["t1"] / max(tot["t0"], 1), tot["t1"] / max(tot["tg"], 1)))
        print("compile time: -O0 %.2fs, full %.2fs  (full/-O0 %.2f)" % (tot["c0"], tot["c1"],
                                                                        tot["c1"] / max(tot["c0"], 1e-9)))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
