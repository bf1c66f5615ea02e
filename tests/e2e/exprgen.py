#!/usr/bin/env python3
"""Random C programs over the integer types, free of undefined behaviour, for
the end-to-end corpus (run_corpus.py builds them from fixed seeds).

Each program has globals and locals of every integer type, routines with
integer parameters, and statements mixing every operator, conversion,
comparison, compound assignment, increment, conditional and short circuit
(statements change variables; expressions only read them, since the order
of their operands is unspecified);
it prints every variable through putchar (corpus/kout.h), so a wrong
result shows as a different line.  Signed overflow is avoided by doing +,
-, * and << in the unsigned type of the same width and converting back
(modulo, as both compilers do); division and remainder are guarded.

  exprgen.py SEED > prog.c
"""
import random
import sys

TYPES = [  # name, bits, signed
    ("signed char", 8, True), ("unsigned char", 8, False), ("short", 16, True), ("unsigned short", 16, False),
    ("int", 32, True), ("unsigned", 32, False), ("long", 32, True), ("unsigned long", 32, False),
    ("long long", 64, True), ("unsigned long long", 64, False)]
UNSIGNED_OF = {8: "unsigned char", 16: "unsigned short", 32: "unsigned", 64: "unsigned long long"}


def promoted(t):
    name, bits, signed = t
    if bits < 32:
        return ("int", 32, True)
    return t


