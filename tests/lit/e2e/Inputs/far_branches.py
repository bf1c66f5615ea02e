#!/usr/bin/env python3
"""Writes a C program whose one routine is a switch of COUNT sparse cases
(a compare tree of conditional branches far longer than a conditional
branch reaches) and a main that probes every case and its neighbours.
Exit status 42 when every probe reaches its clause.

    far_branches.py COUNT > prog.c
"""
import sys

count = int(sys.argv[1])
values = [i * 7 - count * 3 for i in range(count)]
out = ["static volatile int sink;", "__attribute__((noinline)) int pick(int v) {", "  switch (v) {"]
for n, v in enumerate(values):
    out.append(f"  case {v}: sink = {n}; return {n * 3 + 1};")
out += ["  }", "  return -1;", "}", "int main(void) {"]
out.append(f"  for (int i = 0; i < {count}; ++i) {{")
out.append(f"    int v = i * 7 - {count * 3};")
out.append("    if (pick(v) != i * 3 + 1 || pick(v + 1) != -1 || pick(v - 3) != -1) return 1;")
out += ["  }", "  return 42;", "}"]
print("\n".join(out))
