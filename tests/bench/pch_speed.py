#!/usr/bin/env python3
"""Precompiled header files and compile time: CPU time (user + system) of
one unit that includes every header of the target C library (the list of
tests/lit/korvoyorcf/decl/Inputs/library-headers.c) with --no_code_gen,
best of several runs each: without a header file, making one
(--create_pch) and using it (--use_pch). Then the same for a prefix of
generated headers that hold only macros and guards, whose state the
header file carries (most target library headers give attributes or
define routines, so their prefix is compiled from source), with what
reading and restoring that prefix cost beyond a unit without it. Then
each of those headers alone as a prefix: what --pch_verbose says of its
state, counted (how many headers a saved state serves), and one unit of
the headers whose state was saved, with and without the header file. Last, a small unit
compiled to an object (-O0) after a prefix of every header of the test
library (tests/e2e/include), from source and from the header file, with
what --pch_verbose says of the file's state; then units after generated
headers of C declarations and of the C++ kinds a header file saves, flat,
in namespaces and in classes (with default member initializers too), of
function templates and of class templates (their instances made after
the stop, then instances made in the prefix too); last, units after a
prefix of the C++ library's headers and of generated headers adding
templates to std.

    tests/bench/pch_speed.py build/korvoyorcf [runs] [--against=OTHER]

With --against, the headers that save state and the declaration headers
are timed with the other binary too, the runs of the two taking turns (the
same machine load for both).
"""
import os
import collections
import resource
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
INPUTS = os.path.join(HERE, "..", "lit", "korvoyorcf", "decl", "Inputs")
LIBC = "/usr/powerpc-linux-gnu/include"
OPTIONS = ["-Xc=mixed+gnu_ext+c99", "--no_code_gen", "-w", "-I" + LIBC, "-I" + os.path.join(INPUTS, "freestanding")]