def const(r, t):
    name, bits, signed = t
    choice = r.random()
    if choice < 0.3:
        v = r.randint(-3, 3) if signed else r.randint(0, 3)
    elif choice < 0.5:
        v = (1 << (bits - 1)) - 1 if signed else (1 << bits) - 1
        v -= r.randint(0, 2)
    elif choice < 0.6 and signed:
        v = -(1 << (bits - 1)) + r.randint(1, 3)
    else:
        v = r.randint(-(1 << (bits - 1)) + 1, (1 << (bits - 1)) - 1) if signed else r.randint(0, (1 << bits) - 1)
    if bits == 64:
        return "%d%s" % (v, "LL" if signed else "ULL") if v >= 0 or not signed else "(%dLL)" % v
    if bits == 32:
        return ("(%d)" % v if v < 0 else "%d" % v) if signed else "%dU" % v
    return "(%s)%s" % (name, "(%d)" % v if v < 0 else "%d" % v)


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.depth = 0

    def var(self, scope, t=None):
        cands = [v for v in scope if t is None or v[1] == t]
        return self.r.choice(cands) if cands else None

    def expr(self, scope, t, depth):
        """An expression of type t (after the conversion the caller applies)."""
        r = self.r
        name, bits, signed = t
        if depth <= 0 or r.random() < 0.25:
            if r.random() < 0.6:
                v = self.var(scope)
                return "(%s)%s" % (name, v[0])
            return const(r, t)
        kind = r.randint(0, 11)
        a_t = r.choice(TYPES)
        if kind <= 2:  # wrapping + - * in the unsigned type of the width
            op = "+-*"[kind]
            u = UNSIGNED_OF[max(bits, 32)] if bits >= 32 else "unsigned"
            return "(%s)((%s)%s %s (%s)%s)" % (name, u, self.expr(scope, t, depth - 1), op, u,
                                              self.expr(scope, t, depth - 1))
        if kind == 3:  # bitwise on any type, converted
            op = r.choice("&|^")
            return "(%s)(%s %s %s)" % (name, self.expr(scope, a_t, depth - 1), op, self.expr(scope, a_t, depth - 1))
        if kind == 4:  # guarded division or remainder
            op = r.choice("/%")
            x, y = self.expr(scope, a_t, depth - 1), self.expr(scope, a_t, depth - 1)
            pa = promoted(a_t)
            if pa[2]:
                minv = {32: "(-2147483647 - 1)", 64: "(-9223372036854775807LL - 1)"}[pa[1]]
                return "(%s)safe_%s_%s((%s)(%s), (%s)(%s))" % (
                    name, "div" if op == "/" else "rem", "ll" if pa[1] == 64 else "i",
                    pa[0], x, pa[0], y)
            return "(%s)((%s)(%s) %s ((%s)(%s) | 1u))" % (name, pa[0], x, op, pa[0], y)
        if kind == 5:  # comparison
            op = r.choice(["<", "<=", ">", ">=", "==", "!="])
            b_t = r.choice(TYPES)
            return "(%s)(%s %s %s)" % (name, self.expr(scope, a_t, depth - 1), op, self.expr(scope, b_t, depth - 1))
        if kind == 6:  # shifts by a masked count, left shifts unsigned
            pa = promoted(a_t)
            w = pa[1]
            u = UNSIGNED_OF[w]
            cnt = "((%s) & %d)" % (self.expr(scope, ("int", 32, True), depth - 1), w - 1)
            if r.random() < 0.5:
                return "(%s)((%s)(%s) << %s)" % (name, u, self.expr(scope, a_t, depth - 1), cnt)
            return "(%s)((%s)(%s) >> %s)" % (name, pa[0], self.expr(scope, a_t, depth - 1), cnt)
        if kind == 7:  # unary
            op = r.choice(["~", "!", "-"])
            pa = promoted(a_t)
            inner = self.expr(scope, a_t, depth - 1)
            if op == "-":
                return "(%s)(0 - (%s)(%s))" % (name, UNSIGNED_OF[pa[1]], inner)
            return "(%s)(%s(%s)(%s))" % (name, op, pa[0], inner)
        if kind == 8:  # conditional
            return "(%s ? %s : %s)" % (self.expr(scope, a_t, depth - 1), self.expr(scope, t, depth - 1),
                                       self.expr(scope, t, depth - 1))
        if kind == 9:  # short circuits with a side effect on a counter
            op = r.choice(["&&", "||"])
            return "(%s)(%s %s bump(%s))" % (name, self.expr(scope, a_t, depth - 1), op,
                                             self.expr(scope, ("int", 32, True), depth - 1))
        if kind == 10 and self.funcs:  # call
            f = r.choice(self.funcs)
            args = ", ".join(self.expr(scope, pt, depth - 1) for pt in f[2])
            return "(%s)%s(%s)" % (name, f[0], args)
        # Expressions read variables but change none (the order of their
        # operands' side effects is unspecified): a plain read.
        v = self.var(scope)
        return "(%s)(%s)" % (name, v[0])

    def stmt(self, scope, depth, writable):
        r = self.r
        v = self.var(writable)
        t = v[1]
        k = r.random()
        if k < 0.55:
            return "%s = %s;" % (v[0], self.expr(scope, t, 3))
        if k < 0.75:
            op = r.choice(["&=", "|=", "^=", "+=", "-="])
            if op in ("+=", "-=") and t[2] and t[1] >= 32:
                u = UNSIGNED_OF[t[1]]
                return "%s = (%s)((%s)%s %s (%s)(%s));" % (v[0], t[0], u, v[0], op[0], u, self.expr(scope, t, 2))
            return "%s %s %s;" % (v[0], op, self.expr(scope, t, 2))
        if k < 0.85 and depth > 0:
            body = " ".join(self.stmt(scope, depth - 1, writable) for _ in range(r.randint(1, 3)))
            return "if (%s) { %s } else { %s }" % (self.expr(scope, r.choice(TYPES), 2), body,
                                                   self.stmt(scope, depth - 1, writable))
        if k < 0.95 and depth > 0:
            n = r.randint(1, 5)
            body = " ".join(self.stmt(scope, depth - 1, writable) for _ in range(r.randint(1, 3)))
            return "for (loop_%d = 0; loop_%d < %d; ++loop_%d) { %s }" % (depth, depth, n, depth, body)
        if t[1] < 32 or not t[2]:
            return "%s%s;" % (v[0], r.choice(["++", "--"]))
        return "%s = %s;" % (v[0], self.expr(scope, t, 2))

    def program(self):
        r = self.r
        out = ['#include "kout.h"', "",
               "unsigned bump_count;",
               "int bump(int v) { bump_count += (unsigned)(v & 7) + 1; return v; }",
               "int safe_div_i(int a, int b) { return b == 0 || (a == (-2147483647 - 1) && b == -1) ? a : a / b; }",
               "int safe_rem_i(int a, int b) { return b == 0 || (a == (-2147483647 - 1) && b == -1) ? a : a % b; }",
               "long long safe_div_ll(long long a, long long b) {",
               "  return b == 0 || (a == (-9223372036854775807LL - 1) && b == -1) ? a : a / b;", "}",
               "long long safe_rem_ll(long long a, long long b) {",
               "  return b == 0 || (a == (-9223372036854775807LL - 1) && b == -1) ? a : a % b;", "}", ""]
        globals_ = []
        for i in range(12):
            t = r.choice(TYPES)
            globals_.append(("g%d" % i, t))
            out.append("%s g%d = %s;" % (t[0], i, const(r, t)))
        self.funcs = []
        for fi in range(3):
            params = [r.choice(TYPES) for _ in range(r.randint(1, 6))]
            ret = r.choice(TYPES)
            scope = globals_ + [("p%d" % k, pt) for k, pt in enumerate(params)]
            locals_ = [("l%d" % k, r.choice(TYPES)) for k in range(3)]
            scope += locals_
            out.append("%s f%d(%s) {" % (ret[0], fi, ", ".join("%s p%d" % (pt[0], k) for k, pt in enumerate(params))))
            out.append("  int loop_0, loop_1, loop_2;")
            for name, lt in locals_:
                out.append("  %s %s = %s;" % (lt[0], name, const(r, lt)))
            # Routines change only their parameters and locals: calls sit
            # inside expressions, whose operands are unordered.
            writable = [v for v in scope if v[0][0] in "pl"]
            for _ in range(r.randint(3, 8)):
                out.append("  " + self.stmt(scope, 2, writable))
            out.append("  return %s;" % self.expr(scope, ret, 3))
            out.append("}")
            out.append("")
            self.funcs.append(("f%d" % fi, ret, params))
        locals_ = [("m%d" % k, r.choice(TYPES)) for k in range(8)]
        scope = globals_ + locals_
        out.append("int main(void) {")
        out.append("  int loop_0, loop_1, loop_2;")
        for name, lt in locals_:
            out.append("  %s %s = %s;" % (lt[0], name, const(r, lt)))
        for _ in range(25):
            out.append("  " + self.stmt(scope, 2, scope))
        for name, t in scope:
            pr = "out_i" if t[2] or t[1] < 32 else "out_u"
            out.append('  out_s("%s "); %s(%s); putchar(\'\\n\');' % (name, pr, name))
        out.append('  out_s("bumps "); out_u(bump_count); putchar(\'\\n\');')
        out.append("  return 0;")
        out.append("}")
        return "\n".join(out) + "\n"


if __name__ == "__main__":
    sys.stdout.write(Gen(int(sys.argv[1])).program())
