#!/usr/bin/env python3
"""Integer constant expressions folded by the cross gcc, written as checks.

Generates random integer constant expressions over every integer type of
the target (casts, every arithmetic, bitwise, shift, relational, logical
and conditional operator, sizeof), drops those the cross gcc rejects or
warns about (overflow, division by zero, shift counts out of range), asks
gcc for the value and type of each survivor, and writes a C file in which
every expression is checked by an array size that is negative when the
value or the type differs:

    char v_N[(EXPR) == VALUE && _Generic((EXPR), TYPE: 1, default: 0) ? 1 : -1];

The file is accepted by gcc; a compiler that folds an expression to
another value, or gives it another type, rejects it.

    gen_folding.py OUTPUT.c [count] [seed]
"""
import random
import re
import subprocess
import sys
import tempfile
import os

GCC = ["powerpc64-linux-gnu-gcc", "-m32", "-mlong-double-64", "-fsigned-char",
       "-funsigned-bitfields", "-std=c11"]

TYPES = ["char", "signed char", "unsigned char", "short", "unsigned short", "int",
         "unsigned int", "long", "unsigned long", "long long", "unsigned long long"]
BINARY = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^", "<", ">", "<=", ">=", "==",
          "!=", "&&", "||"]
UNARY = ["-", "~", "!", "+"]


def literal(r):
    v = r.choice([0, 1, 2, 3, 7, 8, 15, 16, 31, 32, 63, 100, 127, 128, 255, 256, 1000,
                  32767, 32768, 65535, 65536, 2147483647, 2147483648, 4294967295,
                  r.randrange(0, 1 << 16), r.randrange(0, 1 << 31)])
    suffix = r.choice(["", "", "", "u", "l", "ul", "ll", "ull"])
    if r.random() < 0.2:
        return "0x%x%s" % (v, suffix)
    return "%d%s" % (v, suffix)


def expression(r, depth, parts):
    """A random expression; every subexpression is appended to parts too."""
    if depth <= 0 or r.random() < 0.25:
        choice = r.random()
        if choice < 0.1:
            return "(int)sizeof(%s)" % r.choice(TYPES)
        return literal(r)
    kind = r.random()
    if kind < 0.55:
        text = "(%s %s %s)" % (expression(r, depth - 1, parts), r.choice(BINARY),
                               expression(r, depth - 1, parts))
    elif kind < 0.7:
        text = "(%s%s)" % (r.choice(UNARY), expression(r, depth - 1, parts))
    elif kind < 0.88:
        text = "((%s)%s)" % (r.choice(TYPES), expression(r, depth - 1, parts))
    else:
        text = "(%s ? %s : %s)" % (expression(r, depth - 1, parts), expression(r, depth - 1, parts),
                                   expression(r, depth - 1, parts))
    parts.append(text)
    return text


def gcc_complaints(path):
    """Line numbers gcc reports anything about."""
    r = subprocess.run(GCC + ["-fsyntax-only", "-Wall", "-Wextra", "-Woverflow",
                              "-Wshift-count-overflow", "-Wshift-count-negative",
                              "-Wno-unused-variable", path],
                       capture_output=True, text=True)
    lines = set()
    for m in re.finditer(r":(\d+):\d+: (?:warning|error)", r.stderr):
        lines.add(int(m.group(1)))
    return lines


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2000
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    r = random.Random(seed)
    exprs = []
    parts = []
    for _ in range(count * 2):
        p = []
        exprs.append(expression(r, r.randrange(1, 5), p))
        parts.append(p)
    with tempfile.TemporaryDirectory() as work:
        probe = os.path.join(work, "probe.c")
        # Drop what gcc complains about, until nothing is left to drop. Each
        # subexpression is probed on its own as well: gcc says nothing about
        # a division by zero or a bad shift count in an operand that is not
        # evaluated, where folding it may rightly be an error.
        for _ in range(5):
            owner = []
            with open(probe, "w") as f:
                for i, e in enumerate(exprs):
                    for sub in parts[i] + [e]:
                        f.write("unsigned long long v%d = (unsigned long long)(%s);\n"
                                % (len(owner), sub))
                        owner.append(i)
            bad = {owner[line - 1] for line in gcc_complaints(probe)}
            if not bad:
                break
            exprs = [e for i, e in enumerate(exprs) if i not in bad]
            parts = [p for i, p in enumerate(parts) if i not in bad]
        exprs = exprs[:count]
        # Values: the data gcc emits; types: one _Generic per type.
        with open(probe, "w") as f:
            for i, e in enumerate(exprs):
                f.write("unsigned long long v%d = (unsigned long long)(%s);\n" % (i, e))
                f.write("int t%d = _Generic((%s), %s default: -1);\n" %
                        (i, e, " ".join("%s: %d," % (t, k) for k, t in enumerate(TYPES)
                                        if t not in ("char", "signed char", "unsigned char",
                                                     "short", "unsigned short"))))
        asm = subprocess.run(GCC + ["-S", "-o", "-", "-O0", probe], capture_output=True,
                             text=True, check=True).stdout
        values = {}
        current = None
        words = []
        for line in asm.splitlines():
            m = re.match(r"^([vt]\d+):", line)
            if m:
                current, words = m.group(1), []
                continue
            if current and re.match(r"\s+\.zero\s", line):
                values[current] = 0
                current = None
                continue
            m = re.match(r"\s+\.long\s+(-?\d+)", line)
            if current and m:
                words.append(int(m.group(1)) & 0xFFFFFFFF)
                if current.startswith("v") and len(words) == 2:
                    values[current] = (words[0] << 32) | words[1]
                    current = None
                elif current.startswith("t"):
                    values[current] = words[0]
                    current = None
        checks = []
        for i, e in enumerate(exprs):
            t = values.get("t%d" % i, 0xFFFFFFFF)
            if t == 0xFFFFFFFF or "v%d" % i not in values:
                continue
            checks.append("char c%d[(unsigned long long)(%s) == %dull && _Generic((%s), %s: 1, default: 0)"
                          " ? 1 : -1];\n" % (i, e, values["v%d" % i], e, TYPES[t]))
        # Keep only the checks gcc takes as integer constant expressions
        # without a word.
        for _ in range(5):
            with open(probe, "w") as f:
                f.writelines(checks)
            r = subprocess.run(GCC + ["-fsyntax-only", "-pedantic-errors", probe],
                               capture_output=True, text=True)
            bad = {int(m.group(1)) for m in re.finditer(r":(\d+):\d+: (?:warning|error)", r.stderr)}
            if not bad:
                break
            checks = [c for n, c in enumerate(checks) if (n + 1) not in bad]
        with open(out, "w") as f:
            f.write("/* Generated by gen_folding.py (seed %d): %d constant expressions. */\n"
                    % (seed, len(checks)))
            f.writelines(checks)

if __name__ == "__main__":
    main()
