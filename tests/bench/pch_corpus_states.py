#!/usr/bin/env python3
"""Which e2e C++ programs a precompiled header file saves the state of:
each program of tests/e2e/corpus is split at its main into a header prefix
(prefix.h, its text before main) and the rest (u.cpp, which includes it),
compiled with the options run-c.sh gives it (exceptions, type traits, the
C++ library's headers, C++14 as its lines ask) and --pch_verbose
--create_pch, and what the compiler says of the state is counted: "saved",
or the reason none was saved.

    tests/bench/pch_corpus_states.py build/korvoyorcf WORK_DIR [-jN]

WORK_DIR receives a directory for each program and list.txt (each
program and its reason, one a line).

With --check, each program whose state is saved is compiled again at -O0,
-O2 and -g from source, making the header file and using it: the three
objects and the messages must be the same, and so must the IL handed on
(-tr1, addresses left out); each program that differs is named.
"""
import collections
import concurrent.futures
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "..", "e2e", "corpus")
INCLUDE = os.path.join(HERE, "..", "e2e", "include")


def library_options():
    """The options of a "// CXX_LIBRARY" program, as run-c.sh gives them."""
    p = subprocess.run(["powerpc-linux-gnu-g++", "-std=c++11", "-xc++", "-E", "-v", "/dev/null"],
                       capture_output=True, text=True)
    lines = p.stderr.splitlines()
    start = next((i for i, l in enumerate(lines) if "search starts here:" in l), len(lines))
    end = next((i for i, l in enumerate(lines) if "End of search list" in l), len(lines))
    dirs = [l.strip() for l in lines[start:end] if l.strip().startswith("/")]
    return (["-Xc=cp+gnu_ext+bool+wchar_t+array_nd+exceptions+rtti+tmplname", "--c++11", "-Xgnuversion=470",
             "-D__has_builtin(x)=0", "-D__USER_LABEL_PREFIX__=", "-D__cpp_exceptions=199711",
             "-D__cpp_rtti=199711", "-D_GNU_SOURCE", "-D__STRICT_ANSI__", "-O0"] +
            ["--sys_include=" + d for d in dirs])


def check_saved(binary, d, options):
    """What differs, at each level, between the unit compiled from source,
    making the header file and using it; empty when nothing does."""
    sys.path.insert(0, os.path.join(HERE, "..", "lit", "korvoyorcf", "pch", "Inputs"))
    from il_mask import mask_addresses

    def run(extra, obj):
        p = subprocess.run([binary] + options + extra + ["u.cpp", "-s", obj], cwd=d, capture_output=True,
                           text=True, errors="replace")
        lines = [l for l in p.stderr.splitlines() if "precompiled header" not in l and "u.pch" not in l]
        data = open(os.path.join(d, obj), "rb").read() if os.path.exists(os.path.join(d, obj)) else None
        return p.returncode, lines, data, p.stdout, "using precompiled header file" in p.stderr

    faults = []
    for level in ("-O0", "-O2", "-g"):
        for o in ("plain.o", "made.o", "used.o"):
            if os.path.exists(os.path.join(d, o)):
                os.remove(os.path.join(d, o))
        plain = run([level], "plain.o")
        made = run([level, "--create_pch=c.pch"], "made.o")
        used = run([level, "--use_pch=c.pch"], "used.o")
        if not used[4]:
            faults.append(level + " not restored")
        if plain[2] is None or plain[2] != made[2] or plain[2] != used[2]:
            faults.append(level + " object")
        if not (plain[0] == made[0] == used[0]) or not (plain[1] == made[1] == used[1]):
            faults.append(level + " messages")
    il = [mask_addresses(run(["-tr1"] + extra, "il.o")[3]) for extra in ([], ["--use_pch=c.pch"])]
    if il[0] != il[1]:
        faults.append("IL")
    return faults


def main():
    check = "--check" in sys.argv[1:]
    args = [a for a in sys.argv[1:] if not a.startswith("-j") and a != "--check"]
    jobs = int(next((a[2:] for a in sys.argv[1:] if a.startswith("-j")), "4"))
    binary, work = (os.path.abspath(a) for a in args[:2])
    library = library_options()

    def one(name):
        text = open(os.path.join(CORPUS, name)).read()
        main = re.search(r"^int main\(", text, re.M)
        if not main:
            return name, "no main"
        d = os.path.join(work, name[:-4])
        os.makedirs(d, exist_ok=True)
        options = ["-Xc=cp+bool+wchar_t+rtti+array_nd", "--c++11", "-O0", "-I" + INCLUDE]
        if re.search(r"^// EXCEPTIONS", text, re.M):
            options[0] += "+exceptions"
        if re.search(r"^// TYPE_TRAITS", text, re.M):
            options.append("--type_traits_helpers")
        if re.search(r"^// CXX_LIBRARY", text, re.M):
            options = list(library)
        if re.search(r"^// C\+\+14", text, re.M):
            options = ["--c++14" if o == "--c++11" else o for o in options]
        options.append("--implicit_noexcept")
        with open(os.path.join(d, "prefix.h"), "w") as f:
            f.write(text[:main.start()])
        with open(os.path.join(d, "u.cpp"), "w") as f:
            f.write('#include "prefix.h"\n' + text[main.start():])
        p = subprocess.run([binary] + options + ["--pch_verbose", "--create_pch=u.pch", "-s", "m.o", "u.cpp"],
                           cwd=d, capture_output=True, text=True)
        why = [l.split(": ", 2)[-1] for l in p.stderr.splitlines() if "no front-end state saved" in l]
        if p.returncode:
            return name, "status %d" % p.returncode
        if not why and check:
            faults = check_saved(binary, d, [o for o in options if o != "-O0"])
            if faults:
                return name, "saved, but differs: " + ", ".join(faults)
        return name, why[0] if why else "saved"

    names = sorted(n for n in os.listdir(CORPUS) if n.endswith(".cpp"))
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(one, names))
    for reason, count in collections.Counter(r for _, r in results).most_common():
        print("%4d %s" % (count, reason))
    with open(os.path.join(work, "list.txt"), "w") as f:
        for name, reason in results:
            f.write("%s\t%s\n" % (name, reason))


if __name__ == "__main__":
    main()
