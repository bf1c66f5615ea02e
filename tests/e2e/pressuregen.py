#!/usr/bin/env python3
"""Random C programs that keep many values live at once, for the register
allocators: dozens of locals of integer and floating types live across
calls, loops and switch statements, helper routines with many parameters
(more than the argument registers hold), recursion, and values that are
live around a loop without being used in it.  Every local is printed at
the end through putchar (corpus/kout.h), so a value lost or clobbered in a
register shows as a different line against the reference compiler.

Integer arithmetic is done in unsigned types (no signed overflow); the
floating values only take sums, differences and products by powers of
two, whose results are exact, so that no contraction or evaluation order
can make the two compilers round differently.

  pressuregen.py SEED > prog.c
"""
import random
import sys

INT_TYPES = ["unsigned", "unsigned long long", "int", "long long", "unsigned short", "signed char"]


class Gen:
    def __init__(self, seed):
        self.r = random.Random(seed)
        self.out = []
        self.nvars = self.r.randint(24, 48)
        self.vars = []
        for i in range(self.nvars):
            t = self.r.choice(INT_TYPES + ["double", "double"])
            self.vars.append(("v%d" % i, t))
        self.helpers = []

    def emit(self, line, indent=1):
        self.out.append("  " * indent + line)

    def ivars(self):
        return [v for v in self.vars if v[1] != "double"]

    def dvars(self):
        return [v for v in self.vars if v[1] == "double"]

    def int_expr(self, depth=0):
        r = self.r
        iv = self.ivars()
        choice = r.random()
        if depth > 2 or choice < 0.3:
            if r.random() < 0.7:
                return "(unsigned)%s" % r.choice(iv)[0]
            return "%dU" % r.randint(0, 1000)
        if choice < 0.45 and self.dvars():
            # A double's integral part, kept small.
            return "(unsigned)(long long)(%s / 1024.0)" % r.choice(self.dvars())[0]
        a, b = self.int_expr(depth + 1), self.int_expr(depth + 1)
        op = r.choice(["+", "-", "*", "^", "&", "|", "<<", ">>", "/", "%"])
        if op in ("<<", ">>"):
            return "(%s %s (%s & 15U))" % (a, op, b)
        if op in ("/", "%"):
            return "(%s %s ((%s & 7U) + 1U))" % (a, op, b)
        return "(%s %s %s)" % (a, op, b)

    def dbl_expr(self):
        r = self.r
        d = self.dvars()
        a = r.choice(d)[0] if d else "1.0"
        choice = r.random()
        if choice < 0.3:
            return "%s * %s" % (a, r.choice(["2.0", "0.5", "0.25", "4.0"]))
        if choice < 0.6 and d:
            return "%s %s %s" % (a, r.choice(["+", "-"]), r.choice(d)[0])
        return "%s + (double)(%s & 255U)" % (a, self.int_expr(1))

    def assign(self, indent):
        r = self.r
        name, t = r.choice(self.vars)
        if t == "double":
            # Keep doubles bounded so that they stay exact.
            self.emit("%s = %s;" % (name, self.dbl_expr()), indent)
            self.emit("if (%s > 1e12 || %s < -1e12) %s = 3.0;" % (name, name, name), indent)
        else:
            self.emit("%s = (%s)(%s);" % (name, t, self.int_expr()), indent)

    def call(self, indent):
        r = self.r
        h = r.choice(self.helpers)
        args = []
        for pt in h[1]:
            if pt == "double":
                args.append(self.dbl_expr() if self.dvars() else "1.5")
            else:
                args.append("(%s)%s" % (pt, self.int_expr(2)))
        name, t = r.choice(self.ivars())
        self.emit("%s = (%s)(%s %s(%s));" % (name, t, r.choice(["(unsigned)", "(unsigned)"]), h[0], ", ".join(args)),
                  indent)

    def block(self, indent, depth):
        r = self.r
        for _ in range(r.randint(2, 5)):
            k = r.random()
            if k < 0.35:
                self.assign(indent)
            elif k < 0.6 and self.helpers:
                self.call(indent)
            elif k < 0.75 and depth < 3:
                n = r.randint(2, 6)
                iv = "i%d" % depth
                self.emit("for (int %s = 0; %s < %d; ++%s) {" % (iv, iv, n, iv), indent)
                self.block(indent + 1, depth + 1)
                self.emit("}", indent)
            elif k < 0.88 and depth < 3:
                sel = r.choice(self.ivars())[0]
                self.emit("switch ((unsigned)%s %% 5U) {" % sel, indent)
                for case in range(r.randint(2, 5)):
                    self.emit("case %d:" % case, indent)
                    self.block(indent + 1, depth + 1)
                    self.emit("break;", indent + 1)
                self.emit("default:", indent)
                self.assign(indent + 1)
                self.emit("}", indent)
            elif depth < 3:
                self.emit("if ((%s & 3U) != 0U) {" % self.int_expr(1), indent)
                self.block(indent + 1, depth + 1)
                self.emit("} else {", indent)
                self.block(indent + 1, depth + 1)
                self.emit("}", indent)
            else:
                self.assign(indent)

    def helper(self, k):
        r = self.r
        nparams = r.randint(1, 12)
        params = [r.choice(["unsigned", "long long", "double", "int", "unsigned long long"]) for _ in range(nparams)]
        name = "h%d" % k
        decl = ", ".join("%s p%d" % (t, i) for i, t in enumerate(params))
        lines = ["%sunsigned %s(%s) {" % (r.choice(["static ", ""]), name, decl)]
        lines.append("  unsigned acc = %dU;" % r.randint(1, 99))
        for i, t in enumerate(params):
            if t == "double":
                lines.append("  acc = acc * 3U + (unsigned)(long long)(p%d * 4.0);" % i)
            else:
                lines.append("  acc = acc * 5U + (unsigned)p%d;" % i)
        if k > 0 and r.random() < 0.5:
            prev = self.helpers[-1]
            args = ["(%s)(acc + %dU)" % (t, i) for i, t in enumerate(prev[1])]
            lines.append("  if ((acc & 7U) == 3U) acc ^= %s(%s);" % (prev[0], ", ".join(args)))
        lines.append("  return acc;")
        lines.append("}")
        self.helpers.append((name, params))
        return lines

    def program(self):
        out = ['#include "kout.h"', ""]
        for k in range(self.r.randint(3, 6)):
            out += self.helper(k)
            out.append("")
        # A recursive routine with values live across its own calls.
        out += ["static unsigned rec(unsigned n, unsigned a, unsigned b) {",
                "  unsigned x = a * 3U + n, y = b ^ (n << 2), z = a + b;",
                "  if (n == 0U) return x + y + z;",
                "  unsigned w = rec(n - 1U, y, z);",
                "  return w + x * 7U + y + z;",
                "}", ""]
        out.append("int main(void) {")
        for name, t in self.vars:
            init = ("%d.0" % self.r.randint(-50, 50)) if t == "double" else "%d" % self.r.randint(0, 100)
            out.append("  %s %s = %s;" % (t, name, init))
        self.out = []
        self.block(1, 0)
        self.emit("for (int round = 0; round < 3; ++round) {")
        self.block(2, 1)
        self.emit("%s = (%s)rec((unsigned)round + 3U, (unsigned)%s, (unsigned)%s);" % (
            self.ivars()[0][0], self.ivars()[0][1], self.ivars()[-1][0], self.ivars()[len(self.ivars()) // 2][0]), 2)
        self.emit("}")
        self.block(1, 0)
        out += self.out
        for name, t in self.vars:
            if t == "double":
                out.append("  out_x((unsigned long long)(long long)(%s * 16.0)); putchar(' ');" % name)
            elif t in ("int", "long long", "signed char"):
                out.append("  out_i((long long)%s); putchar(' ');" % name)
            else:
                out.append("  out_u((unsigned long long)%s); putchar(' ');" % name)
        out.append("  putchar('\\n');")
        out.append("  return 0;")
        out.append("}")
        return "\n".join(out) + "\n"


def main():
    seed = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    sys.stdout.write(Gen(seed).program())


if __name__ == "__main__":
    main()
