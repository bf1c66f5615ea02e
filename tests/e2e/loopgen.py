#!/usr/bin/env python3
"""Random loop kernels for the loop optimisers and the vectoriser, free of
undefined behaviour: element-wise loops over mixed widths, stores that
overlap their loads through a second pointer into the same array, strided
and reversed accesses, reductions (sums, products, xor, minimum and
maximum), selects in the body, unsigned counters that wrap, and loops that
leave early, over arrays given as parameters (restrict ones when they
are distinct) or named as globals in the kernel.  Every kernel runs for
several trip counts and offsets, and the program prints a checksum of its arrays and results after each run, so
a wrong result shows as a different line.  Signed overflow is avoided by
doing +, -, * and << in the unsigned type of the same width.  The
programs turn FP_CONTRACT off: the reference build rounds every product,
and a fused multiply-add (formed from -O2 on) rounds once.

  loopgen.py SEED > prog.c
"""
import random
import sys

TYPES = [  # name, bits, signed
    ("signed char", 8, True), ("unsigned char", 8, False), ("short", 16, True), ("unsigned short", 16, False),
    ("int", 32, True), ("unsigned", 32, False), ("long long", 64, True), ("unsigned long long", 64, False),
    ("float", 32, None), ("double", 64, None)]
UNSIGNED_OF = {8: "unsigned char", 16: "unsigned short", 32: "unsigned", 64: "unsigned long long"}
N = 160  # elements per array; kernels index below N - 8 and above 8


def is_fp(t):
    return t[2] is None


def arith(r, t, x, y):
    """x op y in type t, with no undefined behaviour."""
    name, bits, signed = t
    if is_fp(t):
        op = r.choice(["+", "-", "*"])
        return "(%s)(%s %s %s)" % (name, x, op, y)
    u = UNSIGNED_OF[bits] if bits >= 32 else "unsigned"
    op = r.choice(["+", "-", "*", "&", "|", "^", "<<", ">>", "+", "-"])
    if op == "<<":
        return "(%s)((%s)(%s) << ((%s) & %d))" % (name, u, x, y, min(bits, 32) - 1)
    if op == ">>":
        # An arithmetic shift of a signed value is the compiler's choice (both shift in the sign).
        return "(%s)((%s)(%s) >> ((%s) & %d))" % (name, name if bits >= 32 else "int", x, y, bits - 1)
    return "(%s)((%s)(%s) %s (%s)(%s))" % (name, u, x, op, u, y)


def conv(t, e, from_t=None):
    """e (of type from_t) converted to t; a floating value goes to an
    integer through f2i, which keeps it in range."""
    if from_t is not None and is_fp(from_t) and not is_fp(t):
        return "(%s)f2i(%s)" % (t[0], e)
    return "(%s)(%s)" % (t[0], e)


