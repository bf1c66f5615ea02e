"""Each case (one line of a table file) is compiled alone by korvoyorcf in
strict C99 and by the cross gcc with -pedantic-errors. In the invalid
table every case must be rejected by both, and korvoyorcf must give the
message numbers written in front of the case; in the valid table both
must accept and korvoyorcf's IL dump must show the routine bodies.
Prints one line per problem and a summary line."""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--expect", choices=["rejected", "accepted"], required=True)
    parser.add_argument("table")
    args = parser.parse_args()
    ours = [args.ours, "-Xc=ansi+c99", "--strict", "--display_error_number", "--no_code_gen", "-tr1"]
    gcc = ["powerpc-linux-gnu-gcc", "-fsyntax-only", "-std=c99", "-pedantic-errors"]
    cases = 0
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "case.c")
        for line in open(args.table):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            numbers = []
            if args.expect == "rejected":
                head, line = line.split("|", 1)
                numbers = head.split(",")
            cases += 1
            with open(path, "w") as f:
                f.write(line + "\n")
            mine = subprocess.run(ours + [path], capture_output=True, text=True)
            theirs = subprocess.run(gcc + [path], capture_output=True, text=True)
            crashed = mine.returncode not in (0, 2) or "Internal" in mine.stdout + mine.stderr
            errors = [l for l in mine.stderr.splitlines() if " error " in l]
            if args.expect == "rejected":
                missing = [n for n in numbers if not any(re.search(r" error %s(-D)?:" % n, l) for l in errors)]
                bad = crashed or mine.returncode == 0 or theirs.returncode == 0 or missing
                detail = "missing=%s first=%s" % (",".join(missing), errors[:1])
            else:
                bad = crashed or mine.returncode != 0 or errors or theirs.returncode != 0 or \
                    "STMT-block" not in mine.stdout
                detail = "first=%s" % errors[:1]
            if bad:
                problems += 1
                print("MISMATCH ours=%d gcc=%d crashed=%s %s: %s" % (mine.returncode, theirs.returncode, crashed,
                                                                       detail, line))
    print("cases=%d problems=%d" % (cases, problems))


if __name__ == "__main__":
    sys.exit(main())
