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
# Calls of two parameters nested on either side, and a full tree of them.
out.append("#define G2(a, b) a + b\n")
out.append("G2(" * N + "9" + ", 1)" * N + "\n")
out.append("G2(1, " * N + "9" + ")" * N + "\n")


def tree(d):
    return "1" if d == 0 else "G2(%s, %s)" % (tree(d - 1), tree(d - 1))


out.append(tree(10) + "\n")
# Nests whose substituted argument grows, or doubles at each level.
out.append("#define P(x) (x)\n" + "P(" * 500 + "10" + ")" * 500 + "\n")
out.append("#define DD(x) x x\n" + "DD(" * 12 + "11" + ")" * 12 + "\n")
# Variadic nests, with and without a comma swallowed before an empty rest.
out.append("#define V(...) __VA_ARGS__\n" + "V(12, " * N + "13" + ")" * N + "\n")
out.append("#define W(a, ...) a , ## __VA_ARGS__\n" + "W(" * N + "14" + ")" * N + "\n")
out.append("W(15, " * N + "16" + ")" * N + "\n")
# Nests as operands of "#" and "##" (not expanded there), and expanded first.
out.append("#define S(x) #x\n#define XS(x) S(x)\n#define CAT(a, b) a ## b\n#define XCAT(a, b) CAT(a, b)\n")
out.append("S(" + "F(" * N + "17" + ")" * N + ") XS(" + "F(" * N + "18" + ")" * N + ")\n")
out.append("CAT(v, " + "F(" * N + "19" + ")" * N + ") " + "XCAT(" * 300 + "v" + ", 20)" * 300 + "\n")
# Names painted inside the nest; a nest over lines, with comments, blanks
# and literals that hold parentheses and commas.
out.append("#define R(x) x R\n" + "R(" * 300 + "21" + ")" * 300 + "\n")
out.append("F(\n" * 300 + "22 /* c */" + "\n)" * 300 + "\n")
out.append("F( " * N + '")(," \')\' F((a, b))' + " )" * N + "\n")
# The first chain again, after the records above were reused.
out.append("C%d(7) C%d(C%d(8))\n" % (N - 1, N - 1, N - 1))
print("".join(out), end="")
