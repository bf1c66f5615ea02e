#!/usr/bin/env python3
"""Compile and run speed of the end-to-end corpus, side by side with the
reference compiler in one run (never run by ctest):

  compile: korvoyorcf -O0 (to an object, integrated assembler)
           vs powerpc-linux-gnu-gcc -O0 -c (to an object, through its assembler)
           on every corpus program and on one large generated unit (GEN_FUNCS routines);
  run:     the program korvoyorcf built (start file + test library, qemu-ppc64)
           vs the reference build (glibc, static, qemu-ppc), where both ran
           and gave the same output and status.

  tests/bench/e2e_speed.py BUILD_DIR [--repeat N] [--no-run] [--base DIR] [names...]

--base DIR times a second korvoyorcf (say a build of main) on the same
programs in the same run, for before/after figures of a change.

Programs korvoyorcf cannot compile are listed with the reason and left out
of the sums, so the figures compare like with like.  Times are the best of
--repeat runs (default 3), in seconds.
"""
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")
GEN_FUNCS = 400
REF_FLAGS = ["-std=gnu99", "-O0", "-w", "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields"]


def generated_unit(path):
    """A large unit without the printf family: loops, switches and calls."""
    with open(path, "w") as f:
        f.write('#include "kout.h"\n')
        for i in range(GEN_FUNCS):
            f.write("int f%d(int a, int b) {\n  int s = 0, i;\n" % i)
            f.write("  for (i = 0; i < a; ++i) { s += (i * %d) ^ b; if (s > 100000) s -= b * 3; }\n" % (i + 1))
            f.write("  switch (s & 3) { case 0: s += a; break; case 1: s -= b; break; default: s ^= %d; }\n" % i)
            f.write("  return s;\n}\n")
        f.write("int main(void) {\n  long long t = 0;\n")
        for i in range(GEN_FUNCS):
            f.write("  t += f%d(%d, %d);\n" % (i, i % 50, i * 7))
        f.write('  out_kv("t", t);\n  return 0;\n}\n')


def timed(cmd, **kw):
    t = time.perf_counter()
    p = subprocess.run(cmd, capture_output=True, **kw)
    return time.perf_counter() - t, p


def best(cmd, repeat, may_fail=False, **kw):
    """Best time of `repeat` runs and the last run's result; stops at the first
    failure unless a non-zero status is the program's answer (may_fail)."""
    b = None
    for _ in range(repeat):
        t, p = timed(cmd, **kw)
        if p.returncode and not may_fail:
            return None, p
        b = t if b is None else min(b, t)
    return b, p


def main():
    args = [a for a in sys.argv[1:]]
    if not args or args[0].startswith("-"):
        print(__doc__)
        return 2
    bin_dir = os.path.abspath(args.pop(0))
    repeat = 3
    if "--repeat" in args:
        i = args.index("--repeat")
        repeat = int(args[i + 1])
        del args[i:i + 2]
    base_dir = None
    if "--base" in args:
        i = args.index("--base")
        base_dir = os.path.abspath(args[i + 1])
        del args[i:i + 2]
    do_run = "--no-run" not in args
    names = [a for a in args if a != "--no-run"]
    corpus = os.path.join(E2E, "corpus")
    inc = os.path.join(E2E, "include")
    with tempfile.TemporaryDirectory() as work:
        gen = os.path.join(work, "generated.c")
        generated_unit(gen)
        progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith(".c"))
        if names:
            progs = [p for p in progs if os.path.basename(p) in names]
        progs.append(gen)
        sums = {"k": 0.0, "g": 0.0, "n": 0, "rk": 0.0, "rg": 0.0, "rn": 0, "b": 0.0, "bn": 0}
        print("%-26s %10s %10s %7s   %10s %10s" % ("program", "korvo s", "gcc -O0 s", "ratio", "run korvo", "run gcc"))
        for src in progs:
            name = "generated(%d)" % GEN_FUNCS if src == gen else os.path.basename(src)
            tk, pk = best([os.path.join(bin_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-O0", "-I" + inc, "-I" + corpus,
                           "-s", os.path.join(work, "k.o"), src], repeat, cwd=work)
            if tk is None:
                lines = (pk.stderr + pk.stdout).decode(errors="replace").strip().splitlines()
                why = next((l for l in lines if "not available" in l or "error" in l), lines[0] if lines else
                           "status %d" % pk.returncode)
                print("%-26s %10s %10s %7s   (%s)" % (name, "-", "-", "-", why.strip()[:90]))
                continue
            tg, pg = best(["powerpc-linux-gnu-gcc"] + REF_FLAGS + ["-I" + corpus, "-c", "-o", os.path.join(work, "g.o"), src],
                          repeat)
            if tg is None:
                print("%-26s %10.4f %10s  (gcc failed)" % (name, tk, "-"))
                continue
            sums["k"] += tk
            sums["g"] += tg
            sums["n"] += 1
            base_text = ""
            if base_dir:
                tb, _ = best([os.path.join(base_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-O0", "-I" + inc,
                              "-I" + corpus, "-s", os.path.join(work, "b.o"), src], repeat, cwd=work)
                if tb is None:
                    base_text = "   base failed"
                else:
                    sums["b"] += tb
                    sums["bn"] += 1
                    base_text = "   base %.4f (gcc/base %.2f)" % (tb, tg / tb)
            run_k = run_g = "-"
            if do_run:
                kexe, gexe = os.path.join(work, "k.exe"), os.path.join(work, "g.exe")
                env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_EXE=kexe, KORVO_E2E_EXTRA_INCLUDE=corpus)
                pr = subprocess.run([os.path.join(E2E, "run-c.sh"), src], capture_output=True, env=env)
                pb = subprocess.run(["powerpc-linux-gnu-gcc"] + REF_FLAGS +
                                    ["-I" + corpus, "-static", "-Wl,--no-warn-mismatch", "-o", gexe, src, "-lm"],
                                    capture_output=True)
                if pr.returncode != 125 and os.path.exists(kexe) and pb.returncode == 0:
                    rk, qk = best(["qemu-ppc64", kexe], repeat, may_fail=True)
                    rg, qg = best(["qemu-ppc", gexe], repeat, may_fail=True)
                    if (qk.returncode, qk.stdout) == (qg.returncode, qg.stdout):
                        sums["rk"] += rk
                        sums["rg"] += rg
                        sums["rn"] += 1
                        run_k, run_g = "%.4f" % rk, "%.4f" % rg
                    else:
                        run_k = "differs"
                if os.path.exists(kexe):
                    os.remove(kexe)
            print("%-26s %10.4f %10.4f %7.2f   %10s %10s%s" % (name, tk, tg, tg / tk, run_k, run_g, base_text))
    if sums["n"]:
        print("compile, %d programs both compilers built: korvoyorcf %.3f s, gcc %.3f s, gcc/korvoyorcf %.2f" %
              (sums["n"], sums["k"], sums["g"], sums["g"] / sums["k"]))
        if base_dir and sums["bn"] == sums["n"]:
            print("base build on the same programs: %.3f s, gcc/base %.2f" % (sums["b"], sums["g"] / sums["b"]))
    else:
        print("korvoyorcf compiled none of the %d programs: no compile figures yet" % len(progs))
    if do_run:
        if sums["rn"]:
            print("run under qemu, %d programs that ran alike: korvoyorcf build %.3f s, gcc build %.3f s" %
                  (sums["rn"], sums["rk"], sums["rg"]))
        else:
            print("no program ran alike under both builds: no run figures yet")
    return 0


if __name__ == "__main__":
    sys.exit(main())
