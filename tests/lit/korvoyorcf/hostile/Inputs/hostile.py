#!/usr/bin/env python3
"""Hostile and unusual inputs against korvoyorcf -E (parsed instead for the
cases that ask for --no_code_gen, compiled to an object for those whose
options start with COMPILE): each case writes its files (large ones
generated here), runs the compiler and checks the status and the text it
must (or must not) produce. Never a crash, a hang or lost text. Prints
"PASS name" or "FAIL name: why" per case. The cases that run in a capped
address space (ADDRESS_SPACE_MB) run on their own, with --capped.

    hostile.py korvoyorcf workdir [--capped]
"""
import os
import resource
import signal
import subprocess
import sys


def include_chain(n):
    files = {"main.c": '#include "inc0.h"\nint main_after;\n'}
    for i in range(n):
        files["inc%d.h" % i] = ('#include "inc%d.h"\nint v%d;\n' % (i + 1, i)) if i < n - 1 else "int last;\n"
    return files


def F_calls(n, body="yes"):
    return "#define F(x) x\n" + "F(" * n + body + ")" * n + "\n"


COMPILE = ["-Xc=mixed+gnu_ext+c99", "-O0", "-c"]


def polymorphic_base_pairs(n):
    # Each class derives from the previous one and a new polymorphic base
    # whose function it overrides: n tables of up to n parts, n*n/2 thunks.
    out = ["struct S0 { virtual int f() { return 0; } };\n"]
    for i in range(1, n):
        out.append("struct T%d { virtual int g%d() { return %d; } };\n" % (i, i, i))
        out.append("struct S%d : S%d, T%d { int f() { return %d; } int g%d() { return -%d; } };\n" % (i, i - 1, i, i, i, i))
    out.append("int main() { S%d s; T1 *t = &s; return t->g1() + s.f(); }\n" % (n - 1))
    return "".join(out)


def class_chain(n):
    # Single inheritance n deep, with a virtual diamond at its root, checked
    # by the sizes and base conversions the layout must give.
    out = ["struct V { int v; }; struct L : virtual V { int l; }; struct R : virtual V { int r; };\n",
           "struct C0 : L, R { int m0; };\n"]
    out += ["struct C%d : C%d { int m%d; };\n" % (i, i - 1, i) for i in range(1, n)]
    out.append("typedef char size_ok[sizeof(C%d) == sizeof(C0) + %d * sizeof(int) ? 1 : -1];\n" % (n - 1, n - 1))
    out.append("V *up(C%d *p) { return p; }\nL *left(C%d *p) { return p; }\nint last;\n" % (n - 1, n - 1))
    return "".join(out)

def lambda_nest(n):
    return "int f(int v) {\n  return " + "[=] { return " * n + "v" + "; }()" * n + ";\n}\n"


def virtual_base_chain(n):
    # Each class has the previous one as a virtual base and overrides its
    # function: n virtual bases, n table parts, n construction tables.
    out = ["struct C0 { virtual int f() { return 0; } int x; };\n"]
    for i in range(1, n):
        out.append("struct C%d : virtual C%d { int f() { return %d; } int x%d; };\n" % (i, i - 1, i, i))
    out.append("int main() { C%d c; C0 *p = &c; return p->f(); }\n" % (n - 1))
    return "".join(out)

def conversion_chain(n):
    # Single inheritance n deep (a tuple's recursive bases) under a root with
    # a conversion function, a conversion template and a destructor: the
    # most derived class converts and is destroyed through every level. The
    # base list of each class holds its indirect bases too; walked again
    # from each of them, the questions took 2^n steps (and past 64 levels
    # the conversion functions were not found).
    out = ["struct C0 { operator int() const { return 3; } template <class T> operator T*() const { return 0; }\n"
           "  ~C0() {} int m0; };\n"]
    out += ["struct C%d : C%d { int m%d; };\n" % (i, i - 1, i) for i in range(1, n)]
    out.append("void g(int);\nint main() {\n  C%d c;\n  int i = c;\n  char *p = c;\n  try { g(i); } catch (...) {}\n"
               "  return i + (p != 0);\n}\n" % (n - 1))
    return "".join(out)


def repeated_bases(n, tail):
    # Each level repeats both classes of the level below as non-virtual
    # bases: the base subobjects double per level.
    out = ["struct C0 { int x; }; struct D0 { int y; };\n"]
    out += ["struct C%d : C%d, D%d {}; struct D%d : C%d, D%d {};\n" % (k, k - 1, k - 1, k, k - 1, k - 1)
            for k in range(1, n + 1)]
    return "".join(out) + tail


def constant_block(n):
    # n locals given constants, read and reassigned in one long block: each
    # constant may be carried forward over thousands of statements.
    out = ["int f(int k) {\n"] + ["  int v%d;\n" % i for i in range(n)]
    out += ["  v%d = %d;\n" % (i, i) for i in range(n)] + ["  k += v%d;\n" % i for i in range(n)]
    out += ["  v%d = k;\n" % i for i in range(n)]
    out.append("  return k + v0 + v%d;\n}\n" % (n - 1))
    return "".join(out)


def struct_copies(n):
    # n small structures, each a copy of the one before, and a chain of n
    # scalar copies nothing reads.
    out = ["struct P { int x, y; };\nint f(int k) {\n  struct P s0;\n  int c0 = k;\n"]
    out += ["  struct P s%d;\n  int c%d;\n" % (i, i) for i in range(1, n)]
    out.append("  s0.x = k; s0.y = 1;\n")
    out += ["  s%d = s%d;\n  c%d = c%d;\n" % (i, i - 1, i, i - 1) for i in range(1, n)]
    out.append("  return s%d.x + s%d.y;\n}\n" % (n - 1, n - 1))
    return "".join(out)


def wide_block(n):
    # One block of n independent loads and adds, all ready at once for the
    # scheduler, and the xor of them all.
    out = ["int f(int *p) {\n"]
    out += ["  int x%d = p[%d] + %d;\n" % (i, i, i + 3) for i in range(n)]
    out.append("  return " + " ^ ".join("x%d" % i for i in range(n)) + ";\n}\n")
    return "".join(out)


def format_call(n):
    # A checked printf call with n conversions and n arguments, and one
    # whose positional number is far above any argument.
    args = ", ".join("x" for _ in range(n))
    return ('int printf(const char *f, ...) __attribute__((format(printf, 1, 2)));\n'
            'void f(int x) {\n  printf("' + "%d " * n + '", ' + args + ');\n'
            '  printf("%99999999999$d %1$d", x);\n}\n')


