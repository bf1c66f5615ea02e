#!/usr/bin/env python3
"""Times daroduvuza and GNU as (processor time, best of the runs) on the
same large generated sources of data and labels, side by side in one run, at
one or more sizes. Every object
defines several global names, so the larger sizes also measure the name
table. Not a test: run it by hand.

  tests/bench/asm_bench.py [--lines N[,N...]] [--runs R] [--daroduvuza PATH]
                           [--gnu PATH] [--baseline PATH]

--baseline names a second daroduvuza (an older build, for instance), timed
on the same sources in a column of its own.
"""
import argparse
import os
import shutil
import subprocess
import tempfile


def generate(path, lines):
    with open(path, "w") as f:
        n = 0
        i = 0
        while n < lines:
            f.write("\t.data\n")
            f.write("\t.globl obj%d\n\t.type obj%d, @object\n" % (i, i))
            f.write("\t.p2align 3\nobj%d:\n" % i)
            f.write("\t.long %d, 0x%x, 1f - obj%d\n" % (i, (i * 2654435761) & 0xFFFFFFFF, i))
            f.write("\t.quad obj%d + %d, ext%d\n" % (i, i & 63, i % 97))
            f.write("\t.short %d, -%d\n\t.byte 1, 2, 3, %d\n" % (i & 0x7FFF, i & 0x7FFF, i & 0xFF))
            f.write("1:\t.asciz \"string number %d with some text\"\n" % i)
            f.write("\t.size obj%d, . - obj%d\n" % (i, i))
            f.write("\t.section .rodata.%d,\"a\"\n" % (i % 16))
            f.write("lab%d:\t.long obj%d + %d, 2f - lab%d\n2:\n" % (i, i, i & 255, i))
            f.write("\t.fill 3, 4, %d\n\t.balign 8\n" % (i & 0xFFFF))
            n += 14
            i += 1
    return n


def best_time(cmd, runs):
    """The best of the runs: processor time (user + system), which a busy
    machine disturbs less than the elapsed time."""
    best = None
    for _ in range(runs):
        p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(p.pid, 0)
        err = p.stderr.read().decode(errors="replace")
        p.stderr.close()
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit("%s failed:\n%s" % (cmd[0], err[:2000]))
        t = usage.ru_utime + usage.ru_stime
        best = t if best is None or t < best else best
    return best


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--lines", default="200000,1000000,2000000",
                    help="source sizes in lines, comma-separated")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--daroduvuza", default=os.path.join(here, "..", "..", "build", "daroduvuza"))
    ap.add_argument("--gnu", default="powerpc64-linux-gnu-as")
    ap.add_argument("--baseline", help="another daroduvuza to time alongside")
    a = ap.parse_args()
    tmp = tempfile.mkdtemp()
    try:
        head = "%10s %12s %12s %12s %8s" % ("lines", "bytes", "daroduvuza", "GNU as", "GNU/ours")
        if a.baseline:
            head += " %12s %9s" % ("baseline", "base/ours")
        print(head)
        for size in [int(s) for s in a.lines.split(",")]:
            src = os.path.join(tmp, "bench.s")
            lines = generate(src, size)
            ours = best_time([a.daroduvuza, "-o", os.path.join(tmp, "ours.o"), src], a.runs)
            gnu = best_time([a.gnu, "-a64", "-mbig", "-o", os.path.join(tmp, "gnu.o"), src], a.runs)
            row = "%10d %12d %11.3fs %11.3fs %8.2f" % (lines, os.path.getsize(src), ours, gnu, gnu / ours)
            if a.baseline:
                base = best_time([a.baseline, "-o", os.path.join(tmp, "base.o"), src], a.runs)
                row += " %11.3fs %9.2f" % (base, base / ours)
            print(row, flush=True)
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
