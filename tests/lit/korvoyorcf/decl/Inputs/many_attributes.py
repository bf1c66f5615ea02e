# Writes declarations carrying hundreds of attributes, written before the
# type, after the declarator-id and several to one specifier, with the
# ones that matter (aligned, deprecated, a type attribute) deep among them.
N = 400
plain = ["__attribute__((unused))"] * N
after = list(plain)
after[N - 3] = "__attribute__((aligned(16)))"
after[N // 2] = "__attribute__((deprecated))"
print("int v %s = 1;" % " ".join(after))
print("char v_aligned[__alignof__(v) == 16 ? 1 : -1];")
before = list(plain)
before[N - 2] = "__attribute__((aligned(8)))"
print("%s int w = 2;" % " ".join(before))
print("char w_aligned[__alignof__(w) == 8 ? 1 : -1];")
print("int u __attribute__((%s, deprecated, aligned(32)));" % ", ".join(["unused"] * N))
print("char u_aligned[__alignof__(u) == 32 ? 1 : -1];")
print("typedef int m %s __attribute__((mode(DI)));" % " ".join(plain))
print("char m_size[sizeof(m) == 8 ? 1 : -1];")
print("int use(void) { return v + w + u; }")
