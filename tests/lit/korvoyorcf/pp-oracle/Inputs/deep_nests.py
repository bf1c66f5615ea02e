#!/usr/bin/env python3
"""Writes a source of deep macro nests (to standard output): expansions
thousands deep, names blocked far inside them, a macro of thousands of
parameters, and the same macros again on later lines, where the records
of the earlier expansions are reused."""
N = 2000
out = []
# A chain of macros each calling the next with its argument.
out.append("#define C0(x) x\n")
out += ["#define C%d(x) C%d(x)\n" % (i, i - 1) for i in range(1, N)]
out.append("C%d(1)\n" % (N - 1))
# The innermost names the outermost: blocked N expansions deep.
out.append("#define D0(x) x D%d(x)\n" % (N - 1))
out += ["#define D%d(x) D%d(x)\n" % (i, i - 1) for i in range(1, N)]
out.append("D%d(2)\n" % (N - 1))
# The chain's name after its expansion, on the same line: expanded again.
out.append("D%d(3) D%d(4)\n" % (N - 1, N - 1))
# Nested calls of one macro, each argument expanded before substitution.
out.append("#define F(x) x\n")
out.append("F(" * N + "5" + ")" * N + "\n")
out.append("#define G(x) x G\n")
out.append("G(" * 300 + "6" + ")" * 300 + "\n")
# Many parameters, used in reverse order, some pasted and stringized.
names = ["p%d" % i for i in range(N)]
out.append("#define M(" + ", ".join(names) + ") " + " ".join(reversed(names)) + " p0##p1 #p%d\n" % (N - 1))
out.append("M(" + ", ".join("a%d" % i for i in range(N)) + ")\n")
# The first chain again, after the records above were reused.
out.append("C%d(7) C%d(C%d(8))\n" % (N - 1, N - 1, N - 1))
print("".join(out), end="")
