#!/usr/bin/env python3
"""Compares what the debugger shows of the classes of the corpus's C++
programs: each program of tests/e2e/corpus (.cpp) is compiled with -g by
korvoyorcf and by powerpc-linux-gnu-g++, and gdb-multiarch's "ptype" of
every class the program names at namespace scope (the reference's
structure, class and union DIEs declared in the program's own file) is
compared line by line.

Both outputs are brought to one form first: the reference's base type
names become this compiler's ("short int" is "short", as debug_types.py
maps them, and "__complex__ double" in a class's name "double complex",
also where the class is looked up); the virtual pointer member's name is left out (the reference
names it "_vptr.CLASS", this compiler "_vptr$"); an rvalue reference is
read as a reference (the reference's DWARF 2 describes "S(S &&)" as
"S(S &)"); blank lines are dropped.  Classes whose lines differ only in
their order are counted apart.

A report, not a test: g++ has quirks of its own, so the figures are
numbers of programs that differ, read by a developer.  With -v every
difference is printed.

  debug_ptype.py --bin BUILD_DIR [-j N] [-v] [names...]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

import debug_corpus
from debug_types import BASE_NAMES, parse_info, value

HERE = os.path.dirname(os.path.abspath(__file__))
REF = ["powerpc-linux-gnu-g++", "-std=c++11", "-g", "-gdwarf-2", "-O0", "-c", "-w", "-mlong-double-64",
       "-fsigned-char", "-funsigned-bitfields"]
CLASS_TAGS = ("DW_TAG_structure_type", "DW_TAG_class_type", "DW_TAG_union_type")
# The reference's spellings of complex types in class names, and this
# compiler's (its base type names).
NAME_SPELLINGS = {"__complex__ float": "complex", "__complex__ double": "double complex",
                  "__complex__ long double": "double complex"}


def our_spelling(name):
    for theirs in sorted(NAME_SPELLINGS, key=len, reverse=True):
        name = name.replace(theirs, NAME_SPELLINGS[theirs])
    return name


def class_names(obj, src):
    """Names of the classes of the reference object declared in src at
    namespace scope ("ns::Name", "Box<int>")."""
    dies, top = parse_info(obj)
    # The file numbers of src in the line table: readelf names the file of
    # DW_AT_decl_file by number only; the unit's first file is the source.
    names = []

    def scan(children, prefix):
        for d in children:
            name = value(d, "DW_AT_name")
            if d["tag"] == "DW_TAG_namespace" and isinstance(name, str):
                scan(d["children"], prefix + name + "::")
            elif (d["tag"] in CLASS_TAGS and isinstance(name, str) and value(d, "DW_AT_decl_file") == 1
                  and "DW_AT_declaration" not in d["attrs"] and not name.startswith("<lambda")):
                names.append(prefix + name)
                scan(d["children"], prefix + name + "::")

    scan(top, "")
    return sorted(set(names))


def ptypes(obj, names, work):
    """{name: ptype text} from one gdb run over the object."""
    cmds = []
    for n in names:
        cmds += ["-ex", "echo @@@ %s\\n" % n, "-ex", "ptype %s" % n]
    p = subprocess.run(["gdb-multiarch", "-nx", "-batch"] + cmds + [obj], stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, cwd=work, timeout=300)
    out, cur = {}, None
    for line in p.stdout.decode(errors="replace").splitlines():
        if line.startswith("@@@ "):
            cur = line[4:]
            out[cur] = []
        elif cur is not None and line.strip():
            out[cur].append(line)
    return {k: "\n".join(v) for k, v in out.items()}


def normal(text):
    text = our_spelling(text)
    for long_name in sorted(BASE_NAMES, key=len, reverse=True):
        text = re.sub(r"\b%s\b" % long_name, BASE_NAMES[long_name], text)
    text = re.sub(r"_vptr[.$][\w:<>, ]*;", "_vptr;", text)
    return text.replace("&&", "&")


def check(src):
    name = os.path.basename(src)
    with tempfile.TemporaryDirectory() as work:
        mine, ref = os.path.join(work, "mine.o"), os.path.join(work, "ref.o")
        with open(src, errors="replace") as f:
            text = f.read()
        if "// CXX_LIBRARY" in text or "// UNIT:" in text:
            return name, None, "skipped"
        ok, log = debug_corpus.compile_to(src, mine, debug_corpus.program_flags(src) + ["-g"], work)
        if not ok:
            return name, None, "does not compile"
        p = subprocess.run(REF + ["-o", ref, src], capture_output=True, cwd=work)
        if p.returncode:
            return name, None, "reference does not compile"
        names = class_names(ref, src)
        if not names:
            return name, [], ""
        a, b = ptypes(mine, [our_spelling(n) for n in names], work), ptypes(ref, names, work)
        diffs = []
        for n in names:
            x, y = normal(a.get(our_spelling(n), "")), normal(b.get(n, ""))
            if x != y:
                diffs.append((n, x, y, sorted(x.splitlines()) == sorted(y.splitlines())))
        return name, diffs, ""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True)
    ap.add_argument("-j", type=int, default=2)
    ap.add_argument("-v", action="store_true")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    debug_corpus.BIN = os.path.abspath(args.bin)
    corpus = os.path.join(HERE, "corpus")
    progs = sorted(os.path.join(corpus, n) for n in os.listdir(corpus) if n.endswith(".cpp"))
    if args.names:
        progs = [p for p in progs if os.path.basename(p) in args.names
                 or os.path.splitext(os.path.basename(p))[0] in args.names]
    compared = differ = order_only = 0
    with concurrent.futures.ThreadPoolExecutor(args.j) as pool:
        for name, diffs, why in pool.map(check, progs):
            if diffs is None:
                continue
            compared += 1
            if diffs:
                real = [d for d in diffs if not d[3]]
                if real:
                    differ += 1
                else:
                    order_only += 1
                print("%s: %s: %s" % ("DIFF" if real else "ORDER", name, ", ".join(d[0] for d in diffs)))
                if args.v:
                    for n, x, y, _ in diffs:
                        print("  ---- %s\n  korvoyorcf:\n    %s\n  g++:\n    %s"
                              % (n, x.replace("\n", "\n    "), y.replace("\n", "\n    ")))
    print("%d programs compared, %d differ, %d more in order only" % (compared, differ, order_only))


if __name__ == "__main__":
    main()
