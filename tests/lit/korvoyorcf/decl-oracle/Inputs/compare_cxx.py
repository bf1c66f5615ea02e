"""C++ declarations: each case (one line of a table file) is compiled alone
by korvoyorcf and by the host g++ (these forms do not depend on the
target); the two must agree on whether the unit has an error. A trailing
"// N" names the message korvoyorcf must give for a rejected case. A run
of ours that stops on a part that is not built yet counts as a problem,
except at the end of the unit (template instantiation), which every C++
unit reaches until templates are built. Prints one line per disagreement
and a summary line."""
import argparse
import os
import re
import subprocess
import sys
import tempfile

END_OF_UNIT = "template instantiation is not available yet"


def ours_result(command, path):
    result = subprocess.run(command + [path], capture_output=True, text=True)
    text = result.stdout + result.stderr
    stopped = "is not available yet" in text and END_OF_UNIT not in text
    crashed = result.returncode not in (0, 2, 4) or "Internal" in text or stopped
    numbers = set(re.findall(r"error (\d+):", text))
    return bool(numbers) or result.returncode == 2, numbers, crashed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--expect", choices=["rejected", "accepted"], required=True)
    parser.add_argument("table")
    args = parser.parse_args()
    ours = [args.ours, "-Xc=cp", "-Xstd=cpp11", "--display_error_number", "--no_code_gen"]
    gxx = ["g++", "-fsyntax-only", "-std=c++11", "-pedantic-errors"]
    want = args.expect == "rejected"
    cases = 0
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "case.cpp")
        for line in open(args.table):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            case, _, expected = line.partition(" // ")
            cases += 1
            with open(path, "w") as f:
                f.write(case + "\n")
            ours_rejects, numbers, crashed = ours_result(ours, path)
            gxx_rejects = subprocess.run(gxx + [path], capture_output=True).returncode != 0
            wrong_message = bool(expected) and expected.strip() not in numbers
            if crashed or ours_rejects != want or gxx_rejects != want or wrong_message:
                problems += 1
                print("MISMATCH ours=%s %s gxx=%s crashed=%s: %s" %
                      (ours_rejects, sorted(numbers), gxx_rejects, crashed, line))
    print("cases=%d problems=%d" % (cases, problems))


if __name__ == "__main__":
    sys.exit(main())
