# Writes routines with long parameter lists: a duplicate name far down a
# list, nested lists that reuse the outer names between its parameters, a
# redeclaration differing in one late parameter and calls with one argument
# too few or too many.
N = 3000
names = ["int a%d" % i for i in range(N)]
print("int f(%s, int a1234);" % ", ".join(names))
nested = []
for i in range(1000):
    nested.append("int b%d" % i)
    nested.append("int (*h%d)(int b%d, int b%d)" % (i, i, i + 1))
print("int g(%s, int b999);" % ", ".join(nested))
print("int k(%s);" % ", ".join(names))
changed = list(names)
changed[2990] = "long a2990"
print("int k(%s);" % ", ".join(changed))
print("int use(void) { return k(%s) + k(%s); }" % (", ".join(["1"] * (N - 1)), ", ".join(["1"] * (N + 1))))
print("int m(%s) { return a0 + a%d; }" % (", ".join(names), N - 1))