def int_of(t, e):
    """A value of e to compare (a floating one compares as it is)."""
    return "(%s)" % e


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.seed = seed
        self.out = []
        self.kernels = []
        self.depth = self.r.choice([0, 1, 1, 2])

    def arrays(self):
        r = self.r
        self.types = [r.choice(TYPES) for _ in range(3)]
        for i, t in enumerate(self.types):
            self.out.append("%s g%d[%d];" % (t[0], i, N))

    def value(self, t, loads, depth=0):
        r = self.r
        if depth > self.depth or r.random() < 0.3:
            c = r.random()
            if c < 0.6 and loads:
                lt, le = r.choice(loads)
                return conv(t, le, lt)
            if c < 0.8:
                return conv(t, "i") if not is_fp(t) else conv(t, "(i & 15)")
            return conv(t, str(r.choice([0, 1, 3, 7, 127, 255, 1000, -1, -5])))
        if r.random() < 0.2:
            cond = "%s %s %s" % (int_of(t, self.value(t, loads, depth + 1)), r.choice(["<", ">", "==", "!=", ">="]),
                                 int_of(t, self.value(t, loads, depth + 1)))
            return "(%s ? %s : %s)" % (cond, self.value(t, loads, depth + 1), self.value(t, loads, depth + 1))
        return arith(r, t, self.value(t, loads, depth + 1), self.value(t, loads, depth + 1))

    def index(self, var="i"):
        """(expression, needs) of an index: stride and offset within range."""
        r = self.r
        kind = r.random()
        if kind < 0.5:
            return "%s + %d" % (var, r.randint(-3, 3))
        if kind < 0.7:
            return "%d - %s" % (r.randint(40, 50), var)  # reversed; the counter stays below 40
        if kind < 0.85:
            return "2 * %s + %d" % (var, r.randint(0, 1))
        return "3 * %s" % var

    def kernel(self, k):
        r = self.r
        shape = r.choice(["map", "map", "overlap", "reduce", "reduce", "early", "wrap", "cond", "nested"])
        ta, tb, tc = self.types[0], self.types[1], self.types[2]
        d = r.choice([0, 1, 2, 3, 4, -1, -2, 8]) if shape == "overlap" else None
        # Arrays through parameters, through restrict parameters (distinct
        # arrays only), or the globals themselves (the optimiser sees which).
        mode = r.choice(["params", "params", "globals"] + ([] if shape == "overlap" else ["restrict"]))
        q = " *restrict " if mode == "restrict" else " *"
        params = "%s%sa, %s%sb, %s%sc, int n" % (ta[0], q, tb[0], q, tc[0], q)
        if shape == "overlap":
            params += ", %s *p" % ta[0]
        body = []
        if mode == "globals":
            params = params.replace("a,", "a_,").replace("b,", "b_,").replace("c,", "c_,").replace("*p", "*p_")
            body.append("  %s *a = g0 + 20; %s *b = g1 + 20; %s *c = g2 + 20;" % (ta[0], tb[0], tc[0]))
            if shape == "overlap":
                body.append("  %s *p = g0 + %d;" % (ta[0], 20 + d))
        ret_t = "long long"
        loads = [(tb, "b[%s]" % self.index()), (tc, "c[%s]" % self.index())]
        if shape in ("map", "overlap", "cond"):
            if shape == "overlap":
                # p is a second view of the array a points into (the caller passes a + d).
                loads.append((ta, "p[%s]" % self.index()))
                loads.append((ta, "a[%s]" % self.index()))
            step = r.choice(["i++", "i++", "i += 2", "++i"])
            body.append("  int i;")
            body.append("  for (i = 0; i < n; %s) {" % step)
            if shape == "cond":
                body.append("    if (%s %s %s)" % (int_of(tb, loads[0][1]), r.choice(["<", ">"] + ([] if is_fp(tb) else ["&"])),
                                                 r.choice(["0", "3", "100"])))
            rhs = self.value(ta, loads)
            if shape == "overlap":
                rhs = arith(r, ta, "p[%s]" % self.index(), rhs)
            body.append("    a[%s] = %s;" % (self.index(), rhs))
            if r.random() < 0.4:
                body.append("    c[%s] = %s;" % (self.index(), self.value(tc, loads)))
            body.append("  }")
            body.append("  return i;")
        elif shape == "reduce":
            acc_t = r.choice([ta, tb, ("int", 32, True), ("unsigned", 32, False), ("long long", 64, True), ("double", 64, None)])
            op = r.choice(["+", "^", "min", "max", "*", "+"])
            if is_fp(acc_t) and op in ("^",):
                op = "+"
            body.append("  %s s = %s;" % (acc_t[0], "1" if op == "*" else "0"))
            body.append("  int i;")
            body.append("  for (i = 0; i < n; i++) {")
            v = self.value(acc_t, loads)
            body.append("    %s v = %s;" % (acc_t[0], v))
            if op == "min":
                body.append("    s = v < s ? v : s;")
            elif op == "max":
                body.append("    if (v > s) s = v;")
            elif is_fp(acc_t):
                body.append("    s = s %s v;" % op)
            else:
                u = UNSIGNED_OF[max(acc_t[1], 32)] if acc_t[1] >= 32 else "unsigned"
                body.append("    s = (%s)((%s)s %s (%s)v);" % (acc_t[0], u, op, u))
            body.append("  }")
            if is_fp(acc_t):
                body.append("  return (long long)bits(s);")
            else:
                body.append("  return (long long)s;")
        elif shape == "early":
            key = r.choice(["0", "7", "-1", "255", "100"])
            body.append("  int i;")
            body.append("  for (i = 0; i < n; i++) {")
            body.append("    if (%s == %s) break;" % (int_of(tb, "b[%s]" % self.index()), key))
            body.append("    a[%s] = %s;" % (self.index(), self.value(ta, loads)))
            body.append("  }")
            body.append("  return i;")
        elif shape == "wrap":
            ct = r.choice(["unsigned char", "unsigned short", "unsigned"])
            start = r.choice(["250", "65530", "4294967290U", "0"])
            body.append("  %s u = (%s)%s;" % (ct, ct, start))
            body.append("  int i;")
            body.append("  long long t = 0;")
            body.append("  for (i = 0; i < n; i++, u++) {")
            body.append("    a[%s] = %s;" % (self.index(), self.value(ta, loads + [(("unsigned", 32, False), "u")])))
            body.append("    t += u;")
            body.append("  }")
            body.append("  for (u = (%s)%s; u != (%s)(%s + 5); u++) t = t * 3 + u;" % (ct, start, ct, start))
            body.append("  return t;")
        else:  # nested
            body.append("  int i, j;")
            body.append("  long long t = 0;")
            body.append("  for (j = 0; j < 3; j++)")
            body.append("    for (i = n - 1; i >= 0; i--) {")
            body.append("      a[%s] = %s;" % (self.index(), self.value(ta, loads + [(("int", 32, True), "j")])))
            body.append("      t += %s;" % ("a[%s] > 0" % self.index() if is_fp(ta) else "a[%s]" % self.index()))
            body.append("    }")
            body.append("  return t;")
        self.out.append("static %s __attribute__((noinline)) k%d(%s) {" % (ret_t, k, params))
        self.out += body
        self.out.append("}")
        self.kernels.append((shape, d))

    def program(self):
        r = self.r
        self.out.append("/* loopgen.py %d */" % self.seed)
        self.out.append("#include <stdio.h>")
        self.out.append("#pragma STDC FP_CONTRACT OFF")
        self.arrays()
        self.out.append("static inline int f2i(double x) { return x > 1e9 || x < -1e9 || x != x ? 0 : (int)x; }")
        # The sign of a zero is left out: the reference compiler folds 0.0 - (double)i
        # to -(double)i, which gives -0.0 for i == 0 (IEEE subtraction gives +0.0).
        self.out.append("static unsigned long long bits(double x) { union { double d; unsigned long long u; } v; "
                        "v.d = x; return x == 0 ? 0 : v.u; }")
        self.out.append("static unsigned long long lcg = %dULL;" % (self.seed * 2654435761 % (1 << 40) + 1))
        self.out.append("static unsigned rnd(void) { lcg = lcg * 6364136223846793005ULL + 1442695040888963407ULL; "
                        "return (unsigned)(lcg >> 33); }")
        self.out.append("static void fill(void) {")
        self.out.append("  int i;")
        self.out.append("  for (i = 0; i < %d; i++) {" % N)
        for i, t in enumerate(self.types):
            if is_fp(t):
                self.out.append("    g%d[i] = (%s)((int)(rnd() %% 2001) - 1000) / 8;" % (i, t[0]))
            else:
                self.out.append("    g%d[i] = (%s)(rnd() %% 7 == 0 ? (rnd() %% 5) : rnd());" % (i, t[0]))
        self.out.append("  }")
        self.out.append("}")
        self.out.append("static unsigned long long sum(void) {")
        self.out.append("  unsigned long long s = 0;")
        self.out.append("  int i;")
        self.out.append("  for (i = 0; i < %d; i++) {" % N)
        for i, t in enumerate(self.types):
            e = "bits(g%d[i])" % i if is_fp(t) else "(unsigned long long)g%d[i]" % i
            self.out.append("    s = s * 31 + %s;" % e)
        self.out.append("  }")
        self.out.append("  return s;")
        self.out.append("}")
        nk = r.randint(4, 8)
        for k in range(nk):
            self.kernel(k)
        self.out.append("int main(void) {")
        self.out.append("  static const int ns[] = {0, 1, 2, 3, 5, 7, 8, 9, 15, 16, 17, 31, 33, 39};")
        self.out.append("  unsigned t;")
        self.out.append("  for (t = 0; t < sizeof ns / sizeof ns[0]; t++) {")
        self.out.append("    int n = ns[t];")
        for k, (shape, d) in enumerate(self.kernels):
            self.out.append("    fill();")
            if shape == "overlap":
                call = "k%d(g0 + 20, g1 + 20, g2 + 20, n, g0 + %d)" % (k, 20 + d)
            else:
                call = "k%d(g0 + 20, g1 + 20, g2 + 20, n)" % k
            self.out.append("    { long long res = %s; printf(\"%d %%d %%lld %%llu\\n\", n, res, sum()); }" % (call, k))
        self.out.append("  }")
        self.out.append("  return 0;")
        self.out.append("}")
        return "\n".join(self.out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(Gen(int(sys.argv[1])).program())