def init_captures(n):
    caps = ", ".join("a%d = %d" % (i, i) for i in range(n))
    body = " + ".join("a%d" % i for i in range(n))
    return "int f() { return [" + caps + "] { return " + body + "; }(); }\n"


def switch_nest_bypass(n):
    # n switches each in the default of the one before, the innermost with
    # a case label past an initialization, then a goto out of n blocks past
    # one: both bypasses are still reported at that depth.
    out = ["int f(int x)\n{\n  int r = 0;\n"]
    out += ["switch (x - %d) { case 0: r += %d; break; default:\n" % (i, i) for i in range(n)]
    out.append("switch (x) { case 0: break; int v = 1; case 1: return v; }\n")
    out.append("}\n" * n)
    out.append("  { " * n + "if (x) goto out;" + " }" * n + "\n  int w = 3;\nout:\n  return r + w;\n}\n")
    return "".join(out)


def nested_and_sequential_loops(deep, many):
    # One routine: deep nested loops, then many loops one after another.
    out = ["int f(int n, int *a) {\n  int s = 0;\n"]
    out += ["for (int i%d = 0; i%d < n; ++i%d)\n" % (i, i, i) for i in range(deep)]
    out.append("s += a[0];\n")
    out += ["for (int j%d = 0; j%d < n; ++j%d) s += a[j%d];\n" % (i, i, i, i) for i in range(many)]
    out.append("return s;\n}\n")
    return "".join(out)


# The SSA optimiser's steps not built yet, disabled so that level 6 runs.
SSA_LATER = "3+10+11+12+15+16+17+23+32+33+34+35+36+38+39+40+41+42+43+44+45+50+51+61+62+63+64+65+66+67+136+140+141+161+168+169+176+183+184+185+188+189+190+191+192+193+194+199+200+201+203+204+205+206+207+210+212+213+214+217+220+221+226+228+230+231+232+233+234+235+244+246+253+259+262+265+282+285+290+292+293+305+306+309+312+314+318+319+324+325+326+331+332+345+347+349+350+351+353+358+359+360+367+372+373+374+378+379+382+383+384+385+386+387+389+392+396+397+398+406+415+425+436+438+439"

# CPU seconds one case may use.
CPU_LIMIT = 120

# The address space some cases run in (MB): a runaway must stop inside it.
ADDRESS_SPACE_MB = {"runaway-expansion-refused-before-copies": 1024, "expansion-line-out-of-memory": 600,
                    "runaway-expansion-read-in-place": 896}

