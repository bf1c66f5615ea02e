"""Random declarators checked against the cross gcc: each generated object
declaration is accepted by both compilers, and sizeof agrees on every
declared type (the sizes gcc gives the objects in its assembly output
become negative-size checks that korvoyorcf must pass)."""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

BASES = ["char", "signed char", "unsigned char", "short", "unsigned short", "int", "unsigned",
         "long", "unsigned long", "long long", "unsigned long long", "float", "double",
         "long double", "_Bool", "struct S", "union U", "enum E"]
QUALIFIERS = ["", "const ", "volatile ", "const volatile "]
PRELUDE = ("struct S { char c; double d; short s[3]; };\n"
           "union U { int i; char c[5]; };\n"
           "enum E { E0, E1 = 300 };\n")


def declarator(depth, inner, after_function=False):
    """An object declarator around inner: each step adds a derivation
    nearer to the base type; what a function returns is no array or
    function, so a step after a function step is a pointer."""
    if depth == 0 or random.random() < 0.25:
        return inner if not after_function else "*" + inner
    choice = random.random()
    if after_function or choice < 0.4:
        return declarator(depth - 1, "*" + random.choice(QUALIFIERS) + inner)
    if choice < 0.75:
        return declarator(depth - 1, "(" + inner + ")[%d]" % random.randint(1, 4))
    # A pointer to a function, so that the whole stays an object type.
    params = [random.choice(BASES) + random.choice(["", " *", " **", " [2]", " (*)(int)"])
              for _ in range(random.randint(0, 3))]
    if not params:
        params = ["void"]
    return declarator(depth - 1, "(*" + inner + ")(" + ", ".join(params) + ")", True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ours", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=200)
    args = parser.parse_args()
    random.seed(args.seed)
    declarations = []
    for i in range(args.count):
        base = random.choice(QUALIFIERS) + random.choice(BASES)
        declarations.append("typedef %s %s;" % (base, declarator(4, "t%d" % i)))
    unit = PRELUDE + "\n".join(declarations) + "\n"
    objects = "".join("t%d v%d;\n" % (i, i) for i in range(args.count))
    problems = 0
    with tempfile.TemporaryDirectory() as work:
        gcc_unit = os.path.join(work, "gcc.c")
        with open(gcc_unit, "w") as f:
            f.write(unit + objects)
        gcc = subprocess.run(["powerpc-linux-gnu-gcc", "-std=gnu99", "-mlong-double-64", "-fsigned-char",
                              "-fno-common", "-S", "-o", "-", gcc_unit], capture_output=True, text=True)
        if gcc.returncode != 0:
            print("GCC REJECTED THE UNIT", gcc.stderr[:300])
            return 1
        sizes = dict(re.findall(r"\.size\s+v(\d+),\s*(\d+)", gcc.stdout))
        sizes.update(re.findall(r"\.lcomm\s+v(\d+),\s*(\d+)", gcc.stdout))
        checks = "".join("typedef char check%d[sizeof(t%d) == %s ? 1 : -1];\n" % (i, i, sizes[str(i)])
                         for i in range(args.count) if str(i) in sizes)
        ours_unit = os.path.join(work, "ours.c")
        with open(ours_unit, "w") as f:
            f.write(unit + checks)
        ours = subprocess.run([args.ours, "-Xc=mixed+gnu_ext+c99", "--no_code_gen", ours_unit],
                              capture_output=True, text=True)
        text = ours.stdout + ours.stderr
        for line in text.splitlines():
            if "error" in line or "not available" in line:
                problems += 1
                number = re.search(r"\((\d+),", line)
                source = (unit + checks).splitlines()[int(number.group(1)) - 1] if number else ""
                print("PROBLEM %s :: %s" % (line, source))
        print("types=%d sized=%d problems=%d status=%d" % (args.count, len(sizes), problems, ours.returncode))
    return 0


if __name__ == "__main__":
    sys.exit(main())
