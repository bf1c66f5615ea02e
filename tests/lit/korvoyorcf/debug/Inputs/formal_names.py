"""Writes a unit of many routines whose parameters are named and unnamed in
turn (gen), or reads readelf's DIEs and prints the number of formal
parameters described with no name and no abstract origin (count)."""
import sys

if sys.argv[1] == "gen":
    out = ["template <class T> struct box { T v; };\n"]
    for i in range(300):
        k = i % 4
        if k == 0:
            out.append("int f%d(int, box<int>) { return %d; }\n" % (i, i))
        elif k == 1:
            out.append("template <class T> T t%d(T p, T) { return p; }\n"
                       "int f%d(int a%d, int b%d) { return t%d<int>(a%d, b%d) + t%d<long>(b%d, 1); }\n" % ((i,) * 9))
        elif k == 2:
            out.append("int f%d(int, int w%d) try { return w%d; } catch (int) { return 0; }\n" % (i, i, i))
        else:
            out.append("int f%d(box<int> q%d, int r%d) { box<int> z%d = q%d; return z%d.v + r%d; }\n" % ((i,) * 7))
    sys.stdout.write("".join(out))
else:
    lines = sys.stdin.read().split("\n")
    unnamed = 0
    for i, line in enumerate(lines):
        if "DW_TAG_formal_parameter" in line:
            attrs = []
            for after in lines[i + 1:]:
                if "Abbrev Number" in after:
                    break
                attrs.append(after)
            if not any("DW_AT_name" in a or "DW_AT_abstract_origin" in a for a in attrs):
                unnamed += 1
    print("unnamed formals: %d" % unnamed)
