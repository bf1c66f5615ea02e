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


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("-j")]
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
