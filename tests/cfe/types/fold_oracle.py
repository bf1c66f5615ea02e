#!/usr/bin/env python3
"""Constant-folding oracle: random integer and floating constant
expressions folded by the target's cross gcc.

    fold_oracle.py [--seed N] [--count N] OUT

writes OUT (read by tests/cfe/types/const_fold_test.cpp): one expression
per line, in a prefix form the test folds with the front end's folders,
with the type and the bits of the value gcc gives:

    expr <type> <hex bits> <prefix form>

Prefix form: (lit T V) a value V (decimal, or a C99 hex float) of type T;
(cast T E); (OP E) and (OP E E) with the C operators. Types: c sc uc s us
i ui l ul ll ull f d. The bits are the value as an unsigned 64-bit pattern
for integers (sign-extended) and the IEEE double of a floating value.
Expressions whose C meaning is undefined (division by zero, shift counts
out of range, floating values beyond an integer's range) are not made.
"""
import argparse
import math
import os
import random
import re
import struct
import subprocess
import sys
import tempfile

GCC = ["powerpc64-linux-gnu-gcc", "-m32", "-mlong-double-64", "-fsigned-char",
       "-funsigned-bitfields", "-fshort-wchar", "-std=gnu11", "-O0", "-w", "-S"]

INTS = {  # name: (C spelling, bits, signed, rank)
    "c": ("char", 8, True, 1), "sc": ("signed char", 8, True, 1), "uc": ("unsigned char", 8, False, 1),
    "s": ("short", 16, True, 2), "us": ("unsigned short", 16, False, 2),
    "i": ("int", 32, True, 3), "ui": ("unsigned int", 32, False, 3),
    "l": ("long", 32, True, 4), "ul": ("unsigned long", 32, False, 4),
    "ll": ("long long", 64, True, 5), "ull": ("unsigned long long", 64, False, 5),
}
FLOATS = {"f": "float", "d": "double"}
SPELLING = dict({k: v[0] for k, v in INTS.items()}, **FLOATS)


def wrap(v, t):
    _, bits, signed, _ = INTS[t]
    v &= (1 << bits) - 1
    if signed and v >> (bits - 1):
        v -= 1 << bits
    return v


def to_float(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def promote(t):
    if t in FLOATS:
        return t
    return "i" if INTS[t][3] < 3 else t


def usual(a, b):
    a, b = promote(a), promote(b)
    if a == "d" or b == "d":
        return "d"
    if a == "f" or b == "f":
        return "f"
    if a == b:
        return a
    ra, rb = INTS[a][3], INTS[b][3]
    sa, sb = INTS[a][2], INTS[b][2]
    if sa == sb:
        return a if ra > rb else b
    u, s = (a, b) if not sa else (b, a)
    if INTS[u][3] >= INTS[s][3]:
        return u
    if INTS[s][1] > INTS[u][1]:
        return s
    return {"i": "ui", "l": "ul", "ll": "ull"}[s]


class Undefined(Exception):
    pass


def convert(v, frm, to):
    if to in FLOATS:
        r = float(v)
        return to_float(r) if to == "f" else r
    if frm in FLOATS:
        if math.isnan(v) or math.isinf(v):
            raise Undefined()
        t = math.trunc(v)
        _, bits, signed, _ = INTS[to]
        lo, hi = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)
        if t < lo or t > hi:
            raise Undefined()
        return int(t)
    return wrap(v, to)


def fop(t, x):
    return to_float(x) if t == "f" else x


def evaluate(e):
    """(value, type) of an expression with C semantics; Undefined when C
    leaves it undefined in a way that gcc does not fold reliably."""
    op = e[0]
    if op == "lit":
        return e[2], e[1]
    if op == "cast":
        v, t = evaluate(e[2])
        return convert(v, t, e[1]), e[1]
    if len(e) == 2:
        v, t = evaluate(e[1])
        if op == "!":
            return (0 if v else 1), "i"
        pt = promote(t)
        v = convert(v, t, pt)
        if op == "-":
            return (fop(pt, -v) if pt in FLOATS else wrap(-v, pt)), pt
        if op == "+":
            return v, pt
        if op == "~":
            if pt in FLOATS:
                raise Undefined()
            return wrap(~v, pt), pt
        raise ValueError(op)
    a, ta = evaluate(e[1])
    b, tb = evaluate(e[2])
    if op in ("&&", "||"):
        r = (bool(a) and bool(b)) if op == "&&" else (bool(a) or bool(b))
        return int(r), "i"
    if op in ("<<", ">>"):
        if ta in FLOATS or tb in FLOATS:
            raise Undefined()
        pt = promote(ta)
        a = convert(a, ta, pt)
        bits = INTS[pt][1]
        if b < 0 or b >= bits:
            raise Undefined()
        if op == "<<":
            return wrap(a << b, pt), pt
        return wrap(a >> b, pt), pt
    t = usual(ta, tb)
    a, b = convert(a, ta, t), convert(b, tb, t)
    if op in ("==", "!=", "<", ">", "<=", ">="):
        r = {"==": a == b, "!=": a != b, "<": a < b, ">": a > b, "<=": a <= b, ">=": a >= b}[op]
        return int(r), "i"
    if t in FLOATS:
        if op in ("%", "&", "|", "^"):
            raise Undefined()
        if op == "+":
            return fop(t, a + b), t
        if op == "-":
            return fop(t, a - b), t
        if op == "*":
            return fop(t, a * b), t
        if op == "/":
            if b == 0:
                if a == 0:
                    raise Undefined()
                return (math.copysign(math.inf, a) * math.copysign(1, b)), t
            return fop(t, a / b), t
    if op == "+":
        return wrap(a + b, t), t
    if op == "-":
        return wrap(a - b, t), t
    if op == "*":
        return wrap(a * b, t), t
    if op in ("/", "%"):
        if b == 0:
            raise Undefined()
        q = abs(a) // abs(b)
        if (a < 0) != (b < 0):
            q = -q
        if op == "/":
            return wrap(q, t), t
        return wrap(a - q * b, t), t
    if op == "&":
        return wrap(a & b, t), t
    if op == "|":
        return wrap(a | b, t), t
    if op == "^":
        return wrap(a ^ b, t), t
    raise ValueError(op)


