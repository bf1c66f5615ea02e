#!/usr/bin/env python3
"""Two units of the same name in two folders (d1/x.c, d2/x.c), compiled at
once from one working folder as a parallel build does, many times over:
every object must equal the one the same unit gives when compiled alone,
and the working folder must hold nothing but what was asked for. The
units carry enough static data that their compilations overlap. Prints
"PASS" or "FAIL: why".

    parallel_units.py korvoyorcf workdir [rounds]
"""
import filecmp
import os
import subprocess
import sys


def unit(prefix, n):
    lines = ["int %s_%d = %d;" % (prefix, i, i) for i in range(n)]
    lines.append("static const char %s_text[] = \"%s\";" % (prefix, prefix * 40))
    lines.append("int %s_sum(void) { return %s_0 + %s_%d + %s_text[0]; }" % (prefix, prefix, prefix, n - 1, prefix))
    return "\n".join(lines) + "\n"


def main():
    ours, root = os.path.abspath(sys.argv[1]), sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    os.makedirs(os.path.join(root, "d1"), exist_ok=True)
    os.makedirs(os.path.join(root, "d2"), exist_ok=True)
    with open(os.path.join(root, "d1", "x.c"), "w") as f:
        f.write(unit("first", 3000))
    with open(os.path.join(root, "d2", "x.c"), "w") as f:
        f.write(unit("second", 3000))
    # A file of the user's with the name the side file once had.
    with open(os.path.join(root, "x.D"), "w") as f:
        f.write("the user's own notes\n")

    def compile_cmd(src, obj):
        return [ours, "-Xc=mixed+gnu_ext+c99", "-s", obj, src]

    for n, src in ((1, "d1/x.c"), (2, "d2/x.c")):
        r = subprocess.run(compile_cmd(src, "alone%d.o" % n), cwd=root, capture_output=True, timeout=300)
        if r.returncode != 0:
            print("FAIL: %s alone: status %d: %s" % (src, r.returncode, r.stderr.decode(errors="replace")[-300:]))
            return
    for i in range(rounds):
        procs = [subprocess.Popen(compile_cmd(src, "par%d.o" % n), cwd=root, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE) for n, src in ((1, "d1/x.c"), (2, "d2/x.c"))]
        for n, p in enumerate(procs, 1):
            out, err = p.communicate(timeout=300)
            if p.returncode != 0:
                print("FAIL: round %d, unit %d: status %d: %s" % (i, n, p.returncode, err.decode(errors="replace")[-300:]))
                return
            if not filecmp.cmp(os.path.join(root, "alone%d.o" % n), os.path.join(root, "par%d.o" % n), shallow=False):
                print("FAIL: round %d: the object of d%d/x.c differs from the one built alone" % (i, n))
                return
    with open(os.path.join(root, "x.D")) as f:
        if f.read() != "the user's own notes\n":
            print("FAIL: the user's x.D was changed")
            return
    left = sorted(set(os.listdir(root)) - {"d1", "d2", "x.D", "alone1.o", "alone2.o", "par1.o", "par2.o"})
    if left:
        print("FAIL: left in the working folder: %s" % " ".join(left))
        return
    print("PASS")


if __name__ == "__main__":
    main()
