#!/usr/bin/env python3
"""Writes a C program of randomised switches and the probes that check them.

Each switch returns the number of the clause a value reaches (default -1).
The case sets: dense runs, sparse values over the whole int range, GNU case
ranges, dense windows in sparse sets, unsigned values near 2^32 and long
long values; or one switch of COUNT cases with gaps. The probes are every case value, the values next to
each, and random others; the answers are computed here and the program
compares each with what its switch returns. Exit status 42 when all agree,
else 1 + the number of the switch that failed first.

    gen_switches.py SEED > prog.c          (the mixed case sets)
    gen_switches.py SEED COUNT > prog.c    (one switch of COUNT cases)
"""
import random
import sys


def big_set(rng, count):
    items, v = [], rng.randint(-5000, 5000)
    while len(items) < count:
        items.append((v, v))
        v += 1 if rng.random() < 0.9 else rng.randint(2, 9)
    return [("int", items)]


def case_sets(rng):
    sets = []
    # dense run with holes
    base = rng.randint(-50, 50)
    sets.append(("int", [(v, v) for v in range(base, base + 40) if rng.random() < 0.8]))
    # sparse over the int range
    vals = rng.sample(range(-2**31, 2**31 - 1), 60)
    sets.append(("int", [(v, v) for v in vals]))
    # ranges mixed with single values
    items, lo = [], rng.randint(-1000, 0)
    for _ in range(30):
        width = rng.choice([0, 0, 1, 3, 10, 100])
        items.append((lo, lo + width))
        lo += width + rng.randint(1, 50)
    sets.append(("int", items))
    # dense runs inside a sparse set (windows)
    items = []
    for start in rng.sample(range(0, 10**6, 1000), 6):
        items += [(v, v) for v in range(start, start + rng.randint(5, 20))]
    items += [(v, v) for v in rng.sample(range(10**6, 2 * 10**6), 10)]
    sets.append(("int", items))
    # unsigned values near the top of the range
    top = 2**32 - 1
    sets.append(("unsigned", [(v, v) for v in sorted(set([top - rng.randint(0, 30) for _ in range(15)] + [0, 1, 2]))]))
    # long long
    vals = rng.sample(range(-2**40, 2**40), 25)
    sets.append(("long long", [(v, v) for v in vals]))
    return sets


def literal(ctype, v):
    if ctype == "unsigned":
        return "%du" % v
    if ctype == "long long":
        return "%dLL" % v if v != -2**63 else "(-9223372036854775807LL - 1)"
    if v == -2**31:
        return "(-2147483647 - 1)"
    return "%d" % v


def main():
    rng = random.Random(int(sys.argv[1]))
    sets = big_set(rng, int(sys.argv[2])) if len(sys.argv) > 2 else case_sets(rng)
    out = []
    w = out.append
    for i, (ctype, items) in enumerate(sets):
        rng.shuffle(items)
        w("int sw%d(%s x) {\n  switch (x) {\n" % (i, ctype))
        for k, (lo, hi) in enumerate(items):
            label = literal(ctype, lo) if lo == hi else "%s ... %s" % (literal(ctype, lo), literal(ctype, hi))
            w("  case %s: return %d;\n" % (label, k))
        w("  default: return -1;\n  }\n}\n")
    for i, (ctype, items) in enumerate(sets):
        answers = {}
        for k, (lo, hi) in enumerate(items):
            for v in (lo, hi, (lo + hi) // 2):
                answers[v] = k
        lo_lim, hi_lim = {"int": (-2**31, 2**31 - 1), "unsigned": (0, 2**32 - 1),
                          "long long": (-2**63, 2**63 - 1)}[ctype]

        def answer(v):
            for k, (lo, hi) in enumerate(items):
                if lo <= v <= hi:
                    return k
            return -1
        probes = dict(answers)
        near = list(answers)[:400] if len(items) > 1000 else list(answers)
        for v in near:
            for d in (-1, 1):
                u = v + d
                if lo_lim <= u <= hi_lim and u not in probes:
                    probes[u] = answer(u) if len(items) <= 1000 else None
        for _ in range(50):
            u = rng.randint(lo_lim, hi_lim)
            if u not in probes:
                probes[u] = answer(u) if len(items) <= 1000 else None
        if len(items) > 1000:  # answers by a sorted search, not a scan
            spans = sorted(items)
            import bisect
            starts = [s for s, _ in spans]
            index = {s: k for k, s in enumerate((lo for lo, _ in items))}
            for u in probes:
                if probes[u] is None:
                    j = bisect.bisect_right(starts, u) - 1
                    probes[u] = index[spans[j][0]] if j >= 0 and spans[j][0] <= u <= spans[j][1] else -1
        pairs = sorted(probes.items())
        w("static const %s in%d[%d] = {%s};\n" % (ctype, i, len(pairs), ",".join(literal(ctype, v) for v, _ in pairs)))
        w("static const int want%d[%d] = {%s};\n" % (i, len(pairs), ",".join(str(k) for _, k in pairs)))
    w("int main(void) {\n")
    for i in range(len(sets)):
        w("  for (unsigned j = 0; j < sizeof in%d / sizeof in%d[0]; j++)\n" % (i, i))
        w("    if (sw%d(in%d[j]) != want%d[j]) return %d;\n" % (i, i, i, i + 1))
    w("  return 42;\n}\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
