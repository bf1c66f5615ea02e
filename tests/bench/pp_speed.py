#!/usr/bin/env python3
"""Preprocessing speed of korvoyorcf against powerpc64-linux-gnu-gcc -E.

Each case generates its unit, gives gcc korvoyorcf's predefined macro set
(as the oracle tests do) and times both side by side, best of several runs
each, writing the preprocessed output to a file. Prints both times and the
ratio gcc/korvoyorcf (above 1: korvoyorcf is faster).

    tests/bench/pp_speed.py build/korvoyorcf [case ...]

Cases:
  headers      the target C library's headers in one unit, alone and then with
               a long body that calls their function-like macros
  identifiers  100,000 names that differ only in a few digits
               ("identifier_000123_t"), and as many random names
  splices      one logical line of 200,000 tokens joined by 20,000 splices
  nested       an object-like macro whose nested expansion is 2^20 tokens
  arguments    a chain of 2,000 nested macro calls F(F(F(...)))
  startup      start-up: korvoyorcf -V against gcc -E of an empty file
"""
import os
import random
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "lit", "korvoyorcf", "pp-oracle", "Inputs"))
import compare  # noqa: E402

HEADERS = """assert.h complex.h ctype.h errno.h fenv.h float.h inttypes.h iso646.h limits.h locale.h
math.h setjmp.h signal.h stdarg.h stdbool.h stddef.h stdint.h stdio.h stdlib.h string.h tgmath.h
time.h wchar.h wctype.h unistd.h fcntl.h sys/stat.h sys/types.h pthread.h dirent.h sys/mman.h
sys/socket.h netinet/in.h arpa/inet.h poll.h sys/time.h sys/wait.h regex.h glob.h getopt.h
strings.h termios.h syslog.h search.h sys/ioctl.h sys/resource.h sys/utsname.h netdb.h langinfo.h
iconv.h""".split()

SYSTEM = ["/usr/lib/gcc-cross/powerpc64-linux-gnu/12/include", "/usr/powerpc64-linux-gnu/include"]
FIXES = os.path.join(HERE, "..", "lit", "korvoyorcf", "pp-oracle", "Inputs", "fixes")
MODE = ["-Xc=mixed+gnu_ext+c99"]


def unit_headers_only(f):
    for h in HEADERS:
        f.write("#include <%s>\n" % h)


def unit_headers_and_calls(f):
    unit_headers_only(f)
    f.write("fd_set set; int st;\n")
    for i in range(3000):
        f.write("double v%d = sin(a%d) + pow(a%d, b) + fabs(c) + htons(%d) + isnan(d%d);\n" % (i, i, i, i, i))
        f.write("int w%d = INT_MAX - UINT8_C(%d) + FD_ISSET(%d, &set) + WEXITSTATUS(st);\n" % (i, i % 200, i))


def unit_identifiers_alike(f):
    for i in range(100000):
        f.write("int identifier_%06d_t;\n" % i)


def unit_identifiers_random(f):
    rng = random.Random(14)
    letters = "abcdefghijklmnopqrstuvwxyz"
    for i in range(100000):
        f.write("int %s;\n" % "".join(rng.choice(letters) for _ in range(19)))


def unit_splices(f):
    # 200,000 tokens, a splice after every tenth.
    for i in range(20000):
        f.write(" ".join("t%d" % (i * 10 + j) for j in range(10)) + " \\\n")
    f.write("end\n")


def unit_nested(f):
    f.write("#define X0 a\n")
    for i in range(1, 21):
        f.write("#define X%d X%d X%d\n" % (i, i - 1, i - 1))
    f.write("X20\n")


def unit_arguments(f):
    n = 2000
    f.write("#define F(x) x\n" + "F(" * n + "y" + ")" * n + "\n")


CASES = {
    "headers": ("%d target headers (284 files entered); the same and 6,000 lines of macro calls" % len(HEADERS),
                [unit_headers_only, unit_headers_and_calls]),
    "identifiers": ("100,000 alike names; 100,000 random names",
                    [unit_identifiers_alike, unit_identifiers_random]),
    "splices": ("200,000 tokens on one line, 20,000 splices", [unit_splices]),
    "nested": ("2^20-token nested expansion", [unit_nested]),
    "arguments": ("2,000 nested macro calls", [unit_arguments]),
}


def best_time(cmd, runs, output=None):
    best = None
    for _ in range(runs):
        start = time.perf_counter()
        with open(output or os.devnull, "w") as out:
            r = subprocess.run(cmd, stdout=out, stderr=subprocess.DEVNULL)
        elapsed = time.perf_counter() - start
        if r.returncode != 0:
            sys.exit("failed (%d): %s" % (r.returncode, " ".join(cmd)))
        best = elapsed if best is None else min(best, elapsed)
        if elapsed > 5:
            break  # a slow case is timed once
    return best


class Args:
    pass


def compare_commands(ours, work):
    args = Args()
    args.ours, args.mode, args.suffix, args.gcc, args.std = ours, MODE, ".c", "powerpc64-linux-gnu-gcc", "gnu99"
    args.include, args.system = [FIXES], SYSTEM
    macros = compare.our_macros(args, work)
    gcc = compare.gcc_command(args, macros, compare.our_operators(args, work))
    mine = [ours] + MODE + ["-E", "-I", FIXES] + sum([["-J", d] for d in SYSTEM], [])
    return gcc, mine


def report(label, t_gcc, t_ours):
    print("  %-34s gcc %8.3f s   korvoyorcf %8.3f s   gcc/korvoyorcf %6.2f" % (label, t_gcc, t_ours, t_gcc / t_ours))


def run_case(name, ours, work, gcc, mine):
    title, makers = CASES[name]
    print("%s: %s" % (name, title))
    runs = 5
    for maker in makers:
        unit = os.path.join(work, "%s.c" % maker.__name__)
        with open(unit, "w") as f:
            maker(f)
        t_gcc = best_time(gcc + [unit], runs, os.path.join(work, "gcc.i"))
        t_ours = best_time(mine + [unit], runs, os.path.join(work, "ours.i"))
        report(maker.__name__[5:], t_gcc, t_ours)


def run_startup(ours, work):
    print("startup: korvoyorcf -V, gcc -E of an empty file (mean of 200)")
    empty = os.path.join(work, "empty.c")
    open(empty, "w").close()

    def mean(cmd):
        start = time.perf_counter()
        for _ in range(200):
            subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return (time.perf_counter() - start) / 200

    report("start-up", mean(["powerpc64-linux-gnu-gcc", "-E", empty]), mean([ours, "-V"]))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    ours = sys.argv[1]
    names = sys.argv[2:] or list(CASES) + ["startup"]
    with tempfile.TemporaryDirectory() as work:
        gcc, mine = compare_commands(ours, work)
        for name in names:
            if name == "startup":
                run_startup(ours, work)
            elif name in CASES:
                run_case(name, ours, work, gcc, mine)
            else:
                sys.exit("unknown case %s" % name)


if __name__ == "__main__":
    main()