def c_text(e):
    op = e[0]
    if op == "lit":
        t, v = e[1], e[2]
        if t in FLOATS:
            return "((%s)%s)" % (SPELLING[t], float(v).hex())
        return "((%s)%d%s)" % (SPELLING[t], v, "ULL" if v >= 1 << 63 else "LL")
    if op == "cast":
        return "((%s)%s)" % (SPELLING[e[1]], c_text(e[2]))
    if len(e) == 2:
        return "(%s%s)" % (op, c_text(e[1]))
    return "(%s %s %s)" % (c_text(e[1]), op, c_text(e[2]))


def prefix_text(e):
    op = e[0]
    if op == "lit":
        v = e[2]
        return "(lit %s %s)" % (e[1], float(v).hex() if e[1] in FLOATS else str(v))
    if op == "cast":
        return "(cast %s %s)" % (e[1], prefix_text(e[2]))
    return "(%s %s)" % (op, " ".join(prefix_text(x) for x in e[1:]))


INTERESTING = [0, 1, -1, 2, 7, 31, 32, 63, 127, 128, 255, 256, 32767, 32768, 65535, 65536,
               2147483647, 2147483648, 4294967295, 4294967296, (1 << 63) - 1, 1 << 63, (1 << 64) - 1]


def random_literal(rng):
    t = rng.choice(list(SPELLING))
    if t in FLOATS:
        v = rng.choice([0.0, 0.5, 1.0, -2.5, 1e10, 3.0e38, 1e-30, 123.456, -0.0, 1e300, 1e-310])
        if rng.random() < 0.5:
            v = rng.uniform(-1e6, 1e6)
        if t == "f":
            v = to_float(v) if abs(v) < 3.4e38 else 1.0
        return ("lit", t, v)
    v = rng.choice(INTERESTING) if rng.random() < 0.6 else rng.randint(-(1 << 40), 1 << 40)
    if rng.random() < 0.3:
        v = -v
    return ("lit", t, wrap(v, t))


BINARY = ["+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^", "==", "!=", "<", ">", "<=", ">=", "&&", "||"]
UNARY = ["-", "~", "!", "+"]


def random_expr(rng, depth):
    r = rng.random()
    if depth == 0 or r < 0.25:
        return random_literal(rng)
    if r < 0.4:
        return ("cast", rng.choice(list(SPELLING)), random_expr(rng, depth - 1))
    if r < 0.5:
        return (rng.choice(UNARY), random_expr(rng, depth - 1))
    return (rng.choice(BINARY), random_expr(rng, depth - 1), random_expr(rng, depth - 1))


def generate(rng, count):
    made = []
    while len(made) < count:
        e = random_expr(rng, rng.randint(1, 4))
        try:
            v, t = evaluate(e)
        except (Undefined, OverflowError):
            continue
        if t in FLOATS and (math.isnan(v)):
            continue
        made.append((e, t))
    return made


def probe_unit(made):
    lines = []
    for n, (e, t) in enumerate(made):
        if t in FLOATS:
            lines.append("const double v%d = %s;" % (n, c_text(e)))
        else:
            lines.append("const long long v%d = %s;" % (n, c_text(e)))
    return "\n".join(lines) + "\n"


def values_from_asm(asm):
    data, current = {}, None
    for line in asm.splitlines():
        m = re.match(r"^(v\d+):\s*$", line)
        if m:
            current = m.group(1)
            data[current] = []
            continue
        m = re.match(r"^\s*\.long\s+(\S+)", line)
        if m and current:
            data[current].append(int(m.group(1), 0) & 0xFFFFFFFF)
        m = re.match(r"^\s*\.zero\s+8", line)
        if m and current:
            data[current] += [0, 0]
    return {k: (w[0] << 32) | w[1] for k, w in data.items() if len(w) == 2}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--seed", type=int, default=17)
    p.add_argument("--count", type=int, default=1500)
    p.add_argument("out")
    a = p.parse_args()
    made = generate(random.Random(a.seed), a.count)
    with tempfile.TemporaryDirectory() as tmp:
        src, asm = os.path.join(tmp, "probe.c"), os.path.join(tmp, "probe.s")
        with open(src, "w") as f:
            f.write(probe_unit(made))
        subprocess.run(GCC + [src, "-o", asm], check=True)
        values = values_from_asm(open(asm).read())
    with open(a.out, "w") as f:
        f.write("# Generated by fold_oracle.py; gcc: %s\n" % " ".join(GCC))
        for n, (e, t) in enumerate(made):
            f.write("expr %s %016x %s\n" % (t, values["v%d" % n], prefix_text(e)))


if __name__ == "__main__":
    main()
