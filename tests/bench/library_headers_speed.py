#!/usr/bin/env python3
"""Reading speed of the C++ library headers: korvoyorcf --no_code_gen against
powerpc-linux-gnu-g++ -fsyntax-only, CPU time (user + system) of one unit
that includes every header the library-header table lists as read, best of
several runs each. Prints both times and the ratio g++/korvoyorcf (above 1:
korvoyorcf is faster).

    tests/bench/library_headers_speed.py build/korvoyorcf [runs]
"""
import os
import resource
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "lit", "korvoyorcf", "template", "Inputs")
sys.dont_write_bytecode = True
sys.path.insert(0, INPUTS)
import library_headers  # noqa: E402


def cpu_of(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, check=True, capture_output=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    ours = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    incs = library_headers.include_dirs()
    if not incs:
        print("SKIPPED: %s lists no include directories" % library_headers.GXX)
        return 0
    headers = []
    for line in open(os.path.join(INPUTS, "library-headers.txt")):
        line = line.strip()
        if line and not line.startswith("#") and "|" not in line:
            headers.append(line)
    with tempfile.TemporaryDirectory() as work:
        unit = os.path.join(work, "all.cpp")
        with open(unit, "w") as f:
            f.writelines("#include <%s>\n" % h for h in headers)
        mine = min(cpu_of([ours] + library_headers.OPTIONS + incs + [unit]) for _ in range(runs))
        theirs = min(cpu_of([library_headers.GXX, "-std=c++11", "-fsyntax-only", unit]) for _ in range(runs))
    print("headers: %s" % " ".join(headers))
    print("korvoyorcf --no_code_gen: %.3fs  g++ -fsyntax-only: %.3fs  ratio g++/korvoyorcf: %.2f"
          % (mine, theirs, theirs / mine if mine else float("inf")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
