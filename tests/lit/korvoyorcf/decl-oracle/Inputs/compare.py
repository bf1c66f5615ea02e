"""Each case (one line of a table file) is compiled alone by korvoyorcf and
by a reference compiler; the two must agree on whether the declaration is
accepted. Prints one line per disagreement and a summary line.

C (default): strict C99 against the cross gcc with -pedantic-errors.

C++ (--cxx): the host g++ at -std=c++11 -pedantic-errors (these forms do
not depend on the target; with --cross the cross g++ must agree too), ours
in its default C++ mode; a case written
after "[c++11] " runs ours at C++11 (scoped enumerations, references,
"auto", list-initialization). A unit is rejected by ours when it has an
error; a trailing "// N" names the message ours must give. A run that stops
on a part that is not built yet is a problem."""
import argparse
import os
import re
import subprocess
import sys
import tempfile



def run(command, path, cxx):
    """Whether the unit was rejected, the error numbers, whether it crashed."""
    result = subprocess.run(command + [path], capture_output=True, text=True)
    text = result.stdout + result.stderr
    numbers = set(re.findall(r"error (\d+)(?:-D)?:", text))
    if not cxx:
        crashed = result.returncode not in (0, 2) or "Internal" in text
        return result.returncode != 0, numbers, crashed
    stopped = "is not available yet" in text
    crashed = result.returncode not in (0, 2, 4) or "Internal" in text or stopped
    return bool(numbers) or result.returncode == 2, numbers, crashed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--expect", choices=["rejected", "accepted"], required=True)
    parser.add_argument("--cxx", action="store_true")
    parser.add_argument("--xc", default="cp", help="our -Xc controls for C++ units")
    parser.add_argument("--cross", action="store_true", help="C++: the cross g++ must agree too")
    parser.add_argument("table")
    args = parser.parse_args()
    if args.cxx:
        ours = [args.ours, "-Xc=" + args.xc, "--display_error_number", "--no_code_gen"]
        reference = ["g++", "-fsyntax-only", "-std=c++11", "-pedantic-errors"]
    else:
        ours = [args.ours, "-Xc=ansi+c99", "--strict", "--display_error_number", "--no_code_gen"]
        reference = ["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=c99", "-pedantic-errors"]
    want = args.expect == "rejected"
    cases = 0
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "case.cpp" if args.cxx else "case.c")
        for line in open(args.table):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            case, _, expected = line.partition(" // ")
            command = ours
            if case.startswith("[c++11] "):
                case = case[len("[c++11] "):]
                command = ours + ["-Xstd=cpp11"]
            cases += 1
            with open(path, "w") as f:
                f.write(case + "\n")
            ours_rejects, numbers, crashed = run(command, path, args.cxx)
            reference_rejects, _, _ = run(reference, path, False)
            if args.cross and args.cxx:
                cross_rejects, _, _ = run(["powerpc-linux-gnu-g++"] + reference[1:], path, False)
                if cross_rejects != reference_rejects:
                    reference_rejects = not want
            wrong_message = bool(expected) and expected.strip() not in numbers
            if crashed or ours_rejects != want or reference_rejects != want or wrong_message:
                problems += 1
                print("MISMATCH ours=%s %s reference=%s crashed=%s: %s" %
                      (ours_rejects, sorted(numbers), reference_rejects, crashed, line))
    print("cases=%d problems=%d" % (cases, problems))


if __name__ == "__main__":
    sys.exit(main())
