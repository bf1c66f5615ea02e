"""Generated units for the nesting tests: python3 generate.py kind count."""
import random
import sys


def main():
    kind, n = sys.argv[1], int(sys.argv[2])
    out = ["int f(int x)\n{\n"]
    if kind == "blocks":
        out += ["{" * n, "x++;", "}" * n, "\n"]
    elif kind == "ifs":
        out += ["if (x > %d)\n" % i for i in range(n)] + ["x++;\n"]
    elif kind == "labels":
        out.append("goto L%d;\n" % (n - 1))
        out += ["L%d: x++; if (x > %d) goto L%d;\n" % (i, i, max(0, i - 1)) for i in range(n)]
    elif kind == "elseifs":
        out += ["if (x == %d) x = %d; else\n" % (i, i + 1) for i in range(n)] + ["x++;\n"]
    else:
        values = list(range(n))
        random.Random(1).shuffle(values)
        if kind == "duplicate":
            values.append(values[n // 2])
        out.append("switch (x) {\n")
        out += ["case %d: return %d;\n" % (v, v % 7) for v in values]
        out.append("}\n")
    out.append("return x;\n}\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