CASES = [
    # name, files, arguments, environment, status, in stdout, in stderr, not in stdout, not in stderr
    ("include-chain-40", include_chain(40), [], {}, 0, ["int last;", "int v0;", "int main_after;"], [], [], []),
    ("include-itself", {"main.c": '#include "main.c"\n'}, [], {}, 4, [], ['#include file "main.c" includes itself'],
     [], []),
    ("expansion-chain-300",
     {"main.c": "".join("#define M%d M%d\n" % (i, i + 1) for i in range(300)) + "#define M300 yes\nM0\n"},
     [], {}, 0, ["yes"], [], [], []),
    ("has-include-no-header-name", {"main.cpp": "#define t2 z\n#if __has_include(t2\n#endif\nafter\n"}, [], {},
     2, ["after"], ["expected a file name"], [], []),
    ("has-include-ends-inside-expansion",
     {"main.cpp": "#define HDR <none.h>) + 1\n#if __has_include(HDR == 1\nrest_read\n#endif\n"}, [], {}, 0,
     ["rest_read"], [], [], []),
    ("if-parentheses-44000", {"main.c": "#if " + "(" * 44000 + "1" + ")" * 44000 + "\nyes\n#endif\n"}, [], {}, 0,
     ["yes"], [], [], []),
    ("if-conditionals-132000", {"main.c": "#if " + "1?" * 132000 + "1" + ":0" * 132000 + "\nyes\n#endif\n"}, [],
     {}, 0, ["yes"], [], [], []),
    ("if-negations-264000", {"main.c": "#if " + "!" * 264000 + "1\nyes\n#else\nno\n#endif\n"}, [], {}, 0, ["yes"],
     [], ["no"], []),
    ("skipped-ifs-75000", {"main.c": "#if 0\n" + "#if 1\n" * 75000 + "#endif\n" * 75000 + "#endif\nyes\n"}, [], {},
     0, ["yes"], [], [], []),
    ("nested-macro-calls-2000", {"main.c": F_calls(2000)}, [], {}, 0, ["yes"], [], [], []),
    ("unterminated-macro-calls-12000", {"main.c": "#define F(x) x\n" + "F(" * 12000 + "\n"}, [], {}, 2, [],
     ["improperly terminated macro invocation"], [], []),
    # A small stack makes the nesting guard fire at a size a test can afford.
    ("guard-if-expression", {"main.c": "#if " + "(" * 44000 + "1" + ")" * 44000 + "\n#endif\n"}, [],
     {"KORVOYORCF_STACK_MB": "8"}, 4, [], ["#if expression too deeply nested"], [], ["Internal Compiler Exception"]),
    ("output-removed-after-error", {"main.c": "int a;\n#error stop\n"}, ["--output=out.i"], {}, 4, [],
     ["#error directive: stop"], [], []),
    ("output-to-dev-null", {"main.c": "int a;\n"}, ["--output=/dev/null"], {}, 0, [], [], ["int a;"], []),
    ("comment-over-lines-in-directive",
     {"main.c": "#define S(x) #x\n#define X(x) S(x)\n#define M a/*\n*/b\nX(M)\n"
                "#define FUNC_LIKE(a) ( a )\n#define FUNC_LIKE( a )( /* note */ \\\n a /* other\n */ )\n"},
     [], {}, 0, ['"a b"'], [], [], ["incompatible redefinition"]),
    ("once-by-file-identity", {"x.h": "#pragma once\nint x_once;\n",
                               "main.c": '#include "x.h"\n#include "./x.h"\n#include "sub/../x.h"\n',
                               "sub/keep": ""}, [], {}, 0, ["int x_once;"], [], [], []),
    # Many options, as a generated build passes them: each one takes effect
    # (the front end's argument list had room for 1499 and then stopped
    # with an internal error).
    ("command-line-definitions-20000", {"main.c": "int first = M0, last = M19999;\n"},
     ["-DM%d=%d" % (i, i) for i in range(20000)], {}, 0, ["int first = 0, last = 19999;"], [], [], []),
    ("command-line-definition-that-does-not-parse", {"main.c": "int a;\n"}, ["-Dfoo("], {}, 4, [],
     ["invalid macro definition: foo("], [], []),
    ("sjis-locale", {"main.c": "int a;\n"}, ["-Xsjis"], {}, 0, ["int a;"], [], [], ["could not set locale"]),
    # The largest line number a line directive takes: the markers of the
    # output and the raw listing number it as __LINE__ does, not as the
    # 64-bit wrap of a 32-bit difference.
    ("line-directive-largest-number",
     {"main.c": "#line 4294967295\nint x = __LINE__;\n#include \"h.h\"\nint y;\n", "h.h": "int h;\n"},
     ["-Xc=mixed+gnu_ext+c99"], {}, 0, ['# 4294967295 "main.c"', "int x = 4294967295;", 'int h;'], [],
     ["18446744073709551615"], []),
    # An asm name goes into the assembly as it is: one that would make other
    # statements of its text (a line end, a blank, a quote, a separator) or
    # is empty is refused where it is written, not by the assembler after;
    # ordinary ones, with dots and dollars, and register names still work.
    ("asm-names-the-assembly-cannot-take",
     {"main.c": 'int b __asm__("lab\\nnop") = 2;\nint d __asm__("na\\"me") = 4;\nint e __asm__("sp ace");\n'
                'void f(void) __asm__("semi;colon");\nint g __asm__("") = 1;\n'
                'int use(void) { f(); return b + d + e + g; }\n'},
     COMPILE, {}, 2, [],
     ['(1,14): error 1553: invalid asm name "lab\\012nop"', '(2,14): error 1553: invalid asm name "na\\"me"',
      'invalid asm name "sp ace"', 'invalid asm name "semi;colon"', 'invalid asm name ""'], [],
     ["Integrated Assembler Errors"]),
    ("asm-names-kept",
     {"main.c": 'int ok __asm__("ok.name$1") = 1;\nregister int r __asm__("r14");\n'
                'int use(void) __asm__("use_it");\nint use(void) { return ok + r; }\n'},
     COMPILE, {}, 0, [], [], [], ["error"]),
    ("if-decimal-above-signed-range", {"main.c": "#if 18446744073709551615 > 0\nyes\n#endif\n"}, [], {}, 0,
     ["yes"], ["warning 1311: constant is too large for long long"], [], []),
    # Parsed (--no_code_gen): a name right after a pragma that the parser
    # replays is an ordinary name, also when it is undeclared.
    ("pragma-pack-then-undeclared-name", {"main.c": "#pragma pack(1)\nA b;\n"},
     ["--no_code_gen", "-Xc=mixed+gnu_ext+c99"], {}, 2, [], ['error 20: identifier "A" is undefined'], [], []),
    ("pragma-pack-push-then-missing-type", {"main.c": "#pragma pack(push,1)\nuint32_t y;\n#pragma pack(pop)\n"},
     ["--no_code_gen", "-Xc=mixed+gnu_ext+c99"], {}, 2, [], ['error 20: identifier "uint32_t" is undefined'], [],
     ["parsing restarts"]),
    ("pragma-pack-then-undeclared-name-cpp", {"main.cpp": "#pragma pack(1)\nA\n"}, ["--no_code_gen"], {}, 2, [],
     ['error 65: expected a ";"'], [], []),
    ("constexpr-recursion-100000",
     {"main.cpp": "constexpr int f(int n) { return n == 0 ? 0 : 1 + f(n - 1); }\nint a[f(100000)];\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 2, [],
     ["excessive constexpr function call nesting"], [], ["Internal", "must have a constant value"]),
    ("constexpr-calls-fib-40",
     {"main.cpp": "constexpr int g(int n) { return n <= 1 ? 1 : g(n - 1) + g(n - 2); }\nint b[g(40) > 0 ? 1 : 2];\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 2, [],
     ["excessive constexpr function call complexity"], [], ["Internal"]),
    ("class-chain-300", {"main.cpp": class_chain(300)}, ["--no_code_gen"], {}, 0, [], [], [], ["error"]),
    # Each class keeps one derivation step per base of its own: past the
    # depth where whole paths per base ran out of room.
    ("class-chain-1000", {"main.cpp": class_chain(1000)}, ["--no_code_gen"], {}, 0, [], [], [], ["error"]),
    # Two million base subobjects over the chain, each class's own few: the
    # size limit stops repeated bases, not a deep chain.
    ("class-chain-2000", {"main.cpp": class_chain(2000)}, ["--no_code_gen"], {}, 0, [], [], [], ["error"]),
    # Range-based for loops nested 3000 deep: each has its hidden variables
    # and its own blocks.
    ("range-for-nesting-3000",
     {"main.cpp": "int a[2];\nint f() {\n  int t = 0;\n" +
                  "".join("for (int x%d : a) " % i for i in range(3000)) + "t += x2999;\n  return t;\n}\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 0, [], [], [], ["error", "Internal"]),
    # For loops nested 20000 deep, each declaring a variable of its own:
    # entering each name takes constant time, not a walk of the open scopes.
    ("for-nesting-20000",
     {"main.cpp": "int f() {\n  int t = 0;\n" +
                  "".join("for (int x%d = 0; x%d < 1; ++x%d) " % (i, i, i) for i in range(20000)) +
                  "t += 1;\n  return t;\n}\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 0, [], [], [], ["error", "Internal"]),
    # Range-based for loops nested 20000 deep, and blocks 20000 deep each
    # declaring the same name: outer names are found without a search of
    # every open block, hidden names without a walk of every binding.
    ("range-for-nesting-20000",
     {"main.cpp": "int a[2];\nint f() {\n  int t = 0;\n" +
                  "".join("for (int x%d : a) " % i for i in range(20000)) + "t += x19999 + x0;\n  return t;\n}\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 0, [], [], [], ["error", "Internal"]),
    ("block-nesting-20000-same-name",
     {"main.cpp": "int g;\nint f() {\n" + "{ int x = g; " * 20000 + "x = g;" + " }" * 20000 + "\n  return g;\n}\n"},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 0, [], [], [], ["error", "Internal"]),
    # A variadic template whose instance asks for one with an element more,
    # without end: stopped at the instantiation depth limit (a low one: the
    # message names the last instance with all its parameters).
    ("variadic-recursion-without-end",
     {"main.cpp": "template <class... T> int f(T... t) { return f(t..., 1); }\nint x = f(1);\n"},
     ["--no_code_gen", "-Xc=cp", "--c++11", "--pending_instantiations=20"], {}, 4, [], ["error 458: excessive recursion"], [], ["Internal"]),
    # A member class defined outside its template that names the next
    # instance's member class, without end: stopped at the instantiation
    # depth limit, not an endless read.
    ("member-class-recursion-without-end",
     {"main.cpp": "template <class T> struct A { struct B; };\n"
                  "template <class T> struct A<T>::B { typename A<T*>::B* next; A<T*> x; };\nA<int>::B b;\n"},
     ["--no_code_gen", "-Xc=cp", "--c++11", "--pending_instantiations=20"], {}, 4, [], ["error 458: excessive recursion"], [], ["Internal"]),
    # A call with 5000 arguments to a function parameter pack.
    # A noexcept condition that asks for itself through a call of its own
    # template: read once (the inner question finds that it may throw), not
    # an endless read.
    ("noexcept-condition-asks-itself",
     {"main.cpp": "template <class T> T&& dv() noexcept;\n"
                  "template <class T> void f(T) noexcept(noexcept(f(dv<T>())));\n"
                  "static_assert(!noexcept(f(1)), \"\");\n"},
     ["--no_code_gen", "-Xc=cp+bool", "--c++11"], {}, 0, [], [], [], ["Internal", "error", "not available"]),
    ("variadic-call-5000-arguments",
     {"main.cpp": "template <class... T> int n(T... t) { return sizeof...(t); }\nint x = n(" +
                  ", ".join(["1"] * 5000) + ");\n"},
     ["--no_code_gen", "-Xc=cp", "--c++11"], {}, 0, [], [], [], ["error", "Internal"]),
    # Compiled to an object (COMPILE in front of the options): valid code the
    # back end once stopped on with an internal error.
    ("compile-void-constants-in-commas",
     {"main.c": "int f(void){ int x = ((void)(int *)0, 2); ((void)((int *)((void *)0)), ((void)0)); return x; }\n"},
     COMPILE, {}, 0, [], [], [], ["Internal Error"]),
    # An asm statement that opens a block comment: the integrated assembler
    # stops at the end of its input instead of dropping the rest of the
    # routine and every routine after it without a word.
    ("compile-asm-open-comment",
     {"main.c": 'void f(void) { __asm__("nop /* open"); }\nint g(void) { return 7; }\n'},
     COMPILE, {}, 4, [], ["error: End of file in comment"], [], ["Internal Error"]),
    # An asm statement holding .end: the assembler would stop reading there
    # and drop the rest of the routine and the next one, with status 0.
    ("compile-asm-end",
     {"main.c": 'void f(void) { __asm__(".end"); }\nint g(void) { return 7; }\n'},
     COMPILE, {}, 4, [], ["error: .end in compiler output would drop the code after it"], [], ["Internal Error"]),
    ("compile-structure-assignment-member",
     {"main.c": "struct S { int a; } g; union U { int i; } u;\n"
                "int f(void){ struct S l; union U m; return (l = g).a + (m = u).i; }\n"},
     COMPILE, {}, 0, [], [], [], ["Internal Error"]),
    ("compile-structure-assignment-after-volatile-comma",
     {"main.c": "struct S { int a, b; }; void h(struct S s); volatile int v;\n"
                "void f(struct S *p, struct S l) { h((v, *p = l)); }\n"},
     COMPILE, {}, 0, [], [], [], ["Internal Error"]),
    ("compile-polymorphic-base-pairs-150", {"main.cpp": polymorphic_base_pairs(150)},
     ["-Xc=cp+bool", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    ("compile-virtual-base-chain-60", {"main.cpp": virtual_base_chain(60)},
     ["-Xc=cp+bool+rtti", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # The class chain compiled: each class's table parts come from its
    # direct bases, not from every level's whole list of base subobjects.
    ("compile-class-chain-2000", {"main.cpp": class_chain(2000)},
     ["-Xc=cp+bool", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    ("compile-conversion-chain-80", {"main.cpp": conversion_chain(80)},
     ["-Xc=cp+bool+exceptions", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # Lambdas nested in lambda bodies, each capturing the outermost
    # parameter through all the closures: compiled 200 deep; past the limit
    # a clear stop, not a run of hours over ever longer names.
    ("compile-lambda-nesting-200", {"main.cpp": lambda_nest(200)},
     ["-Xc=cp+bool", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # A template template parameter whose own parameter is one, 20000 deep,
    # and a class template that fits it: read and compared level by level.
    ("template-template-nesting-20000",
     {"main.cpp": "template<" + "template<" * 20000 + "class" + "> class" * 20000 + " C> struct S {};\n" +
                  "template<" + "template<" * 19999 + "class" + "> class" * 19999 + " D> struct A {};\nS<A> s;\n"},
     ["--no_code_gen", "-Xc=cp", "--c++11"], {}, 0, [], [], [], ["Internal", "error"]),
    ("lambda-nesting-100000", {"main.cpp": lambda_nest(100000)},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 4, [], ["lambda expression too deeply nested"], [],
     ["Internal"]),
    # Try blocks nested 3000 deep with exception handling: a region, a
    # landing pad and an action per level, all in one routine's tables
    # (checked by the assembler).
    # 3000 class temporaries in one full expression under exceptions: a
    # cleanup each, chained, and one long comma chain to translate.
    ("compile-temporaries-under-exceptions-3000",
     {"main.cpp": "struct T { int v; T(int); ~T(); };\nint f() { return 0" +
                  "".join(" + T(%d).v" % i for i in range(3000)) + "; }\n"},
     ["-Xc=cp+exceptions", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    ("compile-nested-try-3000",
     {"main.cpp": "int g();\nint f() {\n" + "try { " * 3000 + "g();" + " } catch (int) { }" * 3000 + "\nreturn 0; }\n"},
     ["-Xc=cp+exceptions", "--c++11", "-O0", "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # A D64 structure of 64 MB passed and returned: walked by its registers'
    # worth of members, not element by element.
    ("compile-d64-structure-64mb",
     {"main.c": "struct __attribute__((d64_abi)) B { float f[20]; int i[16000000]; double d; };\n"
                "int take(int, struct B);\nint f(struct B *p) { return take(1, *p); }\n"
                "int take(int k, struct B b) { return k + b.i[3] + (int)b.f[15]; }\n"},
     COMPILE + ["-Xfp=1"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # Both scheduling passes over one block of some 15000 instructions.
    ("compile-scheduled-wide-block-3000", {"main.c": wide_block(3000)},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xmaxbbsize=100000", "-Xsched=2", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    # The scalar clean-ups of the tree over one block of 16000 statements.
    ("compile-constant-block-4000", {"main.c": constant_block(4000)},
     ["-Xc=mixed+gnu_ext+c99", "-Xxopt=5", "-Xmopt=3", "-Xreg=2", "-tc66", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    ("compile-struct-copies-3000", {"main.c": struct_copies(3000)},
     ["-Xc=mixed+gnu_ext+c99", "-Xxopt=5", "-Xmopt=3", "-Xreg=2", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    # Debug information: 2000 routines in sections of their own, each in a
    # linkonce unit (-tc191); class template instances nested 300 deep,
    # each named with its whole argument.
    ("compile-g-linkonce-units-2000",
     {"main.c": "".join('__attribute__((section("s%d"))) int f%d(int x) { int y = x + %d; return y; }\n' % (i % 7, i, i)
                        for i in range(2000))},
     COMPILE + ["-g", "-tc191"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # Unrolling: a budget raised without bound (compiler parameter 10) must not
    # copy a loop body a hundred thousand times; nested loops unroll inside out.
    ("compile-unroll-budget-unbounded",
     {"main.c": "int a[100000];\nvoid f(void) { int i; for (i = 0; i < 100000; i++) a[i] = i; }\n"},
     COMPILE + ["-Xunroll=1", "-tm10=2000000000", "-Xprogress=64"], {}, 0,
     ["needs more copies of its body than the unroller makes"], [], [], ["Internal Error", "error"]),
    ("compile-unroll-nested-40",
     {"main.c": "int a[4];\nvoid f(void) {\n" + "".join("int i%d;\n" % k for k in range(40)) +
                "".join("for (i%d = 0; i%d < 2; i%d++)\n" % (k, k, k) for k in range(40)) + "a[i0 & 3]++;\n}\n"},
     COMPILE + ["-Xunroll=1"], {}, 0, [], [], [], ["Internal Error", "error"]),
    # Instances are made where an object needs them, innermost last: 70
    # nested ones pass the default limit of 64 pending instantiations and
    # stop clearly; with the limit raised 300 compile and are described.
    ("compile-g-nested-instances-70",
     {"main.cpp": "template <class T> struct W { T t; };\n" + "W<" * 70 + "int" + " >" * 70 + " deep;\n"},
     ["-Xc=cp+bool", "--c++11", "-O0", "-g", "-c"], {}, 4, [], ["excessive recursion at instantiation of class template"], [],
     ["Internal Error"]),
    ("compile-g-nested-instances-300-limit-raised",
     {"main.cpp": "template <class T> struct W { T t; };\n" + "W<" * 300 + "int" + " >" * 300 + " deep;\n"},
     ["-Xc=cp+bool", "--c++11", "--pending_instantiations=400", "-O0", "-g", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    # Repeated bases doubling per level: 12 levels still tell the repeated
    # base and its member ambiguous, 20 stop with the size limit (at the
    # 16th level's 65536 subobjects of one class), not a hang.
    # The SSA optimiser over 3000 joins in a row and over ifs nested 2000
    # deep, each a phi of the variable: no deep recursion, no quadratic
    # blow-up (level 2 less the steps not built).
    ("compile-ssa-join-chain-3000",
     {"main.c": "int g(int);\nint f(int a) {\n int v = 0;\n" +
                "".join("  if (g(%d)) v = v + a;\n" % i for i in range(3000)) + " return v;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=2",
      "-Xopt_disable=" + "+".join(map(str, [12, 57, 58, 59] + list(range(69, 90)) + [113, 199, 200, 230])),
      "-c"], {}, 0, [], [], [], ["Internal Error", "error"]),
    ("compile-ssa-nested-ifs-2000",
     {"main.c": "int g(int);\nint f(int a) {\n int v = 0;\n" + "  if (g(1)) {\n" * 2000 + "v = a;" + "}\n" * 2000 +
                " return v;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=1", "-tt33,0x100", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    # 2000 stores through one pointer, then 1000 loads of other offsets:
    # each load's dependence search walks back past every store (level 2
    # runs the load and store optimisations).
    ("compile-ssa-memory-3000",
     {"main.c": "int f(int *p) {\n int s = 0;\n" + "".join("  p[%d] = s;\n" % i for i in range(2000)) +
                "".join("  s += p[%d];\n" % (3000 + i) for i in range(1000)) + " return s;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=2", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    # 3000 VMX permutes, each of the one before: the permute folding traces
    # every byte through a bounded part of the chain.
    ("compile-ssa-permute-chain-3000",
     {"main.c": "typedef __vector signed int vsi;\nvsi f(vsi v, vsi w) {\n" +
                "".join("  v = vec_%s;\n" % ["splat(v, %d)" % (i % 4), "mergeh(v, w)", "sld(v, v, %d)" % (i % 16),
                                               "perm(v, w, vec_lvsl(%d, (int *)0))" % (i % 16)][i % 4]
                        for i in range(3000)) + "  return v;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=6", "-tt33,0x100",
      "-Xopt_disable=3+10+11+12+15+16+17+23+32+33+34+35+36+38+39+40+43+45+50+51+52+53+54+55+56+61+62+63+64+65+66+67+136"
      "+140+141+161+183+184+185+188+189+190+191+192+193+194+199+200+201+203+204+205+206+207+210+212+213+214+217+220"
      "+221+226+228+230+231+233+234+235+243+244+246+253+259+262+265+271+272+278+279+280+282+284+285+290+292+293+303"
      "+305+306+309+312+314+318+319+324+325+327+328+329+330+331+332+333+345+349+350+351+353+360+372+373+374+378+379"
      "+382+384+385+386+387+389+391+392+398+399+400+415+418+425+427+428+436", "-c"], {}, 0, [], [], [],
     ["Internal Error", "error"]),
    ("repeated-bases-12-ambiguous",
     {"main.cpp": repeated_bases(12, "C12 c; int f() { return c.x; } C11 *g() { return &c; } C0 *h() { return &c; }\n")},
     ["-Xc=cp+bool", "--c++11", "-O0", "-c"], {}, 2, [],
     ['(14,26): error 267: "x" is ambiguous', '(14,72): error 287: base class "C0" is ambiguous'], [],
     ["Internal Error", "(14,50)"]),
    ("repeated-bases-20",
     {"main.cpp": repeated_bases(20, "C20 c;\n")},
     ["-Xc=cp+bool", "--c++11", "-O0", "-c"], {}, 4, [],
     ["(17,18): error 144: program too large or complicated to compile"], [], ["Internal Error"]),
    # A header prefix of 50000 definitions, a definition of a million
    # characters and conditionals 2000 deep makes its precompiled header file.
    ("pch-huge-prefix",
     {"main.c": "".join("#define P%d %d\n" % (i, i) for i in range(50000)) + "#define LONG " + "x" * 1000000 + "\n"
      + "#ifndef NO\n" * 2000 + "#endif\n" * 2000 + "int after = P49999;\n"},
     ["--no_code_gen", "--create_pch=big.pch"], {}, 0, [], ['creating precompiled header file "big.pch"'], [], []),
    # A function template whose decltype result asks for itself (found by
    # argument-dependent lookup) over ever larger arguments: a clear limit,
    # not an endless read.
    ("decltype-candidate-asks-itself",
     {"main.cpp": "template <class T> T &&declval();\nnamespace N {\ntemplate <class T> struct W {};\n"
                  "template <class T> int g(T, long);\n"
                  "template <class T> auto g(T, int) -> decltype(g(declval<W<T> >(), 0));\n}\n"
                  "int x = sizeof(N::g(N::W<int>(), 0));\n"},
     ["--no_code_gen", "-Xc=cp+bool", "--c++11"], {}, 4, [],
     ["decltype operands read for template arguments too deeply nested"], [], ["Internal"]),
    ("format-conversions-5000", {"main.c": format_call(5000)}, ["--no_code_gen", "-Xc=mixed+gnu_ext+c99"], {}, 0,
     [], [], [], ["226", "227"]),
    # The optimiser's region analysis on 100 nested and 500 sequential
    # loops: every loop a region, each summarised and its invariants moved.
    ("loop-regions-601", {"main.c": nested_and_sequential_loops(100, 500)},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xmopt=2", "-tc165", "-tt10,1", "-c"], {}, 0,
     ["OPT: Final Flowgraph has 601 rgns", "OPT: Flow-free Data Flow Analysis Completed", "OPT Phase Completed"], [],
     [], ["Internal Error"]),
    ("lambda-init-captures-3000", {"main.cpp": init_captures(3000)}, ["--no_code_gen", "-Xc=cp+bool", "--c++11"],
     {}, 0, [], [], [], ["error"]),
    # Strength reduction of a loop with 400 scaled indexes (each a new
    # counter of its own) and add trees 3000 terms long over one value: the
    # cycle search, the tree walk and the linear forms stay bounded.
    ("compile-ssa-strength-400-ivs",
     {"main.c": "long long a[100000];\nlong long f(long long n) {\n long long s = 0, i;\n for (i = 0; i < n; i++) {\n" +
                "".join("  s += a[i * %d] + i * %d;\n" % (k, k + 1) for k in range(1, 401)) + " }\n return s;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=6", "-Xopt_disable=" + SSA_LATER, "-c"], {}, 0,
     [], [], [], ["Internal Error", "error"]),
    ("compile-ssa-add-tree-3000",
     {"main.c": "int g(int);\nint f(int y) {\n int x = g(y);\n int t = x;\n" +
                "".join("  t = t + x * %d - %d;\n" % (k % 7 + 1, k) for k in range(3000)) + " return t;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xreg=2", "-Xmopt=1", "-Xpostopt=6", "-Xopt_disable=" + SSA_LATER, "-c"], {}, 0,
     [], [], [], ["Internal Error", "error"]),
    # Constant evaluation that makes template instances without end, by
    # calls and by static_asserts in the bodies it makes.
    ("constexpr-instances-without-end",
     {"main.cpp": "template <int N> constexpr int f() { return f<N + 1>(); }\nstatic_assert(f<0>() == 0, \"\");\n"
                  "template <int N> constexpr int g() { static_assert(g<N + 1>() > 0, \"\"); return 1; }\n"
                  "static_assert(g<0>() == 1, \"\");\n"},
     ["--no_code_gen", "-Xc=cp", "--c++11", "--display_error_number"], {}, 4, [], ["error 458: excessive recursion"], [],
     ["Internal"]),
    # Complex arrays of millions of elements with a few designated ones
    # (static data with gaps, not an element list), and complex products
    # nested 500 deep (a run-time call each).
    ("complex-huge-designated-arrays",
     {"main.c": "double _Complex a[2000000] = {[1999999] = 1.0 + 2.0i, [5] = 3.0i};\n"
                "int main(void) { static long double _Complex c[300000] = {[299999] = 4.0i};\n"
                "  return (int)__imag__ c[299999] + (int)__real__ a[1999999]; }\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    ("complex-nested-products-500",
     {"main.c": "double _Complex f(double _Complex z) { return " + "(" * 500 + "z" + " * z)" * 500 + "; }\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    # 40000 complex products in a row in one routine, each a call returning
    # a structure: the loads of one temporary differ only in their source
    # trees, and the instruction table walked them all on every look-up.
    ("complex-product-chain-40000",
     {"main.c": "double _Complex f(double _Complex x) {\n  double _Complex y = x;\n" + "  y = y * x;\n" * 40000
                + "  return y;\n}\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    # 200000 push_macro pragmas and as many pops in one scope: each is kept
    # in the IL, and the list is not walked for every one.
    ("push-pop-macro-200000",
     {"main.c": "#define M 1\n" + '#pragma push_macro("M")\n' * 200000 + "#undef M\n#define M 2\n"
                + '#pragma pop_macro("M")\n' * 200000 + "typedef char restored[M == 1 ? 1 : -1];\n"},
     ["--no_code_gen"], {}, 0, [], [], [], ["error", "warning"]),
    # 200000 weak pragmas for a routine: the routines' names are made once,
    # not once per pragma (minutes and gigabytes before).
    ("compile-weak-pragmas-200000",
     {"main.c": "int foo(void) { return 1; }\n" + "#pragma weak foo\n" * 200000 + "#pragma weak bar = foo\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    # The main global optimisation on 601 loop regions and on 1500 branches
    # that each repeat a computation after the join: the flow-sensitive
    # systems and the motions stay bounded.
    ("loop-regions-601-mgo", {"main.c": nested_and_sequential_loops(100, 500)},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xmopt=3", "-tc165", "-tt10,1", "-c"], {}, 0,
     ["OPT: Main Global Optimizations Completed", "OPT Phase Completed"], [], [], ["Internal Error"]),
    ("partial-redundancies-1500",
     {"main.c": "int f(int a, int b, int c) {\n  int x = 0, y = 0;\n" +
                "".join("  if (c & %d) x += a * b + %d;\n  y += a * b + %d;\n" % (k, k, k) for k in range(1, 1501)) +
                "  return x + y;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O1", "-Xmopt=3", "-tc165", "-tt10,1", "-c"], {}, 0,
     ["OPT: Main Global Optimizations Completed", "OPT Phase Completed"], [], [], ["Internal Error"]),
    # Inputs whose compile time once grew with the square of their size:
    # a chain of 100000 typedefs (over two minutes), 10000 levels of braces
    # round a scalar initializer (13 s), one sum of 40000 products (39 s),
    # a switch of 30000 cases and a routine of 40000 statement lines.
    ("typedef-chain-100000",
     {"main.c": "typedef int t0;\n" + "".join("typedef t%d t%d;\n" % (i - 1, i) for i in range(1, 100000))
                + "t99999 last = 3;\ntypedef char ok[sizeof(t99999) == sizeof(int) ? 1 : -1];\n"},
     ["--no_code_gen"], {}, 0, [], [], [], ["error"]),
    ("compile-initializer-braces-10000", {"main.c": "int x = " + "{" * 10000 + "1" + "}" * 10000 + ";\n"},
     COMPILE + ["--no_warnings"], {}, 0, [], [], [], ["error", "Internal"]),
    ("compile-sum-of-products-40000",
     {"main.c": "int sum(int x)\n{\n  return " + "+".join("x*%d" % i for i in range(40000)) + ";\n}\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    ("compile-switch-30000",
     {"main.c": "int pick(int x)\n{\n  int r = 0;\n  switch (x) {\n"
                + "".join("  case %d: r = %d; break;\n" % (i * 3, i ^ 0x55) for i in range(30000))
                + "  default: r = -1;\n  }\n  return r;\n}\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    # More cases than a 16-bit list length: the block after the switch has
    # one predecessor per case (an internal error at -O2 before).
    ("compile-switch-66000-O2",
     {"main.c": "int pick(int x)\n{\n  int r = 0;\n  switch (x) {\n"
                + "".join("  case %d: r = %d; break;\n" % (i, i ^ 0x55) for i in range(66000))
                + "  default: r = -1;\n  }\n  return r;\n}\n"},
     ["-Xc=mixed+gnu_ext+c99", "-O2", "-c"], {}, 0, [], [], [], ["error", "Internal"]),
    ("compile-routine-40000-lines",
     {"main.c": "int g[64];\nint body(int a, int b)\n{\n  int s = 0, t = 1;\n"
                + "".join(("  s = s + a * %d;\n", "  t = t ^ (s >> %d);\n", "  g[%d & 63] = s - t;\n",
                           "  if (s > %d) s = s - b;\n")[i % 4] % i for i in range(40000))
                + "  return s + t;\n}\n"},
     COMPILE, {}, 0, [], [], [], ["error", "Internal"]),
    # 50000 array dimensions (each level walked the whole chain below it):
    # a size too large at the last level is still refused, and an element's
    # own alignment still reaches the outermost level.
    ("array-dims-50000-too-large-at-last", {"main.c": "int p[0x7fffffff]" + "[1]" * 50000 + ";\n"},
     ["--no_code_gen"], {}, 2, [], ["error 96"], [], []),
    ("array-dims-50000-aligned-rows",
     {"main.c": "typedef int row[8] __attribute__((aligned(32)));\nrow q" + "[1]" * 50000 + ";\n"
                "typedef char ok[__alignof__(q) == 32 && sizeof q == 32 ? 1 : -1];\n"},
     ["--no_code_gen", "-Xc=mixed+gnu_ext+c99"], {}, 0, [], [], [], ["error"]),
    ("switch-nesting-20000-bypass", {"main.cpp": switch_nest_bypass(20000)},
     ["--no_code_gen", "-Xc=cp+bool+wchar_t", "--c++11"], {}, 0, [],
     ['warning 548', 'variable "v" (declared at line 20004)', 'variable "w" (declared at line 40006)'], [], []),
    # Blocks nested deeper than a small stack allows: the lowering of their
    # local statics walked them by recursion and crashed; the nesting guard
    # of the translation stops the run instead.
    ("guard-nested-blocks-100000",
     {"main.c": "int f(int x)\n{\n  int r = 0;\n" + "".join("if (x > %d) {\n" % i for i in range(100000)) +
                "r = x;\n" + "}\n" * 100000 + "  return r;\n}\n"},
     COMPILE, {"KORVOYORCF_STACK_MB": "16"}, 4, [], ["error 1553: expression too deeply nested"], [],
     ["Internal Compiler Exception"]),
    # 6000 nested calls around a stringizing one: each level's unexpanded
    # argument is freed once copied, but the innermost still stringizes it.
    # The most parameters a macro may have, and one more: refused, not
    # defined with its count cut to 16 bits (70000 made it 4464).
    ("macro-parameters-65535",
     {"main.c": "#define F(" + ", ".join("p%d" % i for i in range(65535)) + ") p65534 p0 p1\nF(" +
                ", ".join("a%d" % i for i in range(65535)) + ")\n"}, [], {}, 0, ["a65534 a0 a1"], [], [], []),
    ("macro-parameters-70000",
     {"main.c": "#define F(" + ", ".join("p%d" % i for i in range(70000)) + ") p69999\nF(1)\n"}, [], {}, 2, [],
     ["program too large or complicated to compile"], [], []),
    # A runaway expansion whose size is known before it is built: 2048
    # uses of an argument of 16 MB stop at once with 1908 at the outermost
    # invocation (its text of 32 GB was grown to 4 GB first), well inside a
    # 1 GB address space; the partial output goes.
    ("runaway-expansion-refused-before-copies",
     {"main.c": "#define X(x) " + " ".join(["x"] * 2048) + "\nint a;\nX(X(X(a)))\n"}, ["--output=out.i"],
     {"KORVOYORCF_STACK_MB": "64"}, 4, [],
     ["main.c(3,0): error 1908: an internal buffer would be too large\n  X(X(X(a)))\n  ^\n"], [], []),
    # A legal expansion of 512 MB (4096 literals of 128 KB) passed on as an
    # argument is read in place, and the expansion made of it is built in
    # its block: no second 512 MB text. The outermost invocation, 32 GB,
    # stops with 1908 once its argument reaches 64 MB, before the rest is
    # read. Each needed a copy beside the text it was read from (1.2 GB).
    ("runaway-expansion-read-in-place",
     {"main.c": "#define D(x) " + " ".join(["x"] * 64) + "\n#define F(x) x\nint a;\nD(F(D(D(\"" + "s" * (2**17 - 2)
                + "\"))))\n"}, ["--output=out.i"],
     {"KORVOYORCF_STACK_MB": "64"}, 4, [],
     ['main.c(4,0): error 1908: an internal buffer would be too large\n  D(F(D(D("sss', "sss...\n  ^\n"], [],
     ["error 4:"]),
    # Object-like chains doubling 24 times: the texts of one line take more
    # than the address space allows. The failed allocation ends the run as
    # out of memory at the line, never as an abort, with no output left.
    ("expansion-line-out-of-memory",
     {"main.c": "#define A0 x\n" + "".join("#define A%d A%d A%d\n" % (i, i - 1, i - 1) for i in range(1, 25))
                + "int a;\nA24\n"}, ["--output=out.i"],
     {"KORVOYORCF_STACK_MB": "64"}, 4, [], ["main.c(27,0): error 4: out of memory\n  A24\n  ^\n"], [],
     ["Internal", "Loop in catastrophic"]),
    # An output line made of 40000 expansions is written while it is
    # walked, in pieces: the line marker comes first, and the separators at
    # the junctions, those at the pieces' seams included, are still there.
    ("output-line-of-40000-expansions",
     {"main.c": "#define P() +\n" + "".join("#define Z%d\n" % i for i in range(8)) + "int x = 1 " + "P()" * 40000
                + " 1;\nint after;\n"}, [], {}, 0,
     ['\n#line 10 "main.c"\nint x = 1 ' + "+ " * 40000 + "1;\nint after;\n"], [], ["++"], []),
    ("nested-macro-calls-6000-stringized",
     {"main.c": "#define S(x) #x\n#define P(a, b) a ## b\n" + F_calls(6000, "S(a   b) P(x, y)")}, [], {}, 0,
     ['"a b" xy'], [], [], []),
]



def run(ours, root, case):
    name, files, args, env, status, out_has, err_has, out_not, err_not = case
    work = os.path.join(root, name)
    os.makedirs(work, exist_ok=True)
    for path, text in files.items():
        full = os.path.join(work, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)
    source = "main.cpp" if "main.cpp" in files else "main.c"
    environment = dict(os.environ, **env)
    try:
        mode = [] if "--no_code_gen" in args or "-c" in args else ["-E"]
        # A case that runs away uses CPU: the limit is on the compiler's CPU
        # time, so that a loaded machine (the whole suite beside other
        # builds) does not make slow but finite cases fail; the wall-clock
        # limit only catches a compiler that waits for ever.
        space = ADDRESS_SPACE_MB.get(name, 0) << 20

        def limits():
            resource.setrlimit(resource.RLIMIT_CPU, (CPU_LIMIT, CPU_LIMIT))
            if space:
                resource.setrlimit(resource.RLIMIT_AS, (space, space))

        r = subprocess.run([ours] + mode + ["--display_error_number"] + args + [source], cwd=work, env=environment,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=1200, preexec_fn=limits)
    except subprocess.TimeoutExpired:
        return "timed out (wall clock)"
    if r.returncode in (-signal.SIGXCPU, -signal.SIGKILL):
        return "timed out (more than %d s of CPU)" % CPU_LIMIT
    out = r.stdout.decode("utf-8", "replace")
    err = r.stderr.decode("utf-8", "replace")
    if r.returncode != status:
        return "status %d, expected %d: %s" % (r.returncode, status, err[-300:])
    for text in out_has:
        if text not in out:
            return "missing in the output: %r" % text
    for text in err_has:
        if text not in err:
            return "missing in the messages: %r (got %r)" % (text, err[-300:])
    for text in out_not:
        if text in out:
            return "unexpected in the output: %r" % text
    for text in err_not:
        if text in err:
            return "unexpected in the messages: %r" % text
    if "Internal Compiler Exception" in err:
        return "crashed"
    # No message line repeats a huge source line.
    longest = max((len(line) for line in err.splitlines()), default=0)
    if longest > 300:
        return "a message line of %d characters" % longest
    if name.startswith("compile-switch-") and not os.path.getsize(os.path.join(work, "main.o")):
        return "no object"
    if status != 0 and "--output=out.i" in args and os.path.exists(os.path.join(work, "out.i")):
        return "the partial output file is left behind"
    if name == "once-by-file-identity" and out.count("int x_once;") != 1:
        return "the header was read %d times" % out.count("int x_once;")
    return None


def main():
    ours, root = os.path.abspath(sys.argv[1]), sys.argv[2]
    capped = sys.argv[3:] == ["--capped"]
    os.makedirs(root, exist_ok=True)
    failed = []
    for case in (c for c in CASES if (c[0] in ADDRESS_SPACE_MB) == capped):
        why = run(ours, root, case)
        print("PASS %s" % case[0] if why is None else "FAIL %s: %s" % (case[0], why))
        if why is not None:
            failed.append("FAIL %s: %s" % (case[0], why))
    # A count of PASS lines in the check would step over a FAIL between them.
    if failed:
        sys.stderr.write("\n".join(failed) + "\n")
        sys.exit(1)


if __name__ == "__main__":
    main()
