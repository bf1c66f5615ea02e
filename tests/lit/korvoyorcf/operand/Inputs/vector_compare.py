"""Each line of a table of vector intrinsic calls is compiled alone, as the
body of a function (a type check: at file scope) after vector-intrinsic-prelude.h, by korvoyorcf and by the
cross gcc with its own <altivec.h>; both must accept it or both reject it, and
a trailing "// N" names the message korvoyorcf must give. gcc compiles to
assembly because it checks literal operands only then. Prints one line per
disagreement and a summary line."""
import argparse
import os
import re
import subprocess
import sys
import tempfile


def rejected(command, path):
    result = subprocess.run(command + [path], capture_output=True, text=True)
    text = result.stdout + result.stderr
    crashed = result.returncode not in (0, 2) or "Internal" in text or "not available yet" in text
    return result.returncode != 0, set(re.findall(r"error (\d+):", text)), crashed, text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("table")
    args = parser.parse_args()
    prelude = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vector-intrinsic-prelude.h")
    ours = [args.ours, "-Xc=mixed+gnu_ext+c99", "--c11", "--display_error_number", "--no_code_gen"]
    reference = ["powerpc-linux-gnu-gcc", "-maltivec", "-mabi=altivec", "-std=gnu11", "-S", "-o", os.devnull]
    cases = problems = 0
    with tempfile.TemporaryDirectory() as work:
        ours_path = os.path.join(work, "ours.c")
        reference_path = os.path.join(work, "reference.c")
        for line in open(args.table):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            case, _, expected = line.partition(" // ")
            cases += 1
            # Type checks are file-scope assertions; other lines are statements.
            if case.startswith("SAME("):
                body = '#include "%s"\n%s\n' % (prelude, case)
            else:
                body = '#include "%s"\nvoid t(void) {\n%s\n}\n' % (prelude, case)
            with open(ours_path, "w") as f:
                f.write(body)
            with open(reference_path, "w") as f:
                f.write("#include <altivec.h>\n" + body)
            ours_rejects, numbers, crashed, text = rejected(ours, ours_path)
            reference_rejects, _, _, _ = rejected(reference, reference_path)
            want = bool(expected)
            wrong_message = want and expected.strip() not in numbers
            if crashed or ours_rejects != want or reference_rejects != want or wrong_message:
                problems += 1
                print("MISMATCH ours=%s %s reference=%s crashed=%s: %s" %
                      (ours_rejects, sorted(numbers), reference_rejects, crashed, line))
                if crashed:
                    print(text)
    print("cases=%d problems=%d" % (cases, problems))


if __name__ == "__main__":
    sys.exit(main())