def cpu_of(command, cwd):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, check=True, capture_output=True, cwd=cwd)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def time_cxx_headers(binaries, runs, against, write_header, main_text, label):
    """A C++ unit (-O0) after 60 generated headers, each written by
    write_header(file, number): from source and from the header file, the
    runs of the binaries taking turns, with what --pch_verbose says of the
    file's state."""
    with tempfile.TemporaryDirectory() as work:
        headers = 60
        with open(os.path.join(work, "decls.cpp"), "w") as unit:
            for h in range(headers):
                with open(os.path.join(work, "d%d.h" % h), "w") as f:
                    f.write("#ifndef D%d_H\n#define D%d_H\n" % (h, h))
                    write_header(f, h)
                    f.write("#endif\n")
                unit.write('#include "d%d.h"\n' % h)
            unit.write(main_text)
        options = ["-Xc=cp+bool+wchar_t+rtti+exceptions", "--c++11", "-O0"]
        plain = [[] for _ in binaries]
        use = [[] for _ in binaries]
        state = []
        for b, binary in enumerate(binaries):
            made = subprocess.run([binary] + options + ["--pch_verbose", "--create_pch=d%d.pch" % b, "decls.cpp", "-s", "m.o"],
                                  capture_output=True, text=True, cwd=work)
            state.append(next((l.split("saved: ", 1)[1] for l in made.stderr.splitlines() if "no front-end state" in l),
                              "saved"))
        for _ in range(runs):
            for b, binary in enumerate(binaries):
                plain[b].append(cpu_of([binary] + options + ["decls.cpp", "-s", "p%d.o" % b], work))
                use[b].append(cpu_of([binary] + options + ["--use_pch=d%d.pch" % b, "decls.cpp", "-s", "u%d.o" % b], work))
        for b, binary in enumerate(binaries):
            same = open(os.path.join(work, "p%d.o" % b), "rb").read() == open(os.path.join(work, "u%d.o" % b), "rb").read()
            size = os.path.getsize(os.path.join(work, "d%d.pch" % b))
            if against:
                print(binary)
            print("C++ declaration headers: %d x %s  header file: %d bytes  state: %s" % (headers, label, size, state[b]))
            print("from source: %.3fs  from the header file: %.3fs  (medians %.3fs, %.3fs)  same object: %s" % (
                min(plain[b]), min(use[b]), sorted(plain[b])[runs // 2], sorted(use[b])[runs // 2], same))


def library_options():
    """The options of a unit using the C++ library's headers (the cross
    g++'s own), as the e2e scripts give them."""
    sys.path.insert(0, HERE)
    from pch_corpus_states import library_options as options
    return options()


def time_library_prefix(binaries, runs, prefix, main_text, label):
    """A C++ unit (-O0) after a prefix of the C++ library's headers (or of
    generated headers adding templates to std): from source and from the
    header file, with what --pch_verbose says of the file's state."""
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "prefix.h"), "w") as f:
            f.write(prefix)
        with open(os.path.join(work, "u.cpp"), "w") as f:
            f.write('#include "prefix.h"\n' + main_text)
        options = library_options() + ["--implicit_noexcept"]
        for b, binary in enumerate(binaries):
            made = subprocess.run([binary] + options + ["--pch_verbose", "--create_pch=u%d.pch" % b, "u.cpp", "-s", "m.o"],
                                  capture_output=True, text=True, cwd=work)
            state = next((l.split("saved: ", 1)[1] for l in made.stderr.splitlines() if "no front-end state" in l), "saved")
            plain = [cpu_of([binary] + options + ["u.cpp", "-s", "p.o"], work) for _ in range(runs)]
            use = [cpu_of([binary] + options + ["--use_pch=u%d.pch" % b, "u.cpp", "-s", "q.o"], work) for _ in range(runs)]
            same = open(os.path.join(work, "p.o"), "rb").read() == open(os.path.join(work, "q.o"), "rb").read()
            print("%s%s  header file: %d bytes  state: %s" % (binary + ": " if len(binaries) > 1 else "", label,
                                                            os.path.getsize(os.path.join(work, "u%d.pch" % b)), state))
            print("from source: %.3fs  from the header file: %.3fs  same object: %s" % (min(plain), min(use), same))


def main():
    against = [os.path.abspath(a.split("=", 1)[1]) for a in sys.argv[1:] if a.startswith("--against=")]
    args = [a for a in sys.argv[1:] if not a.startswith("--against=")]
    ours = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 5
    if not os.path.isdir(LIBC):
        print("SKIPPED: no %s" % LIBC)
        return 0
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(INPUTS, "library-headers.c"), work)
        unit = ["library-headers.c"]
        plain = min(cpu_of([ours] + OPTIONS + unit, work) for _ in range(runs))
        create = min(cpu_of([ours] + OPTIONS + ["--create_pch=h.pch"] + unit, work) for _ in range(runs))
        use = min(cpu_of([ours] + OPTIONS + ["--use_pch=h.pch"] + unit, work) for _ in range(runs))
        size = os.path.getsize(os.path.join(work, "h.pch"))
    print("headers: %d  header file: %d bytes" % (
        sum(l.startswith("#include") for l in open(os.path.join(INPUTS, "library-headers.c"))), size))
    print("without: %.3fs  --create_pch: %.3fs  --use_pch: %.3fs" % (plain, create, use))

    with tempfile.TemporaryDirectory() as work:
        headers = 150
        with open(os.path.join(work, "macros.c"), "w") as unit:
            for h in range(headers):
                with open(os.path.join(work, "m%d.h" % h), "w") as f:
                    f.write("#ifndef M%d_H\n#define M%d_H 1\n" % (h, h))
                    for m in range(200):
                        f.write("#define M%d_%d(x, y) ((x) * %d + (y) - M%d_H)\n" % (h, m, m, h))
                    f.write("#endif\n")
                unit.write('#include "m%d.h"\n' % h)
            unit.write("int use(int a) { return M0_1(a, 2) + M%d_199(a, 3); }\n" % (headers - 1))
        with open(os.path.join(work, "bare.c"), "w") as bare:
            bare.write("int use(int a) { return a; }\n")
        unit = ["--no_code_gen", "macros.c"]
        plain = min(cpu_of([ours] + unit, work) for _ in range(runs))
        create = min(cpu_of([ours, "--create_pch=m.pch"] + unit, work) for _ in range(runs))
        use = min(cpu_of([ours, "--use_pch=m.pch"] + unit, work) for _ in range(runs))
        bare = min(cpu_of([ours, "--no_code_gen", "bare.c"], work) for _ in range(runs))
        size = os.path.getsize(os.path.join(work, "m.pch"))
    print("macro headers: %d x 200 macros  header file: %d bytes" % (headers, size))
    print("without: %.3fs  --create_pch: %.3fs  --use_pch: %.3fs" % (plain, create, use))
    # What the prefix itself costs: the run less a unit without it.
    print("the prefix read: %.3fs  restored: %.3fs  (a unit without it: %.3fs)" % (plain - bare, use - bare, bare))

    names = [l.split("<")[1].split(">")[0] for l in open(os.path.join(INPUTS, "library-headers.c"))
             if l.startswith("#include <")]
    binaries = [ours] + against

    def state_of(binary, work, unit, pch):
        p = subprocess.run([binary] + OPTIONS + ["--pch_verbose", "--create_pch=" + pch, unit],
                           capture_output=True, text=True, cwd=work)
        why = [l.split(": ", 2)[-1] for l in p.stderr.splitlines() if "no front-end state saved" in l]
        return why[0] if why else "state saved" if p.returncode == 0 else "status %d" % p.returncode

    # Each header alone as the prefix, then one unit of the headers whose
    # state was saved: its CPU time from source and from the header file
    # (the runs of the binaries taking turns).
    saving = []
    with tempfile.TemporaryDirectory() as work:
        for binary in binaries:
            said = collections.Counter()
            saved = []
            for name in names:
                with open(os.path.join(work, "one.c"), "w") as unit:
                    unit.write("#include <%s>\nint main(void) { return 0; }\n" % name)
                why = state_of(binary, work, "one.c", "one.pch")
                said[why] += 1
                if why == "state saved":
                    saved.append(name)
            saving.append(saved)
            if against:
                print(binary)
            print("each header alone as the prefix (%d):" % len(names))
            for why, count in said.most_common():
                print("  %4d  %s" % (count, why))
        states = []
        for b, binary in enumerate(binaries):
            with open(os.path.join(work, "saving%d.c" % b), "w") as unit:
                unit.writelines("#include <%s>\n" % h for h in saving[b])
                unit.write("int main(void) { return 0; }\n")
            states.append(state_of(binary, work, "saving%d.c" % b, "saving%d.pch" % b))
        plain = [[] for _ in binaries]
        use = [[] for _ in binaries]
        for _ in range(runs):
            for b, binary in enumerate(binaries):
                plain[b].append(cpu_of([binary] + OPTIONS + ["saving%d.c" % b], work))
                use[b].append(cpu_of([binary] + OPTIONS + ["--use_pch=saving%d.pch" % b, "saving%d.c" % b], work))
        for b, binary in enumerate(binaries):
            if against:
                print(binary)
            print("the %d headers that save state, in one unit: %s  header file: %d bytes" % (
                len(saving[b]), states[b], os.path.getsize(os.path.join(work, "saving%d.pch" % b))))
            print("without: %.3fs  --use_pch: %.3fs  (medians %.3fs, %.3fs)" % (
                min(plain[b]), min(use[b]), sorted(plain[b])[runs // 2], sorted(use[b])[runs // 2]))

    include = os.path.join(HERE, "..", "e2e", "include")
    headers = sorted(n for n in os.listdir(include) if n.endswith(".h"))
    options = ["-Xc=mixed+gnu_ext+c99", "-O0", "-I" + include]
    with tempfile.TemporaryDirectory() as work:
        with open(os.path.join(work, "small.c"), "w") as unit:
            unit.writelines("#include <%s>\n" % h for h in headers)
            unit.write("int main(int argc, char **argv) { return (int) strlen(argv[0]) + argc; }\n")
        made = subprocess.run([ours] + options + ["--pch_verbose", "--create_pch=lib.pch", "small.c", "-s", "m.o"],
                              capture_output=True, text=True, cwd=work)
        state = [l.split(": ", 2)[-1] for l in made.stderr.splitlines() if "no front-end state saved" in l]
        plain = min(cpu_of([ours] + options + ["small.c", "-s", "p.o"], work) for _ in range(runs))
        use = min(cpu_of([ours] + options + ["--use_pch=lib.pch", "small.c", "-s", "u.o"], work) for _ in range(runs))
        same = open(os.path.join(work, "p.o"), "rb").read() == open(os.path.join(work, "u.o"), "rb").read()
    print("test-library headers: %d, a small unit compiled (-O0); state: %s" % (
        len(headers), state[0] if state else "saved"))
    print("from source: %.3fs  from the header file: %.3fs  same object: %s" % (plain, use, same))

    # A larger prefix of C declarations: generated headers of structs,
    # enums, typedefs and prototypes.
    with tempfile.TemporaryDirectory() as work:
        headers = 60
        with open(os.path.join(work, "decls.c"), "w") as unit:
            for h in range(headers):
                with open(os.path.join(work, "d%d.h" % h), "w") as f:
                    f.write("#ifndef D%d_H\n#define D%d_H\n" % (h, h))
                    for m in range(40):
                        f.write("struct s%d_%d { int a; long b; struct s%d_%d *next; char name[%d]; };\n" % (h, m, h, m, m + 1))
                        f.write("typedef struct s%d_%d s%d_%d_t;\n" % (h, m, h, m))
                        f.write("enum e%d_%d { E%d_%d_A, E%d_%d_B = %d };\n" % (h, m, h, m, h, m, m))
                        f.write("int f%d_%d(s%d_%d_t *, const char *, unsigned long);\n" % (h, m, h, m))
                    f.write("#endif\n")
                unit.write('#include "d%d.h"\n' % h)
            unit.write("int main(void) { return f0_1(0, \"\", E%d_39_B); }\n" % (headers - 1))
        options = ["-Xc=mixed+gnu_ext+c99", "-O0"]
        plain = [[] for _ in binaries]
        use = [[] for _ in binaries]
        for b, binary in enumerate(binaries):
            subprocess.run([binary] + options + ["--create_pch=d%d.pch" % b, "decls.c", "-s", "m.o"],
                           capture_output=True, cwd=work)
        for _ in range(runs):
            for b, binary in enumerate(binaries):
                plain[b].append(cpu_of([binary] + options + ["decls.c", "-s", "p%d.o" % b], work))
                use[b].append(cpu_of([binary] + options + ["--use_pch=d%d.pch" % b, "decls.c", "-s", "u%d.o" % b], work))
        for b, binary in enumerate(binaries):
            same = open(os.path.join(work, "p%d.o" % b), "rb").read() == open(os.path.join(work, "u%d.o" % b), "rb").read()
            size = os.path.getsize(os.path.join(work, "d%d.pch" % b))
            if against:
                print(binary)
            print("declaration headers: %d x 40 structs, enums, typedefs, prototypes  header file: %d bytes" % (headers, size))
            print("from source: %.3fs  from the header file: %.3fs  (medians %.3fs, %.3fs)  same object: %s" % (
                min(plain[b]), min(use[b]), sorted(plain[b])[runs // 2], sorted(use[b])[runs // 2], same))

    # A C++ unit after generated headers of the kinds a C++ prefix saves:
    # extern "C" blocks of typedefs, enums and prototypes, C++ prototypes
    # with bool, references and throw() lists, inline and constexpr
    # routines.
    def flat_header(f, h):
        f.write("extern \"C\" {\n")
        for m in range(40):
            f.write("typedef unsigned long u%d_%d_t;\n" % (h, m))
            f.write("enum e%d_%d { E%d_%d_A, E%d_%d_B = %d };\n" % (h, m, h, m, h, m, m))
            f.write("int f%d_%d(u%d_%d_t *, const char *, unsigned long);\n" % (h, m, h, m))
        f.write("}\n")
        for m in range(40):
            f.write("bool g%d_%d(int &, wchar_t) throw();\n" % (h, m))
            f.write("inline int i%d_%d(int x) { return x * %d + 1; }\n" % (h, m, m))
            f.write("constexpr int c%d_%d(int x) { return x + %d; }\n" % (h, m, m))

    time_cxx_headers(binaries, runs, against, flat_header,
                     "int main() { int a = c0_1(2); return f0_1(0, \"\", E59_39_B) + g0_2(a, L'x') + i1_3(a); }\n",
                     "40 extern \"C\" typedefs, enums, prototypes and 40 C++ prototypes, inline and constexpr routines")

    # The same kinds in named namespaces: each header's namespace holds a
    # nested one and is reopened, and the names are the same in every
    # header (found by their namespaces).
    def namespace_header(f, h):
        f.write("namespace lib%d {\n" % h)
        for m in range(40):
            f.write("typedef unsigned long u%d_t;\n" % m)
            f.write("enum e%d { E%d_A, E%d_B = %d };\n" % (m, m, m, m))
            f.write("int f%d(u%d_t *, const char *, unsigned long);\n" % (m, m))
        f.write("namespace detail {\n")
        for m in range(40):
            f.write("bool g%d(int &, wchar_t) throw();\n" % m)
            f.write("inline int i%d(int x) { return x * %d + 1; }\n" % (m, m))
        f.write("}\n}\nnamespace lib%d {\n" % h)
        for m in range(40):
            f.write("constexpr int c%d(int x) { return x + %d; }\n" % (m, m))
        f.write("}\n")

    time_cxx_headers(binaries, runs, against, namespace_header,
                     "int main() { int a = lib0::c1(2); return lib59::f1(0, \"\", lib59::E39_B) +"
                     " lib3::detail::g2(a, L'x') + lib1::detail::i3(a); }\n",
                     "namespaces of 40 typedefs, enums, prototypes, a nested one of 40 prototypes and inline routines,"
                     " reopened for 40 constexpr routines")

    # Classes: each header a base with virtual functions and a destructor,
    # and classes derived from it with constructors, members defined in
    # the class, static data members, nested classes, friends and operators.
    def class_header(f, h):
        f.write("struct base%d { virtual ~base%d() {} virtual int f(int x) const { return x + %d; } int b; };\n" % (h, h, h))
        for m in range(20):
            f.write("class c%d_%d : public base%d {\n  friend int peek%d_%d(const c%d_%d&);\n  int secret;\n"
                    "public:\n  struct part { int p; int get() const { return p; } };\n  typedef int value;\n"
                    "  static int count;\n  c%d_%d() : secret(%d) {}\n  explicit c%d_%d(int s) : secret(s) {}\n"
                    "  int f(int x) const override { return x * secret; }\n  value area(int k) const { return secret * k; }\n"
                    "  value area() const { return secret; }\n  bool operator==(const c%d_%d& o) const { return secret == o.secret; }\n"
                    "};\n" % ((h, m, h, h, m, h, m) + (h, m, m) + (h, m) + (h, m)))

    time_cxx_headers(binaries, runs, against, class_header,
                     "int peek3_4(const c3_4& c) { return c.area(); }\n"
                     "int main() { c0_1 a(2), b; c59_19 z; base59& r = z; return a.f(1) + a.area(2) + (a == b) + r.f(3) + peek3_4(c3_4()); }\n",
                     "a base with virtual functions and 20 derived classes with constructors, members defined in the class,"
                     " nested classes, friends and operators")

    # Classes with default member initializers, read again by each
    # constructor: implicit ones, one that sets a member itself, one
    # defined after the stop.
    def initializer_header(f, h):
        for m in range(20):
            f.write("struct i%d_%d {\n  int n = %d;\n  int twice = n * 2;\n  double ratio{1.5};\n"
                    "  const char* name = \"i%d_%d\";\n  int table[3] = {1, 2, %d};\n"
                    "  i%d_%d() {}\n  explicit i%d_%d(int k) : n(k) {}\n  i%d_%d(int, int);\n};\n"
                    % ((h, m, m) + (h, m, m) + (h, m) * 3))

    time_cxx_headers(binaries, runs, against, initializer_header,
                     "i3_4::i3_4(int a, int b) : twice(a + b) {}\n"
                     "int main() { i0_1 a, b(2); i3_4 c(1, 2); i59_19 z; return a.twice + b.twice + c.n + z.table[2] + c.name[1]; }\n",
                     "20 classes of five default member initializers with three constructors")

    # Function templates in a namespace and at file scope (deduced,
    # with defaults and non-type parameters), their instances made after
    # the stop; each header ends with a prototype (a prefix whose last
    # declaration is a template saves no state).
    def template_header(f, h):
        f.write("namespace t%d {\n" % h)
        for m in range(20):
            f.write("template <class T, int N = %d> T scale%d(T a, T b) { return a * N + b; }\n" % (m, m))
        f.write("}\n")
        for m in range(20):
            f.write("template <class T> T pick%d_%d(T a, T b) { return a < b ? t%d::scale%d(b, a) : a; }\n" % (h, m, h, m))
        f.write("int last%d(int);\n" % h)

    time_cxx_headers(binaries, runs, against, template_header,
                     "int main() { return t0::scale1(2, 3) + t59::scale19<long, 2>(1, 2) + pick3_4(1.5, 2.5) + pick59_19(1, 2); }\n",
                     "20 function templates in a namespace and 20 at file scope")

    # Class templates in a namespace and at file scope (defaults, non-type
    # parameters, member functions defined in the class and outside it, a
    # static data member, a member template), their instances made after
    # the stop.
    def write_class_templates(f, h, member_template):
        f.write("namespace k%d {\n" % h)
        member = "  template <class U> U as(int i) const { return static_cast<U>(v[i]); }\n" if member_template else ""
        for m in range(10):
            f.write("template <class T, int N = %d> struct vec%d {\n  T v[N + 1];\n  static int made;\n"
                    "  T at(int i) const { return v[i]; }\n  T sum() const;\n%s};\n"
                    "template <class T, int N> int vec%d<T, N>::made = N;\n"
                    "template <class T, int N> T vec%d<T, N>::sum() const { T s = T(); for (int i = 0; i <= N; ++i) s += v[i]; return s; }\n"
                    % (m, m, member, m, m))
        f.write("}\n")
        for m in range(10):
            f.write("template <class K, class V = int> class map%d_%d {\n  K keys[4];\n  V values[4];\n  int n;\n"
                    "public:\n  map%d_%d() : n(0) {}\n  void put(K k, V v) { keys[n] = k; values[n++] = v; }\n"
                    "  V get(K k) const { for (int i = 0; i < n; ++i) if (keys[i] == k) return values[i]; return V(); }\n};\n"
                    % (h, m, h, m))

    def class_template_header(f, h):
        write_class_templates(f, h, True)
        f.write("int last%d(int);\n" % h)

    time_cxx_headers(binaries, runs, against, class_template_header,
                     "int main() { k0::vec1<int> a = {{1, 2}}; k59::vec9<long, 2> b = {{1, 2, 3}}; map3_4<char> m; m.put('a', 1);\n"
                     "  map59_9<int, double> d; d.put(1, 2.5); return a.sum() + (int) b.sum() + a.as<char>(0) + m.get('a') +\n"
                     "  (int) d.get(1) + k0::vec1<int>::made; }\n",
                     "10 class templates in a namespace and 10 at file scope, with members defined outside")

    # Class templates as above (without member templates, whose instances'
    # symbols a header file does not save yet) with instances made in the
    # prefix: each header's inline routines use three instances of each
    # template (their member bodies read at the unit's end, their members
    # defined outside waiting), and a typedef names a fourth; the unit uses
    # some of them again and makes others.
    def instance_header(f, h):
        write_class_templates(f, h, False)
        for m in range(10):
            f.write("typedef k%d::vec%d<short> short%d_%d;\n"
                    "inline int use%d_%d(int a) { k%d::vec%d<int> x = {{a}}; k%d::vec%d<long, 3> y = {{a, 1}};\n"
                    "  map%d_%d<int> z; z.put(a, a + 1); return x.sum() + x.at(0) + (int) y.sum() + z.get(a) + k%d::vec%d<int>::made; }\n"
                    % (h, m, h, m, h, m, h, m, h, m, h, m, h, m))

    time_cxx_headers(binaries, runs, against, instance_header,
                     "int main() { k0::vec1<int> a = {{1, 2}}; k59::vec9<long, 3> b = {{1, 2, 3}}; short4_5 s = {{1}}; map3_4<char> m;\n"
                     "  m.put('a', 1); return a.sum() + (int) b.sum() + s.sum() + m.get('a') + use0_1(2) + use59_9(3) +\n"
                     "  k0::vec1<int>::made; }\n",
                     "10 class templates in a namespace and 10 at file scope, 30 of their instances made in the prefix")
    # The C++ library's headers as a prefix, and generated headers adding
    # class templates, function templates and alias templates to std the
    # way those headers do (names over template parameters, an inline
    # namespace, partial specializations).
    time_library_prefix(binaries, runs, "#include <vector>\n#include <string>\n#include <map>\n",
                        "int main() { std::vector<int> v; v.push_back(1); std::map<int, std::string> m; m[1] = \"a\";\n"
                        "  return (int) v.size() + (int) m.size() - 2; }\n", "C++ library headers <vector>, <string>, <map>")
    std_templates = []
    for h in range(300):
        std_templates.append(
            "namespace std {\n"
            "template <class T%d, class U = T%d> struct pair%d { T%d first; U second; pair%d() : first(), second() {}\n"
            "  pair%d(const T%d& a, const U& b) : first(a), second(b) {} void swap(pair%d& o); };\n"
            "template <class T%d, class U> void pair%d<T%d, U>::swap(pair%d& o) { T%d t = first; first = o.first; o.first = t; }\n"
            "template <class T%d, class U> inline pair%d<T%d, U> make%d(T%d a, U b) { return pair%d<T%d, U>(a, b); }\n"
            "template <class T%d> struct pair%d<T%d*, T%d> { T%d* first; T%d second; };\n"
            "template <class T%d> using same%d = pair%d<T%d, T%d>;\n"
            "inline namespace __v%d { template <class T%d> T%d twice%d(const same%d<T%d>& p) { return p.first + p.second; } }\n"
            "}\n" % ((h,) * 37))
    time_library_prefix(binaries, runs, "".join(std_templates),
                        "int main() { std::same0<int> p(1, 2); std::pair299<long, char> q = std::make299(1L, 'c');\n"
                        "  return std::twice0(p) + (int) q.first - 4; }\n",
                        "300 groups of class, function and alias templates added to std")
    return 0


if __name__ == "__main__":
    sys.exit(main())
