#!/usr/bin/env python3
"""Compiles the run corpus and the C and C++ inputs of the lit tests with two
korvoyorcf builds at several levels and reports every object that differs
between them: the check of a change meant to leave the output as it was
(a speed-up). Both binaries must be named korvoyorcf (the name is in the
output's .ident). An input that fails with both builds the same way is
left out; one that fails with only one of them counts as a difference.
Not a test: run it by hand.

    tests/bench/same_objects.py OLD_DIR/korvoyorcf NEW_DIR/korvoyorcf
        [-j N] [--levels "-O0;-O2;-O2 -g"] [--only REGEX]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
INCLUDE = os.path.join(TESTS, "e2e", "include")
C_FLAGS = ["-Xc=mixed+gnu_ext+c99", "-I" + INCLUDE]
CXX_FLAGS = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11", "-I" + INCLUDE]


def cxx_library_flags():
    """The options of a corpus unit that uses the cross g++'s C++ library
    (as tests/e2e/run-c.sh gives them)."""
    flags = ["-Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname", "--c++11", "-Xgnuversion=470",
             "-D__has_builtin(x)=0", "-D__USER_LABEL_PREFIX__=", "-D__cpp_exceptions=199711",
             "-D__cpp_rtti=199711", "-D_GNU_SOURCE", "-D__STRICT_ANSI__"]
    out = subprocess.run(["powerpc-linux-gnu-g++", "-std=c++11", "-xc++", "-E", "-v", "/dev/null"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    inside = False
    for line in out.splitlines():
        if "search starts here:" in line:
            inside = True
        elif "End of search list" in line:
            inside = False
        elif inside and line.strip().startswith("/"):
            flags.append("--sys_include=" + line.strip())
    return flags


def unit_flags(path, library):
    if not path.endswith(".cpp"):
        return C_FLAGS
    text = open(path, errors="replace").read()
    if "\n// CXX_LIBRARY" in "\n" + text:
        return library
    flags = list(CXX_FLAGS)
    if "\n// EXCEPTIONS" in "\n" + text:
        flags[0] += "+exceptions"
    if "\n// TYPE_TRAITS" in "\n" + text:
        flags.append("--type_traits_helpers")
    return flags


def inputs(only):
    found = []
    for top in (os.path.join(TESTS, "e2e", "corpus"), os.path.join(TESTS, "lit")):
        for root, _, files in os.walk(top):
            for f in sorted(files):
                if f.endswith((".c", ".cpp")):
                    found.append(os.path.join(root, f))
    return [f for f in sorted(found) if not only or re.search(only, f)]


def compile_one(binary, flags, level, src, out, wrapper=(), timeout=300):
    """Compiles src to the object out: ("ok", its bytes) or (why not, None).
    wrapper goes before the compiler's command ("setarch -R")."""
    try:
        p = subprocess.run(list(wrapper) + [binary] + flags + level.split() + ["--no_warnings", "-s", out, src],
                           cwd=os.path.dirname(src), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                           timeout=timeout)
    except subprocess.TimeoutExpired:
        return "timeout", None
    if p.returncode != 0 or not os.path.exists(out):
        return "exit %d" % p.returncode, None
    with open(out, "rb") as f:
        return "ok", f.read()


def check(job):
    old, new, flags, level, src, work = job
    tag = "%d" % abs(hash((src, level)))
    a = compile_one(old, flags, level, src, os.path.join(work, tag + "-a.o"))
    b = compile_one(new, flags, level, src, os.path.join(work, tag + "-b.o"))
    for suffix in ("-a.o", "-b.o"):
        try:
            os.remove(os.path.join(work, tag + suffix))
        except OSError:
            pass
    if a == b:
        return None if a[0] == "ok" else "skip"
    return "%s %s: old %s, new %s" % (level, os.path.relpath(src, TESTS), a[0], b[0] if a[0] != b[0] else "other bytes")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("-j", type=int, default=3)
    ap.add_argument("--levels", default="-O0;-O2;-O2 -g")
    ap.add_argument("--only", help="inputs whose path matches this expression")
    a = ap.parse_args()
    for b in (a.old, a.new):
        if os.path.basename(b) != "korvoyorcf":
            sys.exit("same_objects.py: %s is not named korvoyorcf" % b)
    library = cxx_library_flags()
    srcs = inputs(a.only)
    differ, compared, skipped = [], 0, 0
    with tempfile.TemporaryDirectory() as work, concurrent.futures.ThreadPoolExecutor(a.j) as pool:
        jobs = [(os.path.abspath(a.old), os.path.abspath(a.new), unit_flags(s, library), lvl, s, work)
                for lvl in a.levels.split(";") for s in srcs]
        for r in pool.map(check, jobs):
            if r is None:
                compared += 1
            elif r == "skip":
                skipped += 1
            else:
                differ.append(r)
                print(r, flush=True)
    print("%d objects the same, %d differ, %d inputs failed with both" % (compared, len(differ), skipped))
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
