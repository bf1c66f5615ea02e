"""Each case (one line of a table file) is compiled alone by korvoyorcf and
by the cross gcc; the two must agree on whether the declaration is accepted.
Prints one line per disagreement and a summary line."""
import argparse
import os
import subprocess
import sys
import tempfile


def rejected(command, path):
    result = subprocess.run(command + [path], capture_output=True, text=True)
    crashed = result.returncode not in (0, 2) or "Internal" in result.stdout + result.stderr
    return result.returncode != 0, crashed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--expect", choices=["rejected", "accepted"], required=True)
    parser.add_argument("table")
    args = parser.parse_args()
    ours = [args.ours, "-Xc=ansi+c99", "--strict", "--no_code_gen"]
    gcc = ["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=c99", "-pedantic-errors"]
    want = args.expect == "rejected"
    cases = 0
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "case.c")
        for line in open(args.table):
            case = line.rstrip("\n")
            if not case or case.startswith("#"):
                continue
            cases += 1
            with open(path, "w") as f:
                f.write(case + "\n")
            ours_rejects, crashed = rejected(ours, path)
            gcc_rejects, _ = rejected(gcc, path)
            if crashed or ours_rejects != want or gcc_rejects != want:
                problems += 1
                print("MISMATCH ours=%s gcc=%s crashed=%s: %s" % (ours_rejects, gcc_rejects, crashed, case))
    print("cases=%d problems=%d" % (cases, problems))


if __name__ == "__main__":
    sys.exit(main())
