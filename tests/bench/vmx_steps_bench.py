#!/usr/bin/env python3
"""The SSA optimiser's vector steps on and off, in one run (never run by
ctest): every program of tests/bench/vmx (VMX intrinsic kernels) built by
korvoyorcf with --base (the steps of the SSA optimiser not built yet
disabled) with and without the vector steps' transformations (--steps,
disabled for the "off" build), each checked against the reference build
(powerpc-linux-gnu-gcc -maltivec -O0 under qemu-ppc -cpu 7450).

  insns  the dynamic count of instructions executed in the program's own
         code under qemu (as ra_bench.py counts them), one repetition; the
         reference compiler's -O2 -maltivec build beside them;
  text   the size of the program object's .text section.

  tests/bench/vmx_steps_bench.py BUILD_DIR [--base "..."] [--steps "n+n+..."] [names...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from ra_bench import E2E, count_insns, own_range, run, text_size  # noqa: E402

VMX = os.path.join(HERE, "vmx")
# The transformations of the vector steps: intrinsics to operations,
# permute and splat folding, vector and floating-point folding.
STEPS = "179+181+232+347+367+406+336+363+364+90+154+323+335+311+348+307+352+365+366+249+250+251"


def not_built():
    """The transformations of the steps the driver still stops at."""
    import re
    text = open(os.path.join(HERE, "..", "..", "src", "cor", "ssa", "ssa_driver.cpp")).read()
    if "missing_steps[] = {" not in text:  # every step is built
        return [23]
    start = text.index("missing_steps[] = {")
    table = text[start:text.index("};", start)]
    return sorted(set(int(n) for n in re.findall(r"\b\d+\b", table)) | {23})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--base", default="-O2 -Xopt_disable=" + "+".join(map(str, not_built())))
    ap.add_argument("--steps", default=STEPS)
    ap.add_argument("names", nargs="*")
    a = ap.parse_intermixed_args()
    bin_dir = os.path.abspath(a.bin)
    work = tempfile.mkdtemp()
    progs = [os.path.join(VMX, n) for n in sorted(os.listdir(VMX)) if n.endswith(".c") and (not a.names or n in a.names)]
    builds = (("on", a.base.split()), ("off", a.base.split()[:-1] + [a.base.split()[-1] + "+" + a.steps]))
    print("%-24s %12s %12s %7s %7s %7s %12s" % ("program", "insns off", "insns on", "on/off", "textOff", "textOn",
                                                "gcc -O2"))
    for prog in progs:
        name = os.path.basename(prog)
        ref = os.path.join(work, "ref")
        p = run(["powerpc-linux-gnu-gcc", "-maltivec", "-mabi=altivec", "-DREF", "-std=gnu99", "-O0", "-w", "-static",
                 "-mlong-double-64", "-fsigned-char", "-funsigned-bitfields", "-Wl,--no-warn-mismatch", "-o", ref, prog])
        if p.returncode:
            print("%-24s the reference build failed:\n%s" % (name, p.stderr.decode()))
            continue
        want = run(["qemu-ppc", "-cpu", "7450", ref, "1"], timeout=300).stdout
        gobj, gexe = os.path.join(work, "g.o"), os.path.join(work, "g.exe")
        gflags = ["-maltivec", "-mabi=altivec", "-DREF", "-std=gnu99", "-O2", "-w", "-mlong-double-64", "-fsigned-char",
                  "-funsigned-bitfields"]
        gn = 0
        if run(["powerpc-linux-gnu-gcc"] + gflags + ["-c", "-o", gobj, prog]).returncode == 0 and run(
                ["powerpc-linux-gnu-gcc", "-static", "-Wl,--no-warn-mismatch", "-o", gexe, gobj]).returncode == 0:
            low, high = own_range(gobj, gexe, "powerpc-linux-gnu-nm")
            _, _, gn = count_insns("qemu-ppc", ["-cpu", "7450", gexe], ["1"], low, high)
        res = {}
        for tag, flags in builds:
            exe = os.path.join(work, "p%s.exe" % tag)
            env = dict(os.environ, KORVO_BIN=bin_dir, KORVO_E2E_CFLAGS=" ".join(flags), KORVO_E2E_EXE=exe)
            p = run([os.path.join(E2E, "run-c.sh"), prog, "1"], env=env, timeout=300)
            if p.returncode == 125 or not os.path.exists(exe):
                break
            obj = os.path.join(work, "k%s.o" % tag)
            run([os.path.join(bin_dir, "korvoyorcf"), "-Xc=mixed+gnu_ext+c99", "-I" + os.path.join(E2E, "include"), "-w"] +
                flags + ["-s", obj, prog], cwd=work)
            low, high = own_range(obj, exe, "powerpc64-linux-gnu-nm")
            st, out, n = count_insns("qemu-ppc64", exe, ["1"], low, high)
            res[tag] = (out, n, text_size(obj, "powerpc64-linux-gnu-size"))
        if len(res) != 2:
            print("%-24s (not built)" % name)
            continue
        on, off = res["on"], res["off"]
        wrong = [t for t in ("on", "off") if res[t][0] != want]
        print("%-24s %12d %12d %7.3f %7d %7d %12d%s" % (name, off[1], on[1], on[1] / max(off[1], 1), off[2], on[2], gn,
                                                   "  (output differs from the reference: %s)" % ",".join(wrong)
                                                   if wrong else ""))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
