# Header prefixes whose declarations carry attributes and constants beyond
# integers (the set "declarations"), or that define routines ("definitions"),
# one per case: what --pch_verbose says of the state when the file is made,
# whether the unit using it restored it, and at -O0, -O2 and -g whether that
# unit gives the object and the messages on its own lines (deprecated uses,
# null arguments, format mismatches) it gives from source; then whether it
# hands on the IL it hands on from source (dumped with -tr1, addresses left
# out).
#   saved_declarations.py KORVOYORCF WORK [declarations|definitions|c++|namespaces|classes|templates|small]
import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from il_mask import mask_addresses  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "..", "bench"))
from pch_corpus_states import library_options  # noqa: E402

ours, work = (os.path.abspath(a) for a in sys.argv[1:3])
which = sys.argv[3] if len(sys.argv) > 3 else "declarations"
GNU = ["-Xc=mixed+gnu_ext+c99"]

CASES = [
    ("routine-marks",
     """extern void stop(int) __attribute__((__noreturn__, __nothrow__));
extern int pure_f(const char *) __attribute__((__pure__));
extern int const_f(int) __attribute__((const));
extern int keep(int) __attribute__((noinline, cold));
extern void *get(unsigned) __attribute__((malloc));
extern int weak_f(void) __attribute__((weak));
extern int weak_v __attribute__((weak));
""",
     "int f(int a) { if (a) stop(1); return const_f(a) + const_f(a) + pure_f(\"x\") +\n"
     "  keep(a) + (get(4) != 0) + (weak_f ? weak_f() + weak_v : 0); }\n"),
    ("checked-at-calls",
     """extern int both(char *, char *) __attribute__((__nonnull__(1, 2)));
extern int all(char *, int) __attribute__((__nonnull__));
extern int say(const char *, ...) __attribute__((__format__(__printf__, 1, 2)));
extern int ends(const char *, ...) __attribute__((sentinel));
extern int result(void) __attribute__((warn_unused_result));
""",
     "int f(void) { result(); return both(0, \"a\") + all(0, 1) + say(\"%s %d\", 1, \"x\") + ends(\"a\", \"b\"); }\n"),
    ("deprecated",
     """extern int old(void) __attribute__((deprecated));
extern int old2(void) __attribute__((deprecated("use new2")));
extern int noisy(void) __attribute__((warning("noisy is slow")));
typedef int old_t __attribute__((deprecated));
struct __attribute__((deprecated)) old_s { int a; };
""",
     "int f(void) { old_t x = 1; struct old_s *p = 0; return old() + old2() + noisy() + x + (p != 0); }\n"),
    ("layout",
     """typedef int aligned8 __attribute__((aligned(8)));
struct __attribute__((packed)) P { char a; int b; };
struct Q { char c; int x __attribute__((aligned(16))); };
struct R { char c; int x __attribute__((packed)); } __attribute__((aligned(4)));
typedef union __attribute__((transparent_union)) { int *i; long *l; } either;
typedef int __attribute__((may_alias)) alias_int;
extern aligned8 av;
extern int big __attribute__((aligned(32)));
extern int takes(either);
""",
     "struct P gp; struct Q gq; struct R gr;\n"
     "int f(int *q, float *g) { aligned8 z = 1; return sizeof(struct P) + sizeof(struct Q) + sizeof(struct R) + z +\n"
     "  __alignof__(aligned8) + __alignof__(big) + gp.b + av + takes(q) + *(alias_int *) g; }\n"),
    ("storage",
     """extern __thread int tls;
extern __thread int tls_ie __attribute__((tls_model("initial-exec")));
extern int in_section __attribute__((section(".mine")));
extern int routine_in_section(void) __attribute__((section(".text.mine")));
extern int shared __attribute__((common));
""",
     "int in_section = 3;\nint routine_in_section(void) { return in_section + tls + tls_ie + shared; }\n"),
    ("constants",
     """enum { HALF = (int) 2.5, SIX = (int) (1.5 * 4), WIDE = sizeof(1.0L), RE = (int) __real__ (2.0 + 3.0i) };
enum { TEXT = sizeof("x\\0y"), WTEXT = sizeof(L"ab\\0c"), CHAR = "abc"[1] };
extern int table[(int) 3.7];
extern int odd(void) __attribute__((deprecated("a\\0b")));
""",
     "int f(void) { return HALF + SIX + WIDE + RE + TEXT + WTEXT + CHAR + (int) sizeof table + odd(); }\n"),
    # A member reached through an anonymous union or struct: its field
    # records the field that holds it.
    ("anonymous-members",
     """struct sig { int kind; union { int code; struct { short lo, hi; }; void *where; }; };
extern struct sig last;
""",
     "int f(struct sig *s) { s->hi = 2; return s->code + s->lo + (last.where != 0) + (int) sizeof(struct sig); }\n"),
    # Assembler names: the routine and the variable are used under them, and
    # an alias of the unit names one (the name is found in the unit's table
    # of external names).
    ("assembler-names",
     """extern int open64(const char *, int) __asm__("" "open");
extern int counter_v __asm__("real_counter");
static int target_f(void) __asm__("hidden_name");
static int target_f(void) { return 3; }
""",
     "static int other(void) __attribute__((alias(\"hidden_name\")));\n"
     "int use(void) { return open64(\"x\", 0) + counter_v + other(); }\n"),
    # Aliases and weak references: their requests, resolved at the end of
    # the unit, are saved with the entities (a target defined after the
    # stop, one in the prefix, a variable's, a weak reference's).
    ("alias", "extern int target(void);\nextern int other(void) __attribute__((alias(\"target\")));\n",
     "int target(void) { return 2; }\nint f(void) { return other(); }\n"),
    ("aliases",
     """int target_f(void) { return 4; }
extern int other(void) __attribute__((alias("target_f")));
int target_v = 3;
extern int alias_v __attribute__((alias("target_v")));
extern int wr(void) __attribute__((weakref("real_wr")));
extern int late(void) __attribute__((weak, alias("target_f")));
""",
     "int use(void) { return other() + alias_v + (wr ? wr() : 0) + late(); }\n"),
]
# A mode attribute gives the entity another type: a typedef's record goes
# with the attribute layer the handler replaced, a variable's, a field's
# and a routine's stay on the entity.
CASES.insert(-2, ("mode",
     """typedef int di __attribute__((mode(DI)));
typedef unsigned int uqi __attribute__((__mode__(__QI__)));
typedef int register_t __attribute__((__mode__(__word__)));
extern int wide_v __attribute__((mode(DI)));
struct packed_modes { int h __attribute__((mode(HI))); unsigned q __attribute__((mode(QI))); };
extern int narrow_v __attribute__((mode(HI)));
typedef float sf __attribute__((mode(SF)));
""",
     "di big = 1; uqi small = 255; register_t word = 4; struct packed_modes pm;\n"
     "int f(void) { small += 2; return sizeof(di) + sizeof(uqi) + sizeof(register_t) + sizeof(struct packed_modes) +\n"
     "  (int) (big << 40 >> 40) + small + word + (int) (wide_v >> 3) + narrow_v + (int) sizeof(sf) + pm.h + pm.q; }\n"))
# Entities made before the prefix that it completes in place: the struct
# the stdio builtins name (the C library's _IO_FILE) defined, builtins
# declared again with attributes; a member reached through the struct and
# a call after the stop.
CASES.insert(-2, ("predeclared-completed",
     """struct _IO_FILE { int _flags; char *_p; struct _IO_FILE *_chain; };
typedef struct _IO_FILE FILE;
extern FILE *stdout;
extern int fprintf(FILE *, const char *, ...) __attribute__((__format__(__printf__, 2, 3)));
extern double __fabs(double) __attribute__((__const__, __nothrow__));
extern void *memcpy(void *, const void *, unsigned long) __attribute__((__nothrow__, __nonnull__(1, 2)));
""",
     "int f(char *d) { memcpy(d, \"ab\", 2); return stdout->_flags + (int) sizeof(struct _IO_FILE) + (stdout->_chain != 0) +\n"
     "  (int) __fabs(-1.5) + fprintf(stdout, \"%d\", 1) + fprintf(stdout, \"%s\", 2); }\n"))
# Attribute arguments at line numbers above 2^15: a word holding the
# argument's kind and line is no pointer.
CASES.insert(-2, ("late-lines",
     "\n" * 26000 + "extern int say(const char *, ...) __attribute__((__format__(__printf__, 1, 2)));\n",
     "int f(void) { return say(\"%d\", 1); }\n"))
# Attributes of names the table does not know are dropped after their
# warning (left out with -w): nothing of them stays.
CASES.insert(-2, ("unknown-attributes",
     "extern int f(void) __attribute__((__visibility__(\"hidden\"), __leaf__, __nothrow__));\n"
     "extern int g __attribute__((visibility(\"default\")));\n",
     "int use(void) { return f() + g; }\n", ["-w"]))
# File-scope asm statements, before one of the unit's own after the stop.
CASES.insert(-2, ("file-scope-asm",
     '__asm__(".globl marker\\nmarker: .long 7");\nextern int marker;\n__asm__("# second\\n\\t.text");\n',
     '__asm__("# after the stop");\nint use(void) { return marker; }\n'))
# A format attribute of an unknown archetype is ignored after its warning
# (left out with -w): its record stays, of kind 0.
CASES.insert(-2, ("ignored-attribute",
     "extern int money(char *, unsigned long, const char *, ...) __attribute__((__format__(__strfmon__, 3, 4)));\n",
     "int f(char *b) { return money(b, 4, \"%n\", 2.0); }\n", ["-w"]))

CASES += [
    # Variable-length array parameters: the bound expressions of the
    # written types ("a[n]", an inner bound, "[*]", qualifiers and an
    # expression in the brackets), which no list of dimensions holds.
    ("vla-parameters",
     """extern int sum(int n, int a[n]);
extern int rows(int r, int c, int m[r][c]);
extern int stars(int n, int a[*]);
extern int qual(int n, int a[const restrict n + 1]);
""",
     "int use(int *p, int (*m)[4]) { return sum(3, p) + rows(2, 4, m) + stars(1, p) + qual(1, p); }\n"
     "int rows(int r, int c, int m[r][c]) { return m[r - 1][c - 1] + (int) sizeof(*m); }\n"),
    # vector_size: typedefs of vector types (the record goes with the layer
    # its handler replaced), a variable's and a field's, used in arithmetic.
    ("vector-size",
     """typedef int v4 __attribute__((vector_size(16)));
typedef float f4 __attribute__((__vector_size__(16)));
extern v4 scale(v4);
struct packet { v4 lanes; int tag; short h __attribute__((vector_size(16))); };
extern int global_v __attribute__((vector_size(16)));
""",
     "v4 use(void) { v4 a = {1, 2, 3, 4}; f4 f = {1.5f}; struct packet k = { a, 2 };\n"
     "  a = scale(a + k.lanes + global_v); a[0] += (int) f[0] + (int) sizeof(struct packet) + k.h[1]; return a; }\n"),
    # ifunc: its request (the resolver, a routine of the prefix) is saved
    # with the aliases'.
    ("ifunc",
     """int impl(void);
static void *resolve_impl(void) { return impl; }
int chosen(void) __attribute__((ifunc("resolve_impl")));
""",
     "int impl(void) { return 3; }\nint use(void) { return chosen(); }\n"),
    # Still compiled from source: attributes whose effect lies beyond the IL
    # entries (the lists of routines run at start and exit).
    ("constructor", "static void init(void) __attribute__((constructor));\nstatic void init(void) {}\n",
     "int f(void) { return 0; }\n"),
]

# Routine definitions: bodies called, inlined at -O2, and unused (a unit
# that uses the header file gives no code for them, as from source).
DEFINITIONS = [
    ("called-inlined-unused",
     """static inline int square(int x) { int y = x * x; if (y > 10) return y; return -y; }
static inline int unused_inline(int x) { return x - 1; }
static int unused_static(int x) { return x + 2; }
int plain(int a) { return square(a) + 1; }
""",
     "int main(void) { return square(3) + plain(2); }\n"),
    ("nothing-used",
     "static inline int square(int x) { return x * x; }\nstatic int helper(int x) { return x + 2; }\n",
     "int main(void) { return 0; }\n"),
    ("control-flow",
     """static inline int classify(int c) {
  switch (c) { case 0: return 10; case 1: case 2: return 20; default: break; }
  for (int i = 0; i < c; ++i) { if (i == 5) goto out; c -= i; }
  while (c > 100) c /= 2;
  do { c++; } while (c < 3);
out:
  return c;
}
""",
     "int use(int a) { return classify(a) + classify(a + 1); }\n"),
    ("statics-strings-local-types",
     """static inline const char *name(int i) {
  static const char *const names[] = { "zero", "one", "two" };
  return i >= 0 && i < 3 ? names[i] : "many";
}
int counter(void) { static int n = 5; return n++; }
static inline int area(int w, int h) { struct box { int w, h; } b = { w, h }; enum { SCALE = 2 }; return b.w * b.h * SCALE; }
""",
     "int use(int a) { return name(a)[0] + counter() + area(a, 3); }\n"),
    ("inline-asm",
     """static inline unsigned rotate(unsigned x) { unsigned r; __asm__("rlwinm %0,%1,8,0,31" : "=r"(r) : "r"(x)); return r; }
static inline void barrier(void) { __asm__ __volatile__("sync" ::: "memory"); }
""",
     "unsigned use(unsigned a) { barrier(); return rotate(a); }\n"),
    ("calls-between",
     """static int even(int);
static inline int odd(int n) { return n == 0 ? 0 : even(n - 1); }
static int even(int n) { return n == 0 ? 1 : odd(n - 1); }
extern int ext(int);
static inline int twice(int n) { return ext(n) + ext(n + 1); }
extern inline __attribute__((gnu_inline)) int gnu(int x) { return x + 7; }
inline int c99(int x) { return x + 8; }
""",
     "int gnu(int x);\nint use(int a) { return even(a) + twice(a) + gnu(a) + c99(a); }\n"),
    ("varargs-and-messages",
     """static inline int sum(int n, ...) {
  __builtin_va_list ap; int s = 0; __builtin_va_start(ap, n);
  while (n--) s += __builtin_va_arg(ap, int);
  __builtin_va_end(ap); return s;
}
static inline __attribute__((deprecated)) int old(void) { return 1; }
""",
     "int use(void) { return sum(3, 1, 2, 3) + old(); }\n"),
    # Variable definitions with and without initialisers.
    ("initialised-tables",
     """static const int table[] = { 1, 2, 3, 5, 8 };
static const char *const names[] = { "a", "bc", 0 };
static const struct { int k; const char *v; } pairs[] = { { 1, "one" }, { 2, "two" } };
static const double weights[3] = { 0.5, 1.5 };
static int (*const pick[])(int) = { 0, 0 };
""",
     "int use(int i) { return table[i] + names[i][0] + pairs[i].k + (int) weights[i] + (pick[i] != 0); }\n"),
    ("unused-tables", "static const int table[] = { 1, 2, 3 };\nstatic int counter = 7;\n",
     "int use(void) { return 0; }\n"),
    ("variable-definitions",
     """int global = 3;
int tentative;
static int local_state;
int *where = &global;
char buffer[16] = "abc";
struct point { int x, y; } origin = { 1, 2 };
int zeros[100] = { 1 };
int later;
static int identity(int x) { return x; }
static int (*const op)(int) = identity;
""",
     "int later = 5;\n"
     "int use(void) { local_state++; return global + tentative + *where + buffer[1] + origin.y + zeros[0] + local_state + later + op(1); }\n"),
    # Designated initialisers: array indexes and ranges, fields, a union's
    # member, nested designators (designators have no type; one names a
    # field or an index).
    ("designated-initialisers",
     """int zeros[100] = { [50] = 1, [3 ... 5] = 7 };
struct p { int x, y; char name[8]; } pt = { .y = 2, .name = "ab" };
union u { int i; float f; } uf = { .f = 1.5f };
static const struct p table[] = { [2] = { .x = 1 }, [0].y = 3, [1] = { 4, 5, "cd" } };
struct outer { struct p in; int tail[3]; } nest = { .in.name[1] = 'z', .tail[2] = 9 };
""",
     "int use(int a) { return zeros[a] + pt.y + (int) uf.f + table[a].x + table[0].y + nest.in.name[1] +\n"
     "  nest.tail[2] + pt.name[a]; }\n"),
    # Still compiled from source: declared static, then defined.
    # Variable-length array parameters of definitions: their bounds are
    # evaluated on entry.
    ("vla-parameter-definitions",
     """static inline int total(int n, int a[n]) { int s = 0; for (int i = 0; i < n; ++i) s += a[i]; return s; }
static inline int grid(int r, int c, int m[r][c]) { return m[r - 1][c - 1] + (int) sizeof(*m); }
static int bump(int n, int a[n++]) { return n; }
""",
     "int use(int *p, int (*m)[4]) { return total(2, p) + grid(2, 4, m) + bump(1, p); }\n"),
    # Local variable-length arrays (their dimension entries): of two
    # dimensions, a typedef of one, sizeof of each, in a loop's block.
    ("local-vla",
     "static inline int local(int n) { int tmp[n]; tmp[n - 1] = n; return tmp[n - 1] + (int) sizeof tmp; }\n"
     "static int grid2(int r, int c) { typedef short row[c]; row rows[r]; double m[r][c + 1]; int t = 0;\n"
     "  for (int i = 0; i < r; ++i) { char line[i + 1]; line[i] = (char) i; rows[i][0] = (short) i; m[i][c] = i; t += line[i] + (int) sizeof line; }\n"
     "  return t + (int) sizeof rows + (int) sizeof m + rows[r - 1][0] + (int) m[r - 1][c]; }\n",
     "int use(int k) { int after[k + 1]; after[k] = grid2(k, 3); return local(3) + after[k] + (int) sizeof after; }\n"),
    ("declared-then-defined",
     "static inline double half(double x) __attribute__((always_inline));\n"
     "static inline double half(double x) { return x * 0.5; }\n",
     "int use(int a) { return (int) half(a); }\n"),
    # Block-scope extern declarations (a variable and a routine, one in a
    # nested block, one name declared in two routines) defined after the
    # stop, and one declared in the unit's routine too.
    ("block-scope-externs",
     "int outer(void) { extern int x; extern int g(int); { extern int y; return g(x) + y; } }\n"
     "static inline int again(void) { extern int x; return x + 1; }\n",
     "int x = 3;\nint y = 4;\nint g(int a) { return a * 2; }\nint main(void) { extern int y; return outer() + again() + y; }\n"),
]

# C++ prefixes (the set "c++"): the C kinds in extern "C" and "C++" blocks,
# bool, wchar_t, char16_t and char32_t, C++'s predeclared entities (a
# builtin declared again), references, default arguments, inline and
# constexpr routines, throw() lists and noexcept conditions, scoped
# enumerations, overload sets (of C and C++ routines). After the stop
# the unit overloads a restored routine, names restored entities by
# qualified names and from a namespace of its own.
CXX_CASES = [
    ("extern-c-blocks",
     """extern "C" {
typedef unsigned long size_type;
typedef int (*compare_t)(const void *, const void *);
enum colour { RED, GREEN = 4 };
extern int counter;
int c_routine(int);
void sort_all(void *, size_type, size_type, compare_t);
}
extern "C++" int cpp_routine(int);
extern "C" void *memcpy(void *, const void *, unsigned long);
extern "C" int last_one(int);
""",
     "int use(int a) { colour c = GREEN; char b[2]; memcpy(b, \"a\", 1);\n"
     "  return c_routine(a) + cpp_routine(a) + counter + c + (int) sizeof(size_type) + b[0] + ::last_one(a); }\n"),
    ("character-types",
     """extern bool flag(wchar_t);
extern bool on;
typedef wchar_t wide;
char16_t narrow16(char32_t);
extern const char32_t table32[4];
""",
     "int use(void) { wide w = L'x'; return flag(w) + on + (int) sizeof(wide) + narrow16(U'y') + (int) table32[1]; }\n"),
    ("routines",
     """int f(int a, int b = 3 + 4);
int& ref(int&);
const int limit = 10;
constexpr int squared(int x) { return x * x; }
static inline bool is_even(int x) { return x % 2 == 0; }
inline int twice(int x) { return 2 * x; }
static_assert(squared(2) == 4, "squared");
auto trailing(int x) -> int;
using number = long;
[[noreturn]] void die();
""",
     "int f(double);\n"
     "namespace inner { int f(int); int call(int a) { return f(a) + ::f(a); } }\n"
     "int use(int a) { int arr[squared(3)]; arr[0] = limit; if (!a) die();\n"
     "  return f(a) + f(1.0) + f(a, 1) + ref(a) + is_even(a) + twice(a) + arr[0] + (int) sizeof arr + trailing(a) + inner::call(a) + (int) sizeof(number); }\n"),
    ("throw-lists",
     """int f(int) throw();
int g() noexcept;
void h() throw(int, char *);
int k() noexcept(false);
""",
     "int use(int a) { try { return f(a) + g() + k() + noexcept(f(1)) + noexcept(k()); } catch (int) { return 1; } }\n"
     "void h() throw(int, char *) { throw 1; }\n"),
    ("scoped-enums",
     """enum class colour : short { red, green = 4, blue = green + 1 };
enum class plain { a, b };
enum struct later : unsigned;
namespace n { enum class inner : char { x = 2, red = 7 }; }
int red(int);
""",
     "enum struct later : unsigned { one = 1 };\n"
     "int use(int v) { colour c = colour::blue; plain p = plain::b; return (int) c + (int) p + (int) n::inner::red +\n"
     "  (int) colour::red + red(v) + (int) later::one + (int) sizeof(colour) + (c == colour::green); }\n"),
    ("overloads",
     """int f(int);
int f(double);
extern "C" int g(int);
int g(double);
inline int f(char c) { return c; }
int f(const char *, int = 2);
""",
     "int f(long);\n"
     "int use(int a) { return f(a) + f(1.0) + f(2L) + f('c') + f(\"s\") + g(a) + g(2.0) + ::f(a); }\n"),
    ("class", "struct S { int a; char b; };\n", "int use(S s) { return s.a; }\n"),
    # Placement forms of operator new and delete beside the predeclared
    # ones (each set stands where the predeclared routine was), used in
    # the prefix and after the stop, a form declared before the stop and
    # defined after it, another form added after it.
    ("placement-new",
     """inline void* operator new(__SIZE_TYPE__, void* p) noexcept { return p; }
void* operator new(__SIZE_TYPE__ n, int extra, void* p) noexcept;
inline void operator delete(void*, void*) noexcept { }
struct P { int v; P(int a) : v(a) {} };
inline int placed(void* b) { P* p = new (b) P(4); return p->v; }
""",
     "void* operator new(__SIZE_TYPE__ n, int extra, void* p) noexcept { return static_cast<char*>(p) + n + extra; }\n"
     "void* operator new(__SIZE_TYPE__ n, const char*);\n"
     "int use() { static int b[8]; int* q = new (b) int(2); P* p = new (1, b) P(3);\n"
     "  return placed(b) + *q + p->v + (new (\"s\") P(1))->v + *new int(5); }\n"),
    # Still compiled from source, each with its reason.
    ("using-directive", "using namespace std;\nint f(int);\n", "int use(int a) { return f(a); }\n"),
    ("namespace-using-declaration", "int g(int);\nnamespace lib { using ::g; }\n", "int use(int a) { return lib::g(a); }\n"),
    ("template", "template <class T> T id(T t) { return t; }\n", "int use(int a) { return id(a); }\n"),
    ("operator-function", "enum flags { F1 = 1, F2 = 2 };\ninline flags operator|(flags a, flags b) { return flags(int(a) | int(b)); }\n",
     "int use(void) { return F1 | F2; }\n"),
    # Block-scope extern declarations of a variable and a routine defined
    # after the stop.
    ("block-scope-externs",
     "int outer() { extern int x; extern int g(int); { extern int y; return g(x) + y; } }\n"
     "inline int again() { extern int x; return x + 1; }\n",
     "int x = 3;\nint y = 4;\nint g(int a) { return a * 2; }\nint use() { extern int y; return outer() + again() + y; }\n"),
]
# C++ prefixes of namespaces (the set "namespaces"): nested, reopened (the
# prefix's last declaration a namespace's closing brace), inline, unnamed,
# holding the saved kinds, names declared at file scope and in a namespace
# alike, overload sets, aliases, using-directives and using-declarations at
# file scope and in namespaces. After the stop
# the unit names them by qualified names, reopens the namespaces and
# defines and looks up names in them unqualified, through aliases too.
# Names added to std and namespaces holding what is not saved are still
# compiled from source, each with its reason.
NAMESPACE_CASES = [
    ("named",
     """namespace lib {
typedef long length;
enum mode { READ = 1, WRITE = 2 };
extern int counter;
int open(const char *, int);
constexpr int twice(int x) { return 2 * x; }
inline int next(int x) { return x + 1; }
static inline bool odd(int x) { return x % 2 != 0; }
const int limit = 10;
int defined_here(int a) { return a * limit; }
using size = unsigned;
}
""",
     "int use(int a) { lib::length n = lib::WRITE; lib::mode m = lib::READ;\n"
     "  return lib::open(\"f\", m) + lib::counter + lib::twice(a) + lib::next(a) + lib::odd(a) + (int) n +\n"
     "    lib::defined_here(a) + (int) sizeof(lib::size); }\n"
     "namespace lib { int counter = 4; int later(int a) { return open(\"g\", a) + next(a) + limit; } }\n"
     "int use2(int a) { return lib::later(a); }\n"),
    ("nested",
     """namespace outer {
int f(int);
namespace middle {
int f(int);
namespace inner { int f(int); extern int deep; }
int g(int a) { return f(a) + inner::f(a) + outer::f(a); }
}
}
""",
     "namespace outer { namespace middle { namespace inner { int deep = 7; int h(int a) { return f(a) + middle::f(a) + g(a); } } } }\n"
     "int use(int a) { return outer::f(a) + outer::middle::f(a) + outer::middle::inner::f(a) + outer::middle::inner::deep +\n"
     "  outer::middle::inner::h(a); }\n"),
    ("reopened",
     """namespace lib { int first(int); }
int between(int);
namespace other { int first(int); }
namespace lib { int second(int a) { return first(a) + ::between(a); } }
""",
     "namespace lib { int first(int a) { return a + 1; } int third(int a) { return first(a) + second(a); } }\n"
     "int use(int a) { return lib::first(a) + lib::second(a) + lib::third(a) + other::first(a) + between(a); }\n"),
    ("same-names",
     """int f(int);
extern int value;
namespace a { int f(int); extern int value; namespace b { int f(int); } }
namespace b { int f(int); }
""",
     "namespace a { int value = 1; int g(int x) { return f(x) + ::f(x) + b::f(x) + ::b::f(x) + value + ::value; } }\n"
     "int use(int x) { return f(x) + a::f(x) + a::b::f(x) + b::f(x) + a::g(x) + value + a::value; }\n"),
    ("linkage-in-namespace",
     """namespace lib {
extern "C" int c_entry(int);
extern "C" { typedef int (*hook)(int); int c_other(int); }
int cpp_entry(int);
}
""",
     "extern \"C\" int c_entry(int);\n"
     "int use(int a) { lib::hook h = lib::c_entry; return h(a) + c_entry(a) + lib::c_other(a) + lib::cpp_entry(a); }\n"),
    ("definitions",
     """namespace lib {
int counter = 3;
static int hidden = 4;
const int table[3] = { 1, 2, 3 };
static int bump() { return ++hidden; }
}
""",
     "int use(int a) { return lib::counter + lib::table[a & 1] + lib::bump(); }\n"),
    ("inline-namespaces",
     """namespace lib { inline namespace v2 { int f(int); extern int version; } namespace v1 { int f(int); } }
inline namespace top { int g(int); }
""",
     "namespace lib { namespace v2 { int version = 2; } int h(int a) { return f(a) + v1::f(a) + version; } }\n"
     "int use(int a) { return lib::f(a) + lib::v2::f(a) + lib::v1::f(a) + lib::version + g(a) + top::g(a) + lib::h(a); }\n"),
    ("unnamed-namespaces",
     """namespace { int hidden = 3; int helper(int a) { return a + hidden; } }
namespace lib { namespace { int inner_hidden(int a) { return a * 2; } } int use_inner(int a) { return inner_hidden(a); } }
""",
     "namespace { int more(int a) { return helper(a) + hidden; } }\n"
     "int use(int a) { return helper(a) + more(a) + lib::use_inner(a) + lib::inner_hidden(a); }\n"),
    ("using-directives",
     """namespace a { int f(int); extern int va; }
namespace b { using namespace a; int g(int); }
using namespace b;
namespace c { int k(int); }
""",
     "using namespace c;\n"
     "int use(int x) { return f(x) + va + g(x) + b::f(x) + k(x); }\n"
     "namespace b { int g(int x) { return f(x) + va; } }\n"),
    ("aliases",
     """namespace library { int f(int); namespace detail { int g(int); } }
namespace lib = library;
namespace ld = lib::detail;
namespace other { namespace d = ::library::detail; int h(int); }
namespace lib = library;
namespace s = std;
""",
     "namespace more = ld;\nnamespace library { int k(int a) { return f(a) + ld::g(a) + other::d::g(a); } }\n"
     "int use(int a) { return lib::f(a) + ld::g(a) + other::d::g(a) + more::g(a) + other::h(a) + library::k(a); }\n"),
    ("overloads-in-namespaces",
     """namespace lib { int f(int); int f(double); namespace in { int f(long); int f(char); } }
namespace lib { int f(const char *); }
int f(int);
""",
     "namespace lib { int f(short s) { return f((int) s) + in::f('c') + ::f(s); } }\n"
     "int use(int a) { return lib::f(a) + lib::f(1.0) + lib::f(\"s\") + lib::in::f(2L) + lib::f((short) a) + f(a); }\n"),
    ("using-declarations",
     """namespace lib { int f(int); typedef long length; enum mode { READ = 1 }; extern int counter; const int limit = 4; }
int g(int);
namespace other { using lib::f; using lib::length; using lib::READ; using lib::counter; using ::g; using lib::limit; }
using lib::f;
using other::length;
""",
     "namespace other { int h(int a) { return f(a) + g(a) + counter + limit; } }\n"
     "int use(int a) { length m = 2; other::length n = other::READ; return f(a) + other::f(a) + other::counter +\n"
     "  other::g(a) + (int) n + (int) m + other::h(a) + other::limit; }\n"),
    ("using-declarations-of-overloads",
     """namespace a { int f(int); int f(double); int g(int); }
namespace b { using a::f; }
namespace c { int g(double); using a::g; }
using a::f;
""",
     "namespace c { int h(int x) { return g(x) + g(1.0); } }\n"
     "int use(int x) { return b::f(x) + b::f(1.0) + f(x) + c::g(x) + c::g(2.0) + c::h(x); }\n"),
    # Using-declarations of templates and classes: a function template (of
    # std too, as "using std::declval;"), a class template, a struct and
    # a union, used in the prefix and after the stop.
    ("using-declaration-of-a-template",
     "namespace a { template <class T> T id(T t) { return t; } }\nnamespace b { using a::id; }\n"
     "namespace std { template <class T> T&& declval(); }\nusing std::declval;\n"
     "namespace lib { template <class T> struct box { T v; T get() const { return v; } }; struct plain { int p; };\n"
     "  union u { int i; float f; }; template <class T> T twice(T a) { return a + a; } }\n"
     "using lib::box; using lib::plain; using lib::u; using lib::twice;\n"
     "inline int in_prefix() { box<int> b = {2}; plain p = {1}; return b.get() + p.p + twice(3) + b::id(4); }\n",
     "int use(int x) { box<char> c = {1}; plain p = {2}; u y; y.i = 3;\n"
     "  return b::id(x) + c.get() + p.p + y.i + (int) twice(2L) + in_prefix() + (int) sizeof(declval<plain>()); }\n"),
    # Using-declarations of overload sets of function templates (std's
    # swap in the library's helper namespaces): a set of templates alone,
    # beside a routine of the namespace declared before and after, a
    # routine and a template together, a set at file scope; called in the
    # prefix and after the stop, a routine added to a set after the stop,
    # each call resolving to the member it resolves to from source.
    ("using-declarations-of-template-sets",
     """namespace lib {
template <class T> int pick(T) { return 1; }
template <class T> int pick(T*, int) { return 2; }
int mix(double) { return 3; }
template <class T> int mix(T) { return 4; }
template <class T> void swap(T& a, T& b) { T t = a; a = b; b = t; }
template <class T, unsigned N> void swap(T (&a)[N], T (&b)[N]) { for (unsigned i = 0; i < N; ++i) swap(a[i], b[i]); }
}
namespace app {
int pick(long) { return 5; }
using lib::pick;
using lib::mix;
namespace details { using lib::swap; }
inline int in_prefix() { int x = 0; return pick(&x, 1) + pick(2L) + mix(1.0); }
int mix(const char*);
}
using lib::swap;
""",
     "namespace app { int pick(short) { return 6; } int mix(const char*) { return 7; } }\n"
     "int use(int a) { int x[2] = {a, 2}, y[2] = {3, 4}; long l = a, m = 5; swap(x, y); swap(l, m); app::details::swap(l, m);\n"
     "  return app::pick(1L) + app::pick(a) + app::pick(&a, 1) + app::pick((short) a) + app::mix(a) + app::mix(1.0) +\n"
     "    app::mix(\"s\") + app::in_prefix() + x[0] + (int) l; }\n"),
    # The blocks of routines the prefix defines declaring using-directives,
    # namespace aliases and using-declarations of a variable, a routine and
    # a type (of std's and of the prefix's), and templates' (a function
    # template's, a class template's member's, instantiated in the prefix
    # and after the stop): the debug information imports them as from
    # source.
    ("block-imports",
     """namespace std { int counter; }
namespace lib { int v; int g(int a) { return a; } struct box { int b; }; namespace inner { int w; } }
template <class T> T twice(T a) { using lib::v; using namespace lib::inner; namespace i = lib::inner; return a + a + v + w + i::w; }
template <class T> struct holder { T m() { using lib::g; return g(1); } };
inline int in_prefix() { return twice(1) + holder<int>().m(); }
inline int f(int a) {
  using lib::v; using lib::g; using lib::box; using namespace lib::inner; namespace li = lib::inner; using std::counter;
  box b = {a};
  { using namespace std; return g(v) + b.b + w + li::w + counter; }
}
""",
     "int use(int a) { using lib::g; return f(a) + g(a) + in_prefix() + (int) twice(2L) + holder<char>().m(); }\n"),
    ("directives-for-std", "using namespace std;\nnamespace lib { using namespace std; int f(int); }\n",
     "int use(int a) { return lib::f(a); }\n"),
    # Names added to std and __cxxabiv1, made before the prefix: of each
    # kind saved, a nested namespace, overloads, a class with virtual
    # functions as std::bad_alloc is, std::nothrow_t and its object named
    # by a placement new; std closed last or not; after the stop std
    # reopened, a name declared again, defined and found unqualified in it.
    ("std-reopened", "namespace std { int mine(int); }\n", "int use(int a) { return std::mine(a); }\n"),
    ("std-added-kinds",
     """namespace std {
typedef unsigned long size_type;
enum colour { red, green = 4 };
enum class shade : short { dark, light = 3 };
extern int counter;
int twice(int);
int twice(double);
inline int thrice(int x) { return 3 * x + counter; }
struct point { int x, y; int sum() const { return x + y; } };
namespace inner { inline int deep(int v) { return v + green; } }
}
namespace __cxxabiv1 { int abi_helper(int); }
int after_std(int);
""",
     "namespace std { int counter = 2; int twice(int x) { return 2 * x; } int again(int x) { return twice(x) + thrice(x); } }\n"
     "int use(int a) { std::point p = {a, 2}; return std::twice(a) + std::twice(1.0) + std::again(a) + std::inner::deep(a) +\n"
     "  (int) sizeof(std::size_type) + (int) std::shade::light + p.sum() + __cxxabiv1::abi_helper(a) + after_std(a); }\n"),
    ("std-closed-last",
     "int before(int);\nnamespace std { int last(int); namespace deeper { int f(int); } }\n",
     "namespace std { int last(int x) { return x + deeper::f(x); } }\nint use(int a) { return std::last(a) + before(a); }\n"),
    ("std-classes",
     """namespace std {
class exception { public: exception() throw() {} virtual ~exception() throw(); virtual const char* what() const throw(); };
class bad_alloc : public exception { public: bad_alloc() throw() {} virtual ~bad_alloc() throw(); virtual const char* what() const throw(); };
struct nothrow_t { };
extern const nothrow_t nothrow;
}
""",
     "const char* std::bad_alloc::what() const throw() { return \"bad_alloc\"; }\n"
     "int take(const std::nothrow_t&);\n"
     "int use() { std::bad_alloc b; std::exception& e = b; return e.what()[0] + take(std::nothrow); }\n"),
    ("std-using-declarations",
     "typedef __SIZE_TYPE__ size_t;\nint puts(const char*);\nnamespace std { using ::size_t; using ::puts; size_t length(const char*); }\n",
     "int use(const char* s) { std::size_t n = std::length(s); return std::puts(s) + (int) n; }\n"),
    # Still compiled from source, each with its reason.
    # Inline namespaces and using-directives added to std and __cxxabiv1:
    # after the stop qualified lookup, unqualified lookup in std reopened
    # (and its inline member reopened), argument-dependent lookup through
    # the inline member and std closed last find the names they find from
    # source; a name added to std after the stop beside the inline one's.
    ("std-inline-namespace", "namespace std { inline namespace v1 { int f(int); } }\n", "int use(int a) { return std::f(a); }\n"),
    ("std-library-inline-namespaces",
     """namespace std { typedef __SIZE_TYPE__ size_t; }
namespace std { inline namespace __cxx11 { } }
namespace std { inline namespace __cxx11 { struct str { int n; }; int length(const str& s) { return s.n; } } }
namespace std { inline namespace __cxx11 { inline namespace deeper { int deep(int a) { return a * 3; } } } }
namespace __cxxabiv1 { inline namespace v { int abi(int a) { return a + 1; } } }
""",
     "namespace std { int abi_use(int); int twice(int a) { return deep(a) + abi_use(a); } }\n"
     "namespace std { inline namespace __cxx11 { int more(const str& s) { return length(s) + deep(1); } } }\n"
     "int std::abi_use(int a) { return __cxxabiv1::abi(a) + __cxxabiv1::v::abi(a); }\n"
     "int use(int a) { std::str s = {a}; return length(s) + std::length(s) + std::__cxx11::length(s) + std::deep(a) +\n"
     "  std::__cxx11::deeper::deep(a) + std::more(s) + (int)sizeof(std::size_t) + __cxxabiv1::abi(a); }\n"),
    ("std-using-directives",
     """namespace std { namespace __debug { int dbg(int a) { return a - 1; } } using namespace __debug; }
namespace std { namespace __parallel { struct par { int p; }; int run(par x) { return x.p; } } }
namespace std { using namespace __parallel; int own(int a) { return dbg(a) + a; } }
""",
     "namespace std { int later(int a) { par x = {a}; return dbg(a) + run(x); } }\n"
     "int use(int a) { std::par x = {a}; return std::dbg(a) + std::run(x) + run(x) + std::own(a) + std::later(a); }\n"),
    ("std-inline-closed-last", "namespace std { int first(int); inline namespace v2 { int f(int a) { return a + 2; } } }\n",
     "int use(int a) { return std::f(a) + std::v2::f(a); }\nnamespace std { int first(int a) { return f(a); } }\n"),
    ("reopened-inline-namespaces",
     """namespace lib { int base(int a) { return a; } }
namespace lib { inline namespace v2 { int f(int a) { return base(a) + 2; } } namespace v1 { int f(int a) { return a; } } }
namespace lib { inline namespace v2 { int g(int a) { return f(a) * 2; } } using namespace v1; }
""",
     "namespace lib { int h(int a) { return g(a) + v1::f(a) + v2::f(a); } }\n"
     "int use(int a) { return lib::g(a) + lib::v2::g(a) + lib::h(a) + lib::base(a); }\n"),
    ("std-template", "namespace std { template <class T> T id(T t) { return t; } }\n", "int use(int a) { return std::id(a); }\n"),
    # Class and function templates added to std, in its inline namespace
    # and in a namespace made inside it, as the C++ library's headers add
    # them: defaults, members and a static member defined outside the
    # class (some outside std), a partial specialization, overloaded
    # templates, std reopened after the stop with an explicit
    # specialization and a template of its own; their instances made
    # after the stop only, found by qualified and unqualified lookup and
    # by argument types.
    ("std-templates",
     """namespace std { typedef __SIZE_TYPE__ size_t;
  template <class T1, class T2> struct pair { T1 first; T2 second; pair() : first(), second() { }
    pair(const T1& a, const T2& b) : first(a), second(b) { } void swap(pair& o); };
  template <class T1, class T2> inline pair<T1, T2> make_pair(T1 a, T2 b) { return pair<T1, T2>(a, b); }
  template <class T> inline void swap(T& a, T& b) { T t = a; a = b; b = t; }
  template <class T, size_t N> inline void swap(T (&a)[N], T (&b)[N]) { for (size_t i = 0; i < N; ++i) swap(a[i], b[i]); }
  template <class T> struct less { bool operator()(const T& a, const T& b) const { return a < b; } };
  template <class T> struct less<T*> { bool operator()(T* a, T* b) const { return a < b; } };
  template <class T> struct hash;
  template <class T, class Less = less<T> > const T& max_of(const T& a, const T& b) { return Less()(a, b) ? b : a; }
  namespace __detail { template <class T> struct node { T value; node* next; static int made; T get() const; }; }
  inline namespace __cxx11 { template <class C> struct basic_text { C data[4]; size_t size() const; }; }
}
template <class T1, class T2> void std::pair<T1, T2>::swap(pair& o) { std::swap(first, o.first); std::swap(second, o.second); }
namespace std { template <class T> int __detail::node<T>::made = 2;
  template <class C> size_t basic_text<C>::size() const { size_t n = 0; while (data[n]) ++n; return n; } }
template <class T> T std::__detail::node<T>::get() const { return value + made; }
""",
     "namespace std { template <> struct hash<int> { size_t operator()(int v) const { return (size_t) v * 7; } };\n"
     "  template <class T> T twice(const T& a) { return a + a; } }\n"
     "int use(int a) { std::pair<int, char> p = std::make_pair(a, 'c'); std::pair<int, char> q(2, 'd'); p.swap(q);\n"
     "  int x[2] = {1, 2}, y[2] = {3, 4}; std::swap(x, y); swap(p, q); std::__detail::node<long> n = {5, 0};\n"
     "  std::basic_text<char> t = {{'a', 'b', 0, 0}}; std::__cxx11::basic_text<short> u = {{1, 0, 0, 0}};\n"
     "  return p.first + q.second + x[0] + y[1] + std::max_of(a, 3) + std::less<int*>()(x, y) + (int) std::hash<int>()(a) +\n"
     "    (int) n.get() + (int) t.size() + (int) u.size() + std::twice(a) + std::__detail::node<char>::made; }\n"),
    # Now saved: the set of operator new stands where the predeclared one
    # was.
    ("std-placement-new",
     "namespace std { struct nothrow_t { }; extern const nothrow_t nothrow; }\nvoid* operator new(__SIZE_TYPE__, const std::nothrow_t&) throw();\n",
     "int use() { int* p = new (std::nothrow) int(3); return *p; }\n"),
    # The predeclared run-time type-information classes defined by the
    # prefix (<typeinfo>'s std::type_info, a __cxxabiv1 class): typeid and
    # dynamic_cast after the stop use the restored ones (before, typeid
    # said <typeinfo> was not included).
    ("std-type-info",
     "namespace std { class type_info { public: virtual ~type_info(); const char* name() const { return n; }\n"
     "  bool operator==(const type_info& o) const { return n == o.n; } protected: const char* n; }; }\n"
     "struct B { virtual ~B() {} };\nstruct D : B { int d; };\n",
     "int use(B* p) { const std::type_info& t = typeid(*p); D* d = dynamic_cast<D*>(p);\n"
     "  return t.name()[0] + (t == typeid(D)) + (typeid(int) == typeid(long)) + (d != 0); }\n"),
    ("cxxabiv1-class",
     "namespace __cxxabiv1 { class __class_type_info { public: virtual ~__class_type_info(); int extra; }; }\n",
     "struct P { virtual int f() { return 1; } };\nstruct Q : P { int f() { return 2; } };\n"
     "int use(__cxxabiv1::__class_type_info* c, P* p) { Q* q = dynamic_cast<Q*>(p); return c->extra + (q != 0); }\n"),
]
CXX = ["-Xc=cp+bool+wchar_t+rtti+exceptions", "--c++11"]
# C++ prefixes of classes (the set "classes"): data members, member
# functions defined in the class and after the stop, constructors and
# destructors (user-declared and implicit), access, static data members,
# member typedefs and enumerations, nested classes, single, multiple and
# virtual bases, virtual functions, friends, overloaded members, member
# and namespace-scope operators, conversion functions and classes in
# namespaces; objects built in the prefix's
# routines (the implicit members they queue, the classes a constant
# evaluation constructed for the debug information).
# Anonymous unions at namespace scope (see anonymous-unions).
ANONYMOUS_UNIONS = (
    "static union { int word; unsigned char bytes[4]; };\n"
    "namespace cfg { static union { int mode; short halves[2]; }; }\n"
    "static union { union { short lo; char hi; }; int all; };\n"
    "namespace { static union { long big; char first; }; }\n"
    "inline int pre() { word = 0x01020304; cfg::mode = 7; all = 0; hi = 3; return bytes[0] + cfg::halves[1] + lo; }\n"
    "int g(int);\n")
CLASS_CASES = [
    ("members",
     """struct point {
  int x, y;
  int sum() const { return x + y; }
  int scaled(int k) const;
  static int count;
  typedef int coord;
  enum axis { ax, ay };
  struct inner { coord v; int get() const { return v; } };
private:
  int hidden;
protected:
  int guarded;
public:
  void set_hidden(int h) { hidden = h; }
  int get_hidden() const { return hidden; }
};
""",
     "int point::count = 3;\nint point::scaled(int k) const { return k * sum(); }\n"
     "int use(point p) { point::inner i{4}; p.set_hidden(2); return p.scaled(2) + p.get_hidden() + i.get() + point::ay + point::count; }\n"),
    ("special-members",
     """struct tracked {
  int id;
  tracked() : id(1) {}
  tracked(int i) : id(i) {}
  tracked(const tracked& o) : id(o.id + 10) {}
  ~tracked() { id = 0; }
  tracked& operator=(const tracked& o) { id = o.id + 100; return *this; }
};
struct holder { tracked t; int n; };
struct plain { int a; double d; };
""",
     "int use(int k) { tracked a(k), b(a); holder h, g = h; g = h; plain p{1, 2.0}, q = p; b = a; return a.id + b.id + g.t.id + (int) q.d; }\n"),
    ("bases-and-virtuals",
     """struct base { virtual ~base() {} virtual int f() const { return 1; } virtual int g() const = 0; int b; base() : b(2) {} };
struct left : virtual base { int l; int g() const override { return 5; } };
struct right : virtual base { int r; int f() const override { return 7; } };
struct joined : left, right { int f() const override { return 9 + b; } };
struct one { int o; }; struct two { int t; };
struct both : one, two { int sum() const { return o + t; } };
""",
     "int use() { joined j; base& r = j; both w; w.o = 1; w.t = 2; return r.f() + r.g() + w.sum() + j.b; }\n"),
    ("friends-and-overloads",
     """class account {
  friend int peek(const account&);
  friend class auditor;
  int balance;
public:
  explicit account(int b) : balance(b) {}
  int add(int v) { return balance += v; }
  int add(double v) { return balance += (int) v * 2; }
  static int fee() { return 3; }
  bool operator==(const account& o) const { return balance == o.balance; }
  int operator[](int i) const { return balance + i; }
};
class auditor { public: int look(const account& a) const { return a.balance; } };
""",
     "int peek(const account& a) { return a.balance; }\n"
     "int use() { account a(2), b(2); auditor u; return peek(a) + a.add(1) + a.add(1.0) + account::fee() + (a == b) + a[3] + u.look(b); }\n"),
    ("prefix-objects",
     """struct part { int q; part() : q(5) {} };
struct whole { int x; part p; int y; };
inline int make_whole() { whole w = whole(); return w.p.q + w.x; }
int made_in_prefix() { whole w; return w.p.q; }
""",
     "int use() { return make_whole() + made_in_prefix(); }\n"),
    ("classes-in-namespaces",
     """namespace geo {
struct vec { int x, y; int dot(const vec& o) const { return x * o.x + y * o.y; } };
namespace detail { struct cell { vec v; int tag; }; }
}
""",
     "int use() { geo::vec a{1, 2}, b{3, 4}; geo::detail::cell c{a, 1}; return a.dot(b) + c.v.y + c.tag; }\n"),
    ("operators",
     """namespace money { struct amount { long cents; amount(long c) : cents(c) {} };
inline amount operator+(amount a, amount b) { return amount(a.cents + b.cents); }
inline bool operator<(const amount& a, const amount& b) { return a.cents < b.cents; }
amount operator-(amount a, amount b);
}
struct vec { int x, y; vec& operator+=(const vec& o) { x += o.x; y += o.y; return *this; }
  vec operator-() const { return vec{-x, -y}; } bool operator!() const { return !x && !y; } };
inline vec operator+(vec a, const vec& b) { return a += b; }
bool operator==(vec a, vec b);
enum flags { F1 = 1, F2 = 2 };
inline flags operator|(flags a, flags b) { return flags(int(a) | int(b)); }
""",
     "money::amount money::operator-(amount a, amount b) { return amount(a.cents - b.cents); }\n"
     "bool operator==(vec a, vec b) { return a.x == b.x && a.y == b.y; }\n"
     "int use() { money::amount a(5), b(7); vec v{1, 2}, w{3, 4}; v += w; vec z = -(v + w);\n"
     "  return (int) (a + b).cents + (a < b) + (int) (b - a).cents + z.x + !z + (v == w) + (F1 | F2); }\n"),
    ("conversion-functions",
     """typedef int I;
struct S { int v; operator I() const { return v; } explicit operator bool() const { return v != 0; } operator double() { return v * 0.5; } };
struct T { long w; operator int() const { return (int) w; } operator int() { return 9; } operator const char*() const { return "t"; } };
""",
     "struct U { operator int() const { return 4; } };\n"
     "int use(S s, T t) { double d = s; int i = s; const char* p = t; U u; return i + (int) d + (s ? 1 : 0) + (int) t + p[0] + u; }\n"),
    # Inheriting constructors: each inherited one keeps its base (its
    # name and the base constructed from its parameters), defined when the
    # unit first uses it after the stop.
    ("inheriting-constructors",
     "struct B { int a, b; B() : a(-1), b(-1) {} B(int x, int y = 7) : a(x), b(y) {} explicit B(const char* s) : a(s[0]), b(0) {} };\n"
     "struct D : B { using B::B; int extra; D(double) : B(2), extra(42) {} };\nstruct P : B { using B::B; };\n",
     "int use() { D d(1, 2), e(3); P p(4), q(\"z\"); D f(1.5); return d.a + d.b + e.b + p.b + q.a + f.a + f.extra; }\n"),
    # Default member initializers: read again by each constructor after
    # the stop (an implicit one, a user-declared one that leaves a member
    # out, one defined after the stop), of literals of each kind, names of
    # the class and of the file scope, braced lists and nested classes, with
    # inherited constructors; one the prefix's own routine already read.
    ("default-member-initializers",
     "const int base = 40;\n"
     "struct S { int a = 1; int b{2}; double d = 2.5; const char* p = \"ab\\0c\"; char c = 'x'; bool f = true;\n"
     "  long l = base + a; unsigned u{3u}; int arr[3] = {1, 2, 3}; };\n"
     "struct T { int n = 7; int m = n * 2; T() {} T(int k) : n(k) {} T(int, int); struct in { short s = -5; } i; };\n"
     "struct DI : T { using T::T; int z = 5; };\n"
     "inline int early() { S s; return s.a; }\n",
     "T::T(int a, int b) : m(a + b) {}\n"
     "int use() { S s; T t, u(3), w(1, 2); DI di(4); return s.a + s.b + (int) s.d + s.p[1] + s.c + s.f + (int) s.l +\n"
     "  (int) s.u + s.arr[2] + t.m + u.m + w.n + w.m + t.i.s + di.m + di.z + early(); }\n"),
    # Routines whose bodies throw and catch (objects with destructors
    # thrown, caught by reference and by value, rethrown, a function try
    # block, a catch-all), make and free objects with new and delete (of
    # arrays, placement, a class's own operators) and declare variables in
    # conditions; after the stop the unit calls them, throws the same
    # types and catches what they throw.
    ("throw-and-catch",
     "struct error { int code; error(int c) : code(c) {} error(const error& o) : code(o.code + 1) {} ~error() {} };\n"
     "struct held { int* p; held(int* q) : p(q) { ++*p; } ~held() { --*p; } };\n"
     "inline int risky(int a) { if (a < 0) throw error(-a); if (a == 0) throw 7; return a; }\n"
     "inline int guarded(int a) { int live = 0; try { held h(&live); return risky(a) + live; }\n"
     "  catch (const error& e) { return e.code * 10 + live; } catch (int n) { return n; } }\n"
     "inline int passes(int a) { try { return risky(a); } catch (error e) { if (e.code > 5) throw; return -e.code; } catch (...) { throw; } }\n"
     "inline int whole(int a) try { return passes(a); } catch (...) { return -100; }\nint after_whole(int);\n",
     "int use(int a) { int r = guarded(a) + guarded(-a) + guarded(0) + passes(-2) + whole(-9) + whole(0);\n"
     "  try { passes(-9); } catch (const error& e) { r += e.code; }\n"
     "  try { if (a > 100) throw error(a); } catch (error& e) { r += e.code; } return r; }\n"),
    ("new-and-delete",
     "struct cell { int v; cell* next; cell(int x, cell* n) : v(x), next(n) {} ~cell() { delete next; } };\n"
     "struct pooled { int k; static void* operator new(__SIZE_TYPE__ n); static void operator delete(void* p); };\n"
     "inline cell* chain(int n) { cell* c = 0; for (int i = 0; i < n; ++i) c = new cell(i, c); return c; }\n"
     "inline int total(int n) { cell* c = chain(n); int t = 0; for (cell* p = c; p; p = p->next) t += p->v; delete c;\n"
     "  int* a = new int[n + 1](); a[n] = t; t = a[n]; delete[] a; return t; }\n"
     "inline int placed(int v) { cell* c = ::new cell(v, 0); int r = c->v; ::delete c; double* d = new double(v); r += (int) *d; delete d; return r; }\n",
     "static char pool[64];\nvoid* pooled::operator new(__SIZE_TYPE__) { return pool; }\nvoid pooled::operator delete(void*) {}\n"
     "int use(int a) { pooled* p = new pooled; p->k = a; int k = p->k; delete p; cell* c = chain(2);\n"
     "  int v = c->v; delete c; return total(a) + placed(a) + k + v; }\n"),
    ("condition-declarations",
     "struct box { int v; box(int x) : v(x) {} ~box() {} explicit operator bool() const { return v != 0; } };\n"
     "inline int pick(int a) { if (int b = a * 2) return b; else if (box x = box(a + 1)) return x.v; return -1; }\n"
     "inline int count(int n) { int t = 0; while (int k = n--) t += k; for (int i = 0; box b = box(3 - i); ++i) t += b.v;\n"
     "  switch (int s = n + 2) { case 1: return t + s; default: return t; } }\n",
     "int use(int a) { if (box b = box(a)) return pick(a) + count(a) + b.v; return pick(0) + count(3); }\n"),
    # Objects the prefix constructs at start-up (with destructors, from
    # calls, arrays of them, a class's static member, in a namespace): the
    # unit's own after the stop are constructed after them, in order.
    ("file-scope-objects",
     "int order[8]; int seen = 0;\n"
     "struct noted { int v; noted(int x) : v(x) { order[seen++] = x; } ~noted() { --seen; } };\n"
     "inline int start(int a) { return a * 3; }\n"
     "noted first(1);\nnoted second(start(2));\nnoted pair[2] = { noted(3), noted(4) };\n"
     "struct holder { static noted member; };\nnoted holder::member(5);\n"
     "namespace lib { noted inner(6); int plain = start(7); }\n",
     "noted later(8);\nint also = lib::plain + first.v;\n"
     "int use() { return order[0] + order[5] + seen + later.v + also + pair[1].v + holder::member.v + lib::inner.v; }\n"),
    # Local classes' member functions, each a body of its own: nested
    # local classes, a static member, two classes of one name in blocks
    # (their discriminators), a non-inline and a static routine's (once
    # left undefined in the object made with the header file).
    ("local-class-members",
     "inline int f(int a) { struct local { int v; int get() const { return v; }\n"
     "  int twice() const { struct inner { int w; int g() const { return w * 2; } }; inner i = {v}; return i.g(); } };\n"
     "  local l = {a}; return l.get() + l.twice(); }\n"
     "inline int h(int a) { int r = 0;\n"
     "  { struct local { int v; int get() const { return v; } static int one() { return 1; } }; local l = {a}; r += l.get() + local::one(); }\n"
     "  { struct local { int v; int get() const { return v * 3; } }; local l = {a}; r += l.get(); } return r; }\n"
     "static int g(int a) { struct local { int v; int get() const { return v + 1; } }; local l = {a}; return l.get(); }\n"
     "int k(int a) { struct Local { int g() { return 7; } }; Local l; { struct Inner { void touch(int& x) { x += 100; } }; Inner i; i.touch(a); } return l.g() + a; }\n",
     "int use(int a) { struct local { int get() const { return 5; } }; return f(a) + h(a) + g(a) + k(a) + local().get(); }\n"),
    # Local classes with bases and virtual functions (their vtables and
    # type information), one overriding a prefix class's beside another
    # local class, a local class holding a member whose copy constructor
    # is user-declared (its implicit members' symbols reached from the
    # body too): each saved once.
    ("local-class-bases",
     "namespace std { class type_info { public: virtual ~type_info(); const char* name() const { return n; } private: const char* n; }; }\n"
     "struct base { virtual int v() const = 0; virtual ~base() {} };\nstruct plain_base { int b; };\n"
     "struct counted { int v; counted(int x) : v(x) {} counted(const counted& o) : v(o.v + 1) {} ~counted() { v = -1; } };\n"
     "inline int h(int a) { struct derived : base { int v() const { return 7; } }; derived d; const base& b = d; return a + b.v(); }\n"
     "inline int k(int a) { struct one : base { int v() const { return 1; } };\n"
     "  struct two : one, plain_base { int v() const { return 2 + b; } virtual int w() { return 9; } };\n"
     "  two t; t.b = a; const base& r = t; one o; const base& q = o; return r.v() + q.v() + t.w(); }\n"
     "static int s(int a) { struct only : plain_base { int get() { return b * 3; } }; only o; o.b = a; return o.get(); }\n"
     "inline const char* name_of() { struct named : base { int v() const { return 0; } }; named n; const base& b = n; return typeid(b).name(); }\n"
     "inline int copies(int a) { counted c(a); struct L { counted m; int get() const { return m.v; } }; L l = {c}; L m = l; return m.get(); }\n",
     "int use(int a) { struct later : base { int v() const { return 5; } }; later l; const base& b = l;\n"
     "  return h(a) + k(a) + s(a) + name_of()[0] + b.v() + copies(a); }\n"),
    ("file-scope-lambdas", "struct entry { int (*f)(int); };\nentry table[] = { { [](int x) { return x + 1; } } };\n",
     "int use(int a) { return table[0].f(a); }\n"),
    # Lambdas in inline, static and member functions, in a function
    # template's instances, nested, in namespace-scope variables and
    # default arguments; captures by value (a class with a copy
    # constructor and destructor), by reference, by default, of "this" and
    # init-captures; conversions to function pointers used in the prefix
    # and only after it. Closures after the stop continue each context's
    # numbers (a default argument's at file scope, a namespace's variable),
    # as their mangled names show.
    ("lambdas",
     "struct counted { int v; counted(int x) : v(x) {} counted(const counted& o) : v(o.v + 1) {} ~counted() { v = -1; } };\n"
     "int dflt(int v = [] { return 5; }()) { return v; }\nauto twice = [](int x) { return 2 * x; };\n"
     "namespace ns { auto thrice = [](int x) { return 3 * x; }; inline int nest(int a) { return [a] { return [a](int b) { return a * b; }(2); }(); } }\n"
     "inline int captures(int a, int& r) { counted c(a); auto by_value = [c, a] { return c.v + a; };\n"
     "  auto by_ref = [&r, &c] { r += c.v; return r; }; auto all = [=] { return a + c.v; };\n"
     "  auto init = [k = a * 2, &q = r] { return k + q; }; return by_value() + by_ref() + all() + init(); }\n"
     "struct widget { int w; int scaled(int k) const { return [this, k] { return w * k; }(); } int twice_w() const { return [=] { return w * 2; }(); } };\n"
     "template <class T> T sum3(T a) { auto add = [a](T b) { return a + b; }; return add(add(a)); }\n"
     "inline int use_template() { return sum3(1) + sum3<long>(2L); }\n"
     "static int counter() { static int calls = 0; auto bump = [] { return ++calls; }; bump(); return bump(); }\n"
     "inline int (*pointer_later())(int) { return [](int x) { return x - 7; }; }\n"
     "typedef int (*fn)(int);\ninline fn pointer_now() { fn f = [](int x) { return x * 11; }; return f; }\n",
     "int dflt2(int v = [] { return 6; }()) { return v; }\nauto four = [](int x) { return 4 * x; };\n"
     "namespace ns { auto five = [](int x) { return 5 * x; }; }\n"
     "int use(int a) { int r = 1; widget w = {3}; auto local = [&] { return r + a; };\n"
     "  return dflt() + dflt2() + twice(a) + four(a) + ns::thrice(a) + ns::five(a) + ns::nest(a) + captures(a, r) +\n"
     "         w.scaled(2) + w.twice_w() + use_template() + sum3(3.0) + counter() + pointer_later()(a) + pointer_now()(a) + local(); }\n"),
    # Default member initializers' closures (of "this" and of none), made
    # by the prefix's first reading and taken again by constructors
    # defined after the stop.
    ("member-initializer-lambdas",
     "struct S { int k = 3; int m = [this] { return k * 2; }(); int (*f)(int) = [](int x) { return x + 1; };\n"
     "  S(); S(int a) : k(a) {} int get() const { return m + f(k); } };\ninline int first() { S s(4); return s.get(); }\n",
     "S::S() {}\nint use() { S s; S t(5); auto q = [] { return 1; }; return s.get() + t.get() + first() + q(); }\n"),
    # Generic lambdas: call operators made in the prefix and after the
    # stop for other types (in an inline function, at namespace scope and
    # in a namespace, in a member function over "this", returned with
    # captures by copy and by reference and called once their scope has
    # closed, a parameter pack, a conversion to a pointer to function made
    # after the stop).
    ("generic-lambdas",
     "inline int f(int a) { auto g = [](auto x) { return x + 1; }; return g(a) + (int)g(2.5); }\n"
     "inline auto by_copy(int k) { return [=](auto x) { return x + k; }; }\n"
     "inline auto by_ref(int& k) { return [&](auto x) { k += 1; return x * k; }; }\n"
     "auto twice = [](auto x) { return x + x; };\nauto count = [](auto... xs) { return (int)sizeof...(xs); };\n"
     "namespace lib { const int base = 10; auto add_base = [](const auto& x) { return x + base; }; }\n"
     "struct box { int v; static int scale() { return 3; } auto getter() const { return [this](auto m) { return v * m * scale(); }; } };\n"
     "inline int used(int a) { return by_copy(a)(1) + twice(a) + lib::add_base(a) + box{a}.getter()(2); }\n",
     "int use(int a) { int k = 2; box b = {a}; auto g = b.getter(); long (*p)(long) = twice;\n"
     "  return f(a) + by_copy(a)(2.5) + by_ref(k)(3L) + count() + count(1, 'c', 2.0) + (int)lib::add_base(1.5) + g(2) + (int)g(1.5) +\n"
     "         used(a) + (int)twice(2L) + (int)p(2); }\n", CXX[:1] + ["--c++14"]),
    # Still compiled from source, each with its reason: a generic lambda
    # in another's body, a default member initializer's init-capture (read
    # again by each constructor).
    ("nested-generic-lambdas",
     "inline int f(int a) { auto g = [](auto x) { return [x](auto y) { return x + y; }(1); }; return g(a); }\n",
     "int use(int a) { return f(a); }\n", CXX[:1] + ["--c++14"]),
    ("member-initializer-init-capture",
     "struct S { int k = 3; int m = [j = k] { return j * 2; }(); S(int a) : k(a) {} };\ninline int first() { return S(4).m; }\n",
     "int use() { return first(); }\n"),
    ("operator-new", "struct S { int v; };\nvoid* operator new(__SIZE_TYPE__, S*);\n", "int use(S s) { return s.v; }\n"),
    # The predeclared operator new defined (replaced) is still compiled
    # from source.
    ("replaced-operator-new", "extern char pool[64];\nvoid* operator new(__SIZE_TYPE__) { return pool; }\n",
     "char pool[64];\nint use() { return *new int(3); }\n"),
    ("class-template", "template <class T> struct box { T v; };\nint g(int);\n", "int use() { box<int> b{1}; return b.v; }\n"),
    # Pointers to members: their types, and their constants (data members
    # and member functions, virtual ones, through a base and a virtual
    # base, null ones, in tables and as defaults), made in the prefix and
    # used after the stop.
    ("member-pointers",
     "struct base { int b; virtual int v() const { return 1; } int plain(int k) const { return b + k; } };\n"
     "struct other { int o; };\nstruct derived : other, base { int d; int v() const override { return 2; } };\n"
     "struct shared : virtual base { int s; };\n"
     "typedef int base::*field_p;\ntypedef int (base::*method_p)(int) const;\n"
     "const field_p by_field = &base::b;\nconst method_p by_method = &base::plain;\n"
     "int (base::*const by_virtual)() const = &base::v;\nint derived::*const through = &derived::b;\n"
     "const field_p none = nullptr;\nint (derived::*const table[])() const = { &derived::v, &base::v, nullptr };\n"
     "struct entry { const char* name; int derived::*field; };\n"
     "const entry fields[] = { {\"b\", &derived::b}, {\"d\", &derived::d}, {\"o\", &derived::o} };\n"
     "inline int read(const derived& x, int derived::*f = &derived::d) { return x.*f; }\n"
     "inline int call(const base& x, method_p m = by_method) { return (x.*m)(3); }\n",
     "int use() { derived x; x.b = 1; x.d = 2; x.o = 3; shared s; s.b = 4; int base::*local = &base::b;\n"
     "  int n = 0; for (const entry& e : fields) n += x.*(e.field);\n"
     "  return x.*through + (x.*by_virtual)() + (x.*table[0])() + (x.*table[1])() + (table[2] == nullptr) + n +\n"
     "    (none == nullptr) + read(x) + read(x, &derived::o) + call(x) + s.*by_field + s.*local + (x.*by_method)(1); }\n"),
    # The address of typeid of a type, and literal operators (cooked, raw
    # and of strings and characters), made in the prefix and used after
    # the stop.
    ("typeid-addresses",
     "namespace std { class type_info { public: virtual ~type_info(); const char* name() const { return n; }\n"
     "  bool operator==(const type_info& o) const { return n == o.n; } protected: const char* n; }; }\n"
     "struct shape { virtual ~shape() {} };\nstruct circle : shape { };\n"
     "const std::type_info* const circle_info = &typeid(circle);\nconst std::type_info* const infos[] = { &typeid(int), &typeid(shape*) };\n"
     "inline bool is_circle(const shape& s) { return typeid(s) == *circle_info; }\n",
     "int use() { circle c; shape s; return is_circle(c) + is_circle(s) + (infos[0] == &typeid(int)) + (&typeid(circle) == circle_info); }\n"),
    # Using-declarations of base members in classes: a data member made
    # public, a protected one, a member function beside the class's own
    # overloads, through a virtual base, one of a private base's members
    # and a chain of them; used in the prefix and after the stop.
    ("member-using-declarations",
     "struct Base { int f(int) { return 1; } int g; int twice() const { return 2 * g; } protected: int h; };\n"
     "struct Der : Base { using Base::f; using Base::h; int f(const char*) { return 3; } int f(double) { return 4; } };\n"
     "class Priv : Base { public: using Base::g; using Base::twice; };\nstruct V : virtual Base { };\n"
     "struct W : V { using Base::f; using V::g; };\nstruct Deeper : Der { using Der::f; int f(char) { return 5; } };\n"
     "inline int in_prefix() { Der d; d.h = 1; Deeper e; return d.f(1) + d.f(\"a\") + d.h + e.f('c') + e.f(2.0); }\n",
     "int use() { Der d; d.h = 3; Priv p; p.g = 2; W w; w.g = 4; Deeper e;\n"
     "  return d.f(1) + d.f(\"x\") + d.f(1.5) + d.h + p.g + p.twice() + w.f(2) + w.g + e.f(1) + e.f('c') + in_prefix(); }\n"),
    # Another class's member function befriended, defined before the stop
    # and after it.
    ("friend-member-functions",
     "struct Counter { int count(); int later(); };\nstruct Reader { int read(int k) const; };\n"
     "class Guarded { int hits = 1; friend int Counter::count(); friend int Counter::later(); friend int Reader::read(int) const; };\n"
     "inline int Counter::count() { Guarded g; g.hits += 3; return g.hits; }\n",
     "int Counter::later() { Guarded g; return g.hits * 2; }\nint Reader::read(int k) const { Guarded g; return g.hits + k; }\n"
     "int use() { Counter c; Reader r; return c.count() + c.later() + r.read(2); }\n"),
    ("literal-operators",
     "typedef __SIZE_TYPE__ size_t;\nconstexpr long double operator\"\" _km(long double v) { return v * 1000; }\n"
     "constexpr unsigned long long operator\"\" _k(unsigned long long v) { return v * 1024; }\n"
     "inline int operator\"\" _len(const char*, size_t n) { return (int) n; }\n"
     "inline int operator\"\" _digits(const char* s) { int n = 0; while (s[n]) ++n; return n; }\n"
     "constexpr char operator\"\" _up(char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }\n"
     "namespace units { constexpr double operator\"\" _cm(long double v) { return v / 100; } }\n"
     "enum { BUFFER = 4_k };\ninline int in_prefix() { return \"abc\"_len + 123_digits; }\n",
     "using namespace units;\nint use() { char buf[2_k]; return (int) 1.5_km + (int) sizeof buf + \"hello\"_len + 4567_digits + 'q'_up +\n"
     "  (int) (250.0_cm) + BUFFER + in_prefix(); }\n"),
    # Anonymous unions at namespace scope (at file scope, in a namespace
    # named through a using-directive, one nested in another, in an
    # unnamed namespace): their members' names reach the unnamed object;
    # after the stop, declarations of those names clash as from source.
    ("anonymous-unions", ANONYMOUS_UNIONS,
     "using namespace cfg;\nint use() { word += 1; mode = bytes[3]; big = 9; lo = 2;\n"
     "  return pre() + word + halves[0] + cfg::mode + hi + all + first + (int) big; }\n"),
    ("anonymous-unions-errors-after", ANONYMOUS_UNIONS,
     ("int use() { return word + lo; }\n",
      "int word;\nnamespace cfg { int halves; }\nstatic union { int lo; };\nint use() { return word + lo + cfg::mode; }\n")),
]
# C++ prefixes of function templates (the set "templates") at file scope
# and in namespaces: deduced, given explicit arguments and defaults, type
# and non-type parameters, declared first and defined later (before or
# after the stop), static, inline, constexpr and deleted ones, templates
# calling templates and restored routines; their instances are made after
# the stop only.
def nested_template_param(depth):
    """A template template parameter whose own list holds one, depth deep."""
    param = "class"
    for k in range(depth):
        param = "template <" + param + "> class X%d" % k
    return param


# A plain class's and a class template's member operator templates (see
# member-operator-templates).
OPERATOR_TEMPLATES = (
    "struct num { int v; template <class T> num& operator+=(T t) { v += (int) t; return *this; }\n"
    "  template <class T> int operator()(T t, int k) const { return v * k + (int) t; }\n"
    "  template <class T> bool operator<(const T& o) const { return v < o.v; }\n"
    "  template <class T> int operator[](T i) const { return v + (int) i; } };\n"
    "template <class T> struct wrap { T v; template <class U> wrap& operator=(const wrap<U>& o) { v = (T) o.v; return *this; }\n"
    "  template <class U> T operator*(U u) const { return v * (T) u; }\n"
    "  template <class S> friend wrap operator-(S s, const wrap& w) { wrap r; r.v = (T) s - w.v; return r; } };\n"
    "inline int pre() { num n{1}; n += 2.5; wrap<int> a{3}; wrap<long> b{4}; a = b; return n(1, 2) + (n < n) + a * 2; }\n"
    "int g(int);\n")
TEMPLATE_CASES = [
    ("function-templates",
     "template <class T> T twice(T a) { return a + a; }\n"
     "template <class T, int N = 3> T times(T a) { return a * N; }\n"
     "template <class R = int, class T> R convert(T t) { return static_cast<R>(t); }\n"
     "template <class T = long> T zero() { return T(); }\n"
     "template <int N = 1> int scaled(int a) { return a * N; }\n"
     "int helper(int);\n"
     "template <class T> T through(T a) { return twice(a) + helper(1) + scaled<2>(1); }\n"
     "static int counter;\n"
     "template <class T> static T bump(T a) { return a + counter++; }\n"
     "template <class T> inline T square(T a) { return a * a; }\n"
     "template <class T> constexpr T cube(T a) { return a * a * a; }\n"
     "template <class T> T later(T a);\n"
     "template <class T> T after(T a);\n"
     "template <class T> T later(T a) { return a - 1; }\n"
     "template <class T> void never(T) = delete;\n"
     "int helper(int);\n",
     "template <class T> T after(T a) { return a + 100; }\n"
     "int helper(int a) { return a + 5; }\n"
     "int use(int a, double d) { int arr[cube(2)] = {0}; return twice(a) + (int) twice(d) + times(a) + times<long, 2>(a) +\n"
     "  convert<int>(d) + (int) zero() + zero<int>() + scaled<4>(a) + through(a) + bump(a) + square(a) + arr[0] +\n"
     "  later(a) + (int) later(2.5) + after(a); }\n"),
    ("namespace-templates",
     "namespace lib { template <class T> T id(T t) { return t; }\n"
     "  namespace inner { template <class T, class U = T> U pick(T a, U b) { return a < b ? b : a; } }\n"
     "  template <class T> T outside(T); }\n"
     "template <class T> T lib::outside(T a) { return id(a) * 2; }\n"
     "namespace lib { template <class T> T reopened(T a) { return inner::pick(a, a + 1); } }\n",
     "using namespace lib;\n"
     "int use(int a) { return lib::id(a) + lib::inner::pick(a, 2) + lib::inner::pick<int, long>(a, 3) + outside(a) + reopened(a); }\n"),
    # Overload sets of templates and routines: partial ordering, a routine
    # preferred to an equally good instance, a template and a routine
    # joined to a set after the stop, sets in namespaces.
    ("overloaded-templates",
     "template <class T> T f(T a) { return a; }\ntemplate <class T> T f(T a, T b) { return a + b; }\n"
     "template <class T> T f(T* p) { return *p + 10; }\nint f(int a) { return a + 100; }\n"
     "namespace lib { long h(long a); template <class T> T h(T a, int b) { return a - b; } }\nint g(int);\n",
     "template <class T> T f(T a, T b, T c) { return a + b + c; }\nint f(char c);\n"
     "int use(int a, long l) { return f(a) + f(l) + f(a, a) + f(&a) + f(a, a, a) + f('c') + (int) lib::h(l) + lib::h(a, 2); }\n"),
    # Instances the prefix's routines asked for: used again after the
    # stop (the same instance, defined once), others made after it, one
    # named only in sizeof, candidates a call made but did not choose,
    # instances of a namespace's template and of a set's.
    ("instances-in-prefix",
     "template <class T> T id(T t) { return t; }\n"
     "namespace lib { template <class T, int N = 2> T times(T a) { return a * N; } }\n"
     "template <class T> T f(T a) { return a; }\ntemplate <class T> T f(T* p) { return *p; }\nint f(int a);\n"
     "inline int g(int a) { return id(a) + lib::times(a) + lib::times<long, 3>(a) + f(&a) + f(2.5) + (int) sizeof(id('c')); }\n"
     "int h(long l) { return (int) id(l) + f(a_const); }\n".replace("a_const", "1") +
     "int k(int);\n",
     "int use(int a, long l) { return id(a) + id(l) + id('c') + lib::times(a) + lib::times<long, 3>(l) + f(&a) + f(a) + g(a) + h(l); }\n"),
    # Instances defined in the prefix by constant evaluations (one asked
    # for by another's body), used again after the stop.
    ("constant-instance-in-prefix", "template <class T> constexpr T sq(T t) { return t * t; }\nint table[sq(3)];\n"
     "template <class T> constexpr T cube(T t) { return t * sq(t); }\nenum { C = cube(2) };\nint k(int);\n",
     "int use(int a) { return sq(a) + table[0] + cube(a) + C + (int) sq(2L) + k(a); }\nint k(int a) { return a; }\n"),
    # Instances that other instances' definitions asked for while the
    # prefix's constant expressions read them: a new one defined at once,
    # one whose definition waits to the unit's end (not constant), one only
    # named in sizeof and one a declaration gives no definition, a chain of
    # one template's instances, and a class template instance's member
    # asking for a function template's; each called again after the stop
    # (the same instance, defined once), with new ones the restored chain
    # asks for.
    ("instances-asked-by-instances",
     "template <class T> constexpr T sq(T t) { return t * t; }\n"
     "template <class T> constexpr T cube(T t) { return t * sq(t); }\n"
     "template <class T> T slow(T t) { return t + 1; }\n"
     "template <class T> T declared(T t);\n"
     "template <class T> constexpr T pick(T t) { return t > 0 ? t + (T) sizeof(declared(t)) : slow(t); }\n"
     "template <int N> constexpr int tri(int k) { return k > 0 ? N + tri<(N < 6 ? N + 1 : N)>(k - 1) : N; }\n"
     "template <class T> constexpr int size_of() { return (int) sizeof(T); }\n"
     "template <class T> struct box { T v; static constexpr int fits() { return size_of<T>(); } };\n"
     "enum { C = cube(2), P = pick(2L), T3 = tri<1>(3), F = box<short>::fits() };\n"
     "int k(int);\n",
     "int use(int a, long l) { return sq(a) + cube(a) + C + (int) pick(l) + (int) slow(l) + P + T3 + tri<1>(a) + tri<4>(a) +\n"
     "  F + box<short>::fits() + size_of<short>() + (int) sq(2L) + k(a); }\nint k(int a) { return a; }\n"
     "template <class T> T declared(T t) { return t; }\n"),
    # Explicit specializations: defined, inline, in a namespace, a
    # constexpr one a constant of the prefix calls, one declared only and
    # defined after the stop, one of an instance the prefix named only in
    # sizeof; each called after the stop (the specialization, not an
    # instance made from the template).
    ("specialized-in-prefix",
     "template <class T> T id(T t) { return t; }\ntemplate <> int id<int>(int t) { return t + 1; }\n"
     "namespace lib { template <class T> T neg(T t) { return -t; } template <> inline long neg<long>(long t) { return t; } }\n"
     "template <class T> constexpr T sq(T t) { return t * t; }\ntemplate <> constexpr char sq<char>(char t) { return 1; }\n"
     "enum { Q = sq(3) + sq((char) 2) };\ntemplate <> short id<short>(short t);\n"
     "template <class T> T named(T t) { return t; }\ninline int f() { return id(1) + (int) lib::neg(2L) + (int) sizeof(named(1)); }\n"
     "template <> int named<int>(int t) { return t * 3; }\nint k(int);\n",
     "template <> short id<short>(short t) { return t + 2; }\n"
     "int use(int a, long l) { return id(a) + (int) id(2.5) + id((short) 1) + (int) lib::neg(l) + lib::neg(a) + sq(a) +\n"
     "  sq((char) a) + Q + f() + named(a); }\n"),
    # The token after the stop is read while the last template's tokens
    # are taken, before it is declared.
    # A prefix whose last declaration is a template: its tokens are taken
    # up to the unit's first token before it is declared, and the state
    # is the one its end leaves. The token after the stop a name the
    # prefix declared; the last template one declared only, defined after
    # the stop; blank lines and comments before the unit's first token.
    # Still from source: a comment spliced with the next line, a line
    # after the stop starting with a conditional directive (acted on
    # before the token after it) and a template whose tokens go on past
    # the stop.
    ("ends-with-template", "template <class T> T id(T t) { return t; }\n", "int use(int a) { return id(a); }\n"),
    ("ends-with-template-name-after", "typedef int num;\nenum { K = 3 };\ntemplate <class T> T id(T t) { return t + K; }\n",
     "num use(num a) { return id(a) + id('c'); }\n"),
    ("ends-with-template-declaration", "inline int g(int a) { return a; }\ntemplate <class T> T twice(T a);\n",
     "  int use(int a) { return twice(a) + g(a); }\ntemplate <class T> T twice(T a) { return a + a; }\n"),
    ("ends-with-template-comments-after", "template <class T> T id(T t) { return t; }\n",
     "\n// the unit's own\n/* id's\n   uses */ int use(int a) { return id(a); }\n"),
    ("ends-with-template-spliced-comment", "template <class T> T id(T t) { return t; }\n",
     "// the unit's own \\\nint first(int);\nint use(int a) { return id(a); }\n"),
    ("ends-with-template-directive", "template <class T> T id(T t) { return t; }\n",
     "#if 1\nint use(int a) { return id(a); }\n#endif\n"),
    ("template-past-stop", "template <class T> T id(T t)\n", "{ return t; }\nint use(int a) { return id(a); }\n"),
    # Parameter packs: of types and of values, in function templates
    # (expanded in the parameters, recursive, sizeof...), in class
    # templates and their partial specializations, named over a pack in a
    # function template's type and in an alias template; after the stop
    # deduction and instances for several lengths (none too) as from
    # source.
    ("variadic-template", "template <class... T> int count(T...) { return sizeof...(T); }\nint g(int);\n", "int use() { return count(1, 2); }\n"),
    ("parameter-packs",
     "template <class T> T sum(T a) { return a; }\n"
     "template <class T, class... R> T sum(T a, R... rest) { return a + sum(rest...); }\n"
     "template <class... T> struct count_of { static const int value = sizeof...(T); };\n"
     "template <class H, class... T> struct count_of<H*, T...> { static const int value = 100 + sizeof...(T); };\n"
     "template <int... N> struct ints { static const int size = sizeof...(N); };\n"
     "template <class... T> using counted = count_of<T..., int>;\n"
     "template <class... T> struct list { int n() const { return count_of<T...>::value; } };\nint g(int);\n",
     "int use(int a) { ints<1, 2, 3> i; list<char, long> l; list<> e;\n"
     "  return sum(a) + sum(a, 2, 3L) + count_of<>::value + count_of<int, char>::value + count_of<int*, char, long>::value +\n"
     "    i.size + ints<>::size + counted<char>::value + l.n() + e.n(); }\n"),
    # A function template over a pack of values named in its type.
    ("value-pack-in-type", "template <int... N> struct ints { };\ntemplate <int... N> int size_of(ints<N...>) { return sizeof...(N); }\nint g(int);\n",
     "int use() { return size_of(ints<1, 2>()); }\n"),
    ("default-over-parameters", "template <class T, int N = sizeof(T)> int size(T) { return N; }\nint g(int);\n",
     "int use() { return size(1) + size('c'); }\n"),
    # Non-type defaults naming earlier parameters, read for each use with
    # its arguments: of function and class templates, over two earlier
    # parameters, enable_if-style over a trait with explicit
    # specializations choosing a partial specialization, of an
    # enumeration's type, in a namespace naming its constant unqualified,
    # used in the prefix and after the stop (given explicitly too), and
    # named by a template declared after the stop.
    ("defaults-over-parameters",
     "template <class T> struct is_integral { static const bool value = false; };\n"
     "template <> struct is_integral<int> { static const bool value = true; };\n"
     "template <> struct is_integral<long> { static const bool value = true; };\n"
     "template <class T, int N = sizeof(T)> int size(T) { return N; }\n"
     "template <class T, int M, int N = M * 2 + (int) sizeof(T)> struct sum_of { static const int v = N; };\n"
     "template <class T, bool = is_integral<T>::value> struct pick { static const int v = 1; };\n"
     "template <class T> struct pick<T, true> { static const int v = 2; };\n"
     "template <class T, bool B = is_integral<T>::value> int choose(T) { return B ? 10 : 20; }\n"
     "enum color { RED, GREEN };\n"
     "template <class T, color C = (sizeof(T) > 1 ? GREEN : RED)> struct painted { static const color c = C; };\n"
     "namespace lib {\n"
     "  const int base = 5;\n"
     "  template <class T, int N = base + (int) sizeof(T)> struct arr { int a[N]; int n() const { return N; } };\n"
     "  template <class T, unsigned S = sizeof(T) * 8> unsigned bits(T) { return S; }\n"
     "}\n"
     "inline int in_prefix() { return size(2) + pick<int>::v + choose('c'); }\n"
     "int k(int);\n",
     "template <class T, int N = pick<T>::v + 1> int after(T) { return N; }\n"
     "int use(int a) {\n"
     "  lib::arr<char> c; lib::arr<double> d;\n"
     "  return size(a) + size('c') + size(2.0) + size<int, 7>(a) + sum_of<char, 3>::v + sum_of<long, 1, 4>::v +\n"
     "         pick<int>::v + pick<char>::v + pick<long, false>::v + choose(a) + choose(1.5) + choose<int, false>(a) +\n"
     "         painted<char>::c + painted<int>::c + c.n() + d.n() + (int) sizeof c + (int) lib::bits(a) + (int) lib::bits('x') +\n"
     "         after(a) + in_prefix() + k(a);\n"
     "}\n"
     "int k(int a) { return a; }\n"),

    ("dependent-return", "template <class T> auto first(T t) -> decltype(t[0]) { return t[0]; }\nint g(int);\n", "int use(int* p) { return first(p); }\n"),
    # Decltype over the parameters in function templates' signatures: over
    # the function parameters in trailing return types (one, two, a pack
    # counted, a member call, a call resolved where the template was
    # declared, in a namespace, of a member function template), over
    # declval in return and parameter types choosing between overloads
    # (SFINAE), each in the prefix and after the stop (the same overloads,
    # instances and mangled names).
    # Constant expressions over the parameters in function templates'
    # signatures: array bounds (a comparison, a conditional, a non-type
    # parameter, a pack's count) and enable_if conditions (sizeof, a
    # class's member, a pack's count, in a namespace), each read for each
    # candidate's arguments, a bound of zero or less dropping it, in the
    # prefix and after the stop.
    ("deferred-bounds",
     "template <bool B, class T = void> struct enable_if {};\n"
     "template <class T> struct enable_if<true, T> { typedef T type; };\n"
     "template <class T> struct is_int { static const bool value = false; };\n"
     "template <> struct is_int<int> { static const bool value = true; };\n"
     "template <class T> int big(char (*)[sizeof(T) > 1]) { return 1; }\n"
     "template <class T> int big(...) { return 0; }\n"
     "template <class T> int at_least(int (*)[sizeof(T) >= 4 ? 1 : -1]) { return 1; }\n"
     "template <class T> int at_least(...) { return 0; }\n"
     "template <int N> int above_one(char (*)[N - 1]) { return 1; }\n"
     "template <int N> int above_one(...) { return 0; }\n"
     "template <class T> typename enable_if<(sizeof(T) > 1), int>::type width(T) { return 1; }\n"
     "template <class T> typename enable_if<sizeof(T) == 1, int>::type width(T) { return 2; }\n"
     "template <class T> typename enable_if<!is_int<T>::value, int>::type pick(T) { return 2; }\n"
     "template <class T> typename enable_if<is_int<T>::value, int>::type pick(T) { return 1; }\n"
     "template <class... T> typename enable_if<sizeof...(T) == 2, int>::type pair_of(T...) { return 1; }\n"
     "template <class... T> typename enable_if<sizeof...(T) != 2, int>::type pair_of(T...) { return 0; }\n"
     "template <class... T> int counted(char (*)[sizeof...(T) + 1]) { return sizeof...(T); }\n"
     "namespace lib { template <int N> typename enable_if<(N > 0), int>::type pos() { return N; } }\n"
     "inline int in_prefix() { return big<int>(0) + width('c') + pick(1) + lib::pos<3>(); }\n"
     "int k(int);\n",
     "int use(int a) {\n"
     "  return big<int>(0) + big<char>(0) + at_least<int>(0) + at_least<char>(0) + above_one<3>(0) + above_one<1>(0) +\n"
     "         width(a) + width('c') + pick(a) + pick(1.5) + pair_of(1, 2) + pair_of(1) + counted<int, char>(0) +\n"
     "         lib::pos<5>() + in_prefix() + k(a);\n"
     "}\n"
     "int k(int a) { return a; }\n"),
    ("decltype-signatures",
     "namespace std { template <class T> T&& declval(); }\nusing std::declval;\n"
     "struct A { int f() { return 1; } int m; int g(int) { return 2; } };\nstruct B { };\n"
     "struct C { double f() const { return 0.5; } };\n"
     "template <class T> auto has_f(int) -> decltype(declval<T>().f(), 1) { return 1; }\n"
     "template <class T> int has_f(...) { return 0; }\n"
     "template <class T> decltype(declval<T>().m, 1) has_m(int) { return 1; }\n"
     "template <class T> int has_m(...) { return 0; }\n"
     "template <class T> int takes_int(decltype(declval<T>().g(1)) *) { return 1; }\n"
     "template <class T> int takes_int(...) { return 0; }\n"
     "template <class T, class U> auto addable(int) -> decltype(T() + U(), 1) { return 1; }\n"
     "template <class T, class U> int addable(...) { return 0; }\n"
     "namespace lib {\n"
     "  inline int twice(int v) { return 2 * v; }\n"
     "  template <class T> auto call(T t) -> decltype(twice(t)) { return twice(t); }\n"
     "  template <class T> auto member(const T& t) -> decltype(t.f()) { return t.f(); }\n"
     "}\n"
     "template <class T, class U> auto mul(T a, U b) -> decltype(a * b) { return a * b; }\n"
     "template <class... Ts> auto first(int x, Ts... ts) -> decltype(x + sizeof...(ts)) { return x + sizeof...(ts); }\n"
     "struct Box { template <class T> auto get(T t) const -> decltype(t + 1) { return t + 1; } };\n"
     "inline int in_prefix() { return has_f<A>(0) + mul(2, 3) + lib::call(4); }\nint k(int);\n",
     "int use(int a) {\n"
     "  C c; Box b;\n"
     "  return has_f<A>(0) + has_f<B>(0) + (int) has_f<C>(0) + has_m<A>(0) + has_m<B>(0) + takes_int<A>(0) +\n"
     "         takes_int<C>(0) + addable<int, long>(0) + addable<A, int>(0) + lib::call(a) + (int) lib::member(c) +\n"
     "         (int) mul(a, 1.5) + (int) first(1, 2, 3) + b.get(a) + (int) b.get(2.5) + in_prefix() + k(a);\n"
     "}\nint k(int a) { return a; }\n"),
    # Dependent names in function templates' signatures: a member type of
    # a parameter, of a class template's instance over one, a member
    # template's ("typename C::template rebind<U>::other"), one nested in
    # another, and SFINAE over a member type choosing between two
    # templates, in the prefix and after the stop (the same overloads and
    # instances).
    ("dependent-names",
     "template <class T> struct holder { typedef T value_type; typedef T* pointer;\n"
     "  template <class U> struct rebind { typedef holder<U> other; }; int tag() const { return (int) sizeof(T); } };\n"
     "struct S { typedef int value_type; };\n"
     "template <class C> typename C::value_type first_of(const C&, typename C::value_type d) { return d + 1; }\n"
     "template <class C> typename holder<C>::pointer address_of(C& c) { return &c; }\n"
     "template <class C, class U> typename C::template rebind<U>::other rebound(const C&, U) { return typename C::template rebind<U>::other(); }\n"
     "template <class T> int pick(typename T::value_type*) { return 1; }\n"
     "template <class T> int pick(...) { return 2; }\n"
     "template <class T> typename T::value_type::value_type nested(T) { return 7; }\n"
     "inline int in_prefix() { return first_of(S(), 2) + pick<S>(0); }\nint k(int);\n",
     "struct R { typedef S value_type; };\n"
     "int use() { int x = 3; holder<char> h;\n"
     "  return first_of(S(), 4) + *address_of(x) + pick<S>(0) + pick<int>(0) + rebound(h, 1L).tag() + nested(R()) + in_prefix(); }\n"
     "int k(int a) { return a; }\n"),
    # Noexcept conditions of function templates read for each instance:
    # over a type parameter's construction, its size, the function
    # parameters (two of them) and a pack's size, in a namespace; instances
    # made in the prefix and after the stop (noexcept operators and calls
    # after the stop give what they give from source).
    ("noexcept-conditions",
     "struct thrower { thrower(int) {} int get() const { return 1; } };\n"
     "struct quiet { quiet(int) noexcept {} int get() const noexcept { return 2; } };\n"
     "namespace lib { template <class T> int make(int x) noexcept(noexcept(T(x))) { T t(x); return t.get(); } }\n"
     "template <class T> int size_of() noexcept(sizeof(T) > 2) { return (int) sizeof(T); }\n"
     "template <class T> int get_both(const T& a, const T& b) noexcept(noexcept(a.get()) && noexcept(b.get())) { return a.get() + b.get(); }\n"
     "template <class... T> int count(T... t) noexcept(noexcept(lib::make<quiet>(sizeof...(t)))) { return (int) sizeof...(t); }\n"
     "inline int in_prefix() { return lib::make<quiet>(1) + get_both(quiet(1), quiet(2)); }\nint k(int);\n",
     "int use() { thrower t(1); quiet q(2);\n"
     "  return noexcept(lib::make<thrower>(1)) * 10 + noexcept(lib::make<quiet>(2)) * 20 + noexcept(size_of<long>()) * 40 +\n"
     "         noexcept(get_both(t, t)) * 80 + noexcept(get_both(q, q)) * 160 + noexcept(count(1, 2)) * 320 + count(1, 'a', 2L) +\n"
     "         lib::make<thrower>(3) + get_both(q, q) + in_prefix(); }\n"
     "int k(int a) { return a; }\n"),
    # A noexcept operator of the prefix naming an instance (its condition
    # read there), the instance called after the stop.
    ("noexcept-operator-in-prefix",
     "template <class T> int size_of() noexcept(sizeof(T) > 2) { return (int) sizeof(T); }\n"
     "inline int in_prefix() { return noexcept(size_of<char>()); }\nint k(int);\n",
     "int use() { return size_of<char>() + in_prefix(); }\nint k(int a) { return a; }\n"),
    # Friend templates: a function template a class befriends, declared
    # in it and defined outside, one defined in it (found by
    # argument-dependent lookup only, an operator too) and in a class template's (one for
    # each instance), a class template befriended, one befriended in the
    # prefix and defined after the stop; instances made in the prefix and
    # after it, each once.
    # A class template a class befriends, its instance made after the
    # stop reaching the private member.
    ("friend-class-template",
     "class A { int v; template <class U> friend struct reader; public: A() : v(3) {} };\n"
     "template <class U> struct reader { static int get(const A& a) { return a.v + (int) sizeof(U); } };\nint k(int);\n",
     "int use() { A a; return reader<char>::get(a) + reader<long>::get(a); }\n"),
    ("friend-templates",
     "namespace lib {\n"
     "  class A { int v; template <class T> friend int peek(const A&, T); template <class U> friend struct reader;\n"
     "    template <class T> friend int twice(const A& a, T t) { return 2 * (a.v + (int) t); }\n"
     "    template <class T> friend int operator+(const A& a, T t) { return a.v * 10 + (int) t; }\n"
     "  public: explicit A(int x) : v(x) {} };\n"
     "  template <class T> int peek(const A& a, T t) { return a.v + (int) t; }\n"
     "  template <class U> struct reader { static int get(const A& a) { return a.v + (int) sizeof(U); } };\n"
     "}\n"
     "template <class U> class box { U u; template <class T> friend U open(const box& b, T) { return b.u; } public: box(U x) : u(x) {} };\n"
     "class B { int w; template <class T> friend int later(const B&, T); public: B() : w(7) {} };\n"
     "inline int in_prefix() { lib::A a(1); box<long> b(4); return peek(a, 2) + twice(a, 3) + (int) open(b, 1); }\n"
     "int k(int);\n",
     "template <class T> int later(const B& b, T t) { return b.w + (int) t; }\n"
     "int use(int a) { lib::A x(a); box<int> b(a); box<char> c('c'); box<long> d(2L); B y;\n"
     "  return peek(x, 1) + peek(x, 2.0) + twice(x, a) + twice(x, 'c') + lib::reader<long>::get(x) + open(b, 1) + open(c, 2.0) +\n"
     "         (int) open(d, 1) + later(y, a) + (x + 1) + (x + 'c') + in_prefix() + k(a); }\n"
     "int k(int a) { return a; }\n"),
    # Class templates at file scope and in namespaces: type and non-type
    # parameters with defaults, members defined outside the class (member
    # functions, constructors and destructors, a static data member),
    # declared first and defined later (before or after the stop), a union;
    # after the stop instances of each, a partial and an explicit
    # specialization, members and templates defined there.
    ("class-templates",
     "template <class T> struct box { T v; T get() const { return v; } box& set(T x) { v = x; return *this; }\n"
     "  static int count; box(); ~box(); };\n"
     "template <class T> int box<T>::count = 3;\ntemplate <class T> box<T>::box() : v() { ++count; }\n"
     "template <class T> box<T>::~box() { --count; }\n"
     "template <class T, int N = 4, class U = long> class arr { public: T data[N]; U extra; int size() const { return N; } T sum() const; };\n"
     "template <class T, int N, class U> T arr<T, N, U>::sum() const { T s = T(); for (int i = 0; i < N; ++i) s += data[i]; return s; }\n"
     "namespace geo { template <class T> struct pt { T x, y; T dot(const pt& o) const { return x * o.x + y * o.y; } T len2() const; };\n"
     "  namespace inner { template <class K, class V = int> struct pair_of { K k; V v; }; } }\n"
     "template <class T> T geo::pt<T>::len2() const { return dot(*this); }\n"
     "template <class T> struct later;\ntemplate <class T> struct later { T a; };\ntemplate <class T> struct undefined_here;\n"
     "template <class T> union un { T t; int i; };\nint helper(int);\n",
     "template <class T> struct undefined_here { T q; };\n"
     "template <class T> struct box<T*> { T* p; int get() const { return 99; } };\n"
     "template <> struct box<char> { int special() const { return 7; } };\n"
     "namespace geo { template <class T> pt<T> make(T a, T b) { pt<T> p = {a, b}; return p; } }\n"
     "int helper(int a) { return a + 1; }\n"
     "int use(int a) { box<int> b; box<int*> bp{&a}; box<char> bc; arr<int> r = {{1, 2, 3, 4}, 5}; arr<double, 2> d = {{1.5, 2.5}, 0};\n"
     "  geo::pt<int> p = geo::make(a, 2); geo::inner::pair_of<char> pc = {'a', 3}; later<int> l = {4}; undefined_here<short> u = {2};\n"
     "  un<float> f; f.i = 0;\n"
     "  return b.set(a).get() + bp.get() + bc.special() + r.size() + r.sum() + (int) d.sum() + p.dot(p) + p.len2() + pc.v + l.a +\n"
     "    u.q + f.i + box<long>::count + box<int>::count + helper(a); }\n"),
    # What the class's tokens hold is read by each instance after the
    # stop: member templates (functions and classes), a friend defined in
    # the class, a nested class, a base that is another template's
    # instance, a constant static member.
    ("class-template-bodies",
     "template <class T> struct base { T b; T twice() const { return b + b; } };\n"
     "template <class T> struct der : base<T> { T d; template <class U> U as() const { return U(this->b + d); }\n"
     "  friend T peek(const der& x) { return x.d; } struct in { T a; T get() const { return a; } }; in i;\n"
     "  template <class U> struct cell { U u; }; static const int k = 3; };\nint g(int);\n",
     "int use(int a) { der<int> x; x.b = a; x.d = 2; x.i.a = 5; der<int>::cell<char> c = {'a'}; der<long> y; y.b = 1; y.d = 2; y.i.a = 3;\n"
     "  return x.twice() + x.as<int>() + (int) x.as<double>() + peek(x) + x.i.get() + c.u + der<int>::k + (int) (y.twice() + peek(y)); }\n"),
    # Member templates defined outside the class (of the template and of
    # a partial specialization), their instances made after the stop.
    ("member-templates-outside",
     "template <class T> struct box { T v; template <class U> U as() const; template <class U> static U make(T t); };\n"
     "template <class T> template <class U> U box<T>::as() const { return U(v) + 1; }\n"
     "template <class T> template <class U> U box<T>::make(T t) { return U(t * 2); }\n"
     "template <class T> struct box<T*> { T* p; template <class U> U as() const; };\n"
     "template <class T> template <class U> U box<T*>::as() const { return U(*p) - 1; }\nint g(int);\n",
     "int use(int a) { box<int> b{a}; box<int*> p{&a}; box<char> c{'a'};\n"
     "  return b.as<int>() + (int) b.as<double>() + box<int>::make<long>(a) + p.as<int>() + c.as<int>(); }\n"),
    # Partial specializations chosen after the stop: by a pointer, by a
    # fixed argument, a non-type one, two parameters made one, the most
    # specialised of several, one in a namespace, a member of one defined
    # outside, and a partial specialization added after the stop.
    ("partial-specializations",
     "template <class T, int N = 1> struct arr { T v[N]; int kind() const { return 0; } };\n"
     "template <class T, int N> struct arr<T*, N> { T* p; int kind() const { return 1; } };\n"
     "template <class T> struct arr<T, 0> { int kind() const { return 2; } };\n"
     "template <int N> struct arr<char, N> { char s[N]; int kind() const { return 3 + N; } };\n"
     "template <class T, class U> struct two { int same() const { return 0; } };\n"
     "template <class T> struct two<T, T> { int same() const; };\n"
     "template <class T> int two<T, T>::same() const { return (int) sizeof(T); }\n"
     "template <class T> struct two<T*, T> { int same() const { return -1; } };\n"
     "namespace lib { template <class T> struct traits { static const int ptr = 0; };\n"
     "  template <class T> struct traits<const T> { static const int ptr = 10 + traits<T>::ptr; };\n"
     "  template <class T> struct traits<T*> { static const int ptr = 1 + traits<T>::ptr; }; }\nint g(int);\n",
     "template <class T> struct two<T, T*> { int same() const { return -2; } };\n"
     "int use(int a) { arr<int, 2> x; arr<int*, 3> p; arr<long, 0> z; arr<char, 4> c; two<int, int> t; two<int, long> u; two<int*, int> w;\n"
     "  two<int, int*> v; x.v[0] = a; return x.v[0] + x.kind() + p.kind() + z.kind() + c.kind() + t.same() + u.same() + w.same() + v.same() +\n"
     "  lib::traits<const int**>::ptr + lib::traits<int>::ptr; }\n"),
    # Class templates named over template parameters in the prefix's
    # templates ("pair<T, U>" in a function template's type, nested, with
    # a default, a non-type argument, the same one named twice, a partial
    # specialization's pattern, a class template's member): no instance is
    # made, and after the stop deduction against them, their instances and
    # a partial specialization chosen for them read as from source.
    ("dependent-instances",
     "template <class T, class U = int> struct pair { T a; U b; };\n"
     "template <class T, int N> struct arr { T v[N]; };\n"
     "template <class T> struct less { bool operator()(const T& x, const T& y) const { return x < y; } };\n"
     "template <class T, class U> pair<T, U> make(T a, U b) { pair<T, U> p = {a, b}; return p; }\n"
     "template <class T, class U> U second(const pair<T, U>& p) { return p.b; }\n"
     "template <class T> T first_of(const pair<pair<T, T>, T>& p) { return p.a.a; }\n"
     "template <class T, int N> int count(const arr<T, N>&) { return N; }\n"
     "template <class T, class L = less<T> > const T& larger(const T& x, const T& y) { return L()(x, y) ? y : x; }\n"
     "template <class T> struct pair<T*, T> { T* a; T b; int kind() const { return 1; } };\n"
     "template <class T> struct holder { pair<T, T> p; arr<T, 2> q; T sum() const { return p.a + p.b + q.v[1]; } };\n"
     "int g(int);\n",
     "template <class T> T swapped(pair<T, T> p) { return p.b - p.a; }\n"
     "int use(int a) { pair<int, char> p = make(a, 'c'); pair<pair<int, int>, int> n = {{a, 2}, 3}; arr<long, 3> r = {{1, 2, 3}};\n"
     "  pair<int*, int> s = {&a, 2}; holder<int> h = {{1, 2}, {{3, 4}}}; pair<int> d = {a, 1};\n"
     "  return second(p) + first_of(n) + count(r) + larger(a, 3) + s.kind() + h.sum() + swapped(d) + second(d); }\n"),
    # Alias templates at file scope and in a namespace: of a class
    # template's instance over their parameters, of a pointer, of a
    # parameter itself, with a default, named in a function template's
    # type and in a class template's members, an alias of an alias; after
    # the stop each use substitutes them as from source, and another alias
    # is made of a restored one.
    ("alias-templates",
     "template <class T, T v> struct constant { static const T value = v; typedef T type; };\n"
     "template <bool B> using bool_constant = constant<bool, B>;\n"
     "template <class T> using ptr = T*;\ntemplate <class T> using same = T;\n"
     "template <class K, class V> struct entry { K k; V v; };\n"
     "namespace lib { template <class T, class U = T> using pairing = entry<T, U>; }\n"
     "template <class T> ptr<T> addr(T& a) { return &a; }\n"
     "template <class T> struct holder { ptr<T> p; bool_constant<true> t; same<T> get() const { return *p; } };\n"
     "template <class T> using holder_of = holder<same<T> >;\nint g(int);\n",
     "template <class T> using cptr = ptr<const T>;\n"
     "int use(int a) { ptr<int> p = addr(a); cptr<int> q = p; holder_of<int> h = {&a, {}}; bool_constant<false> f;\n"
     "  lib::pairing<char> e = {'a', 'b'}; lib::pairing<int, long> l = {1, 2};\n"
     "  return *p + *q + h.get() + h.t.value + f.value + e.v + (int) l.v +\n"
     "    (int) sizeof(same<double>) + constant<int, 4>::value; }\n"),
    # Class template instances the prefix made (by a routine's object, a
    # typedef, a declaration of an object, a partial specialization's, in a
    # namespace, with defaults and non-type arguments): the same classes
    # after the stop, their member bodies read where the unit first uses
    # them (in the prefix's routines or only after the stop: an unnamed
    # parameter, a virtual function, a static one), their members defined
    # outside made once at the unit's end; instances of other arguments
    # made after the stop.
    ("class-instance-in-prefix", "template <class T> struct box { T v; };\ninline int f() { box<int> b = {1}; return b.v; }\n",
     "int use() { box<int> b{1}; return b.v + f(); }\n"),
    ("class-instances-in-prefix",
     "namespace geo {\ntemplate <class T, int N = 2> struct vec {\n  T a[N];\n"
     "  T sum() const { T s = T(); for (int i = 0; i < N; ++i) s += a[i]; return s; }\n"
     "  T at(int i, int /*unused*/) const { return a[i]; }\n"
     "  vec scaled(T k) const { vec r = *this; for (int i = 0; i < N; ++i) r.a[i] *= k; return r; }\n"
     "  static int dims() { return N; }\n  virtual ~vec() {}\n  virtual T first() const { return a[0]; }\n"
     "  T used_later() const;\n  static int made;\n};\n"
     "template <class T, int N> T vec<T, N>::used_later() const { return a[N - 1] * 3; }\n"
     "template <class T, int N> int vec<T, N>::made = N * 10;\n}\n"
     "template <class T> struct pair2 { T x, y; T dot(const pair2& o) const { return x * o.x + y * o.y; } };\n"
     "template <class T> struct pair2<T*> { T* p; T get() const { return *p; } };\n"
     "typedef geo::vec<int> vi;\n"
     "inline int use_in_prefix(int k) { vi v; v.a[0] = k; v.a[1] = 2; return v.sum() + v.scaled(2).at(1, 0); }\n"
     "inline long other(long k) { geo::vec<long, 3> w; w.a[0] = w.a[1] = w.a[2] = k; return w.first(); }\n"
     "extern pair2<int> gp;\ninline int ptr(int* q) { pair2<int*> p = {q}; return p.get(); }\n",
     "pair2<int> gp = {1, 2};\n"
     "int use(int k) { vi v; v.a[0] = k; v.a[1] = 5; geo::vec<int, 4> four = {}; geo::vec<long, 3> w; w.a[0] = 1; w.a[1] = 2; w.a[2] = 3;\n"
     "  return v.sum() + use_in_prefix(k) + (int) other(k) + v.used_later() + four.dims() + gp.dot(gp) + (int) w.sum() + ptr(&k) +\n"
     "    vi::dims() + vi::made + geo::vec<long, 3>::made + four.used_later(); }\n"),
    # An explicit specialization (a class of its own, its member defined
    # outside), an instance over a function template's parameter (in its
    # parameter's type) and one a class template's member names, each made
    # in the prefix, used again after the stop.
    ("instances-specialized-and-dependent",
     "template <class T> struct box { T v; T get() const { return v; } };\n"
     "template <> struct box<char> { int c; int get() const { return c + 100; } int extra() const; };\n"
     "int box<char>::extra() const { return c * 3; }\n"
     "template <class T> T unwrap(const box<T>& b) { return b.get(); }\n"
     "template <class T> struct holder { box<T> inner; T twice() const { return inner.get() * 2; } };\n"
     "inline int f(int a) { box<char> c = {a}; holder<int> h = {{a}}; return c.get() + unwrap(h.inner) + h.twice(); }\n",
     "int use(int a) { box<char> c = {2}; box<long> l = {3}; holder<short> s = {{4}};\n"
     "  return f(a) + c.extra() + (int) unwrap(l) + s.twice() + unwrap(c); }\n"),
    # A member defined outside made in the prefix for a constant
    # evaluation (its place in the queue of waiting members left empty),
    # another still waiting.
    ("instance-member-for-a-constant",
     "template <class T> struct box { T v; constexpr T get() const; T plain() const; };\n"
     "template <class T> constexpr T box<T>::get() const { return v; }\n"
     "template <class T> T box<T>::plain() const { return v + 1; }\n"
     "constexpr box<int> b = {3};\nint table[b.get()];\nint k(int);\n",
     "int use(int a) { box<int> c = {a}; return c.get() + c.plain() + table[0] + b.get() + k(a); }\nint k(int a) { return a; }\n"),
    # An instance's member default arguments and noexcept conditions kept
    # to be read on first use, and its member classes kept to be defined
    # once needed, saved as they stand at the stop: a default read in the
    # prefix and used again, ones first used after the stop (naming members
    # declared later, making another instance), one never used that would
    # not be valid; conditions asked by the noexcept operator before and
    # after the stop, by a definition's call, by overriders (a class after
    # the stop, a derived template's instance), one never asked that would
    # not be valid; defaults and conditions of a member class and of a
    # member class of a member class, member classes used only after the
    # stop.
    ("instance-member-default-argument",
     "template <class T> struct box { T v; T get(T k = T(1)) const { return v + k; } };\ntypedef box<int> ib;\n"
     "inline int f() { ib b = {2}; return b.get(); }\n",
     "int use() { ib b = {1}; return b.get(); }\n"),
    ("instance-member-noexcept",
     "template <class T> struct box { T v; T get() const noexcept(noexcept(T(v))) { return v; } };\ntypedef box<int> ib;\n"
     "inline int f() { ib b = {2}; return b.v; }\n",
     "int use() { ib b = {1}; return b.get() + noexcept(b.get()); }\n"),
    ("instance-member-defaults",
     "namespace lib {\ntemplate <class T> struct box { T v; T get() const { return v; } };\n"
     "template <class T> struct counter {\n  T n;\n  static const int step = 3;\n"
     "  T add(T k = T(step), T scale = T(1)) { n += k * scale; return n; }\n"
     "  T later(T k = T(lim) + dflt()) const { return n + k; }\n"
     "  T never(T k = T::missing) const { return n + k; }\n"
     "  T boxed(box<T> b = box<T>{T(5)}) const { return n + b.get(); }\n"
     "  struct in { T w; T get(T d = T(step) * 2) const { return w + d; } };\n"
     "  static T dflt() { return T(9); }\n  static const int lim = 7;\n};\n}\n"
     "typedef lib::counter<int> ci;\ninline int f() { ci c = {1}; c.add(); c.add(2); return c.n; }\n"
     "inline long g() { lib::counter<long> c = {1}; return c.later() + c.boxed(); }\n",
     "int use() { ci c = {0}; lib::counter<int>::in i = {1}; lib::counter<long> l = {2}; lib::counter<char> k = {3};\n"
     "  return c.add() + c.later() + c.add(1, 2) + i.get() + (int) l.later() + (int) l.add() + f() + (int) g() +\n"
     "    k.boxed() + c.boxed(); }\n"),
    # Copies of a restored instance's parameters sharing its kept defaults:
    # an inheriting constructor's, read after the stop, one of them read in
    # the prefix already; a library-like container with an allocator.
    ("instance-member-default-copies",
     "template <class T> struct base {\n  T v;\n  base(T a = T(7), T b = T(2)) : v(a * b) {}\n"
     "  T get(T k = T(1)) const { return v + k; }\n};\ninline int f() { base<int> b; return b.get(); }\n"
     "template <class T> struct alloc {\n  alloc() noexcept {}\n"
     "  T* allocate(unsigned n, const void* hint = 0) { (void) hint; return static_cast<T*>(::operator new(n * sizeof(T))); }\n"
     "  void deallocate(T* p, unsigned) noexcept { ::operator delete(p); }\n};\n"
     "template <class T, class A = alloc<T> > struct vec {\n  T* b; unsigned n, cap; A a;\n"
     "  explicit vec(const A& x = A()) noexcept(noexcept(A(x))) : b(0), n(0), cap(0), a(x) {}\n"
     "  void push(const T& v, unsigned grow = 2) {\n"
     "    if (n == cap) { unsigned c = cap ? cap * grow : 1; T* p = a.allocate(c); for (unsigned i = 0; i < n; ++i) p[i] = b[i];\n"
     "      if (b) a.deallocate(b, cap); b = p; cap = c; }\n    b[n++] = v;\n  }\n"
     "  T sum(T init = T()) const noexcept(noexcept(init + init)) { for (unsigned i = 0; i < n; ++i) init = init + b[i]; return init; }\n"
     "  ~vec() { if (b) a.deallocate(b, cap); }\n};\n"
     "typedef vec<int> vi;\ninline int g() { vi v; v.push(1); v.push(2, 3); return v.sum(); }\n",
     "struct D : base<int> { using base<int>::base; };\nstruct E : base<long> { using base<long>::base; };\n"
     "int use() { D d; D d2(3); E e; base<int> b(5); vi v; vec<long> w;\n"
     "  for (int i = 0; i < 5; ++i) { v.push(i); w.push(i * 2, 4); }\n"
     "  return d.get() + d2.get(4) + (int) e.get() + b.get() + f() + v.sum(10) + (int) w.sum() + noexcept(v.sum()) +\n"
     "    noexcept(vi()) + g(); }\n"),
    ("instance-member-noexcepts",
     "template <class T> struct traits { static const bool safe = sizeof(T) < 8; };\n"
     "template <class T> struct holder {\n  T v;\n"
     "  void swap(holder& o) noexcept(noexcept(T(o.v))) { T t = v; v = o.v; o.v = t; }\n"
     "  T get() const noexcept(traits<T>::safe) { return v; }\n"
     "  T never() const noexcept(T::nothrow) { return v; }\n"
     "  T asked() const noexcept(noexcept(v + later)) { return v; }\n"
     "  virtual T over() const noexcept(traits<T>::safe) { return v; }\n"
     "  struct in { T w; T peek() const noexcept(noexcept(T(w))) { return w; } };\n  T later;\n};\n"
     "template <class T> struct deriv : holder<T> { T over() const noexcept(noexcept(T())) override { return T(); } };\n"
     "inline bool in_prefix() { holder<int> h; h.v = 1; return noexcept(h.get()); }\n"
     "inline int made() { deriv<int> d; return d.over(); }\n",
     "struct mine : holder<long> { long over() const noexcept override { return 3; } };\n"
     "int use() { holder<int> a, b; holder<int>::in i = {3}; holder<long long> w; deriv<char> dc;\n"
     "  a.v = 1; b.v = 2; w.v = 4; a.swap(b); mine m;\n"
     "  return a.get() + noexcept(a.swap(b)) + noexcept(a.get()) + noexcept(w.get()) + noexcept(a.asked()) +\n"
     "    noexcept(i.peek()) + i.peek() + (int) m.over() + made() + in_prefix() + noexcept(dc.over()) + (int) w.get(); }\n"),
    ("instance-member-classes",
     "template <class T> struct outer {\n  T n;\n  struct used { T u; };\n  used first;\n"
     "  struct in { T w; T get(T d = T(2)) const noexcept(noexcept(T(w))) { return w + d; }\n"
     "    struct deep { T x; T twice() const { return x * 2; } }; };\n"
     "  struct never { typename T::missing m; };\n};\n"
     "inline int f() { outer<int> o = {1, {2}}; return o.n + o.first.u; }\n",
     "int use() { outer<int>::in i = {1}; outer<int>::in::deep d = {3}; outer<long>::in l = {4};\n"
     "  return i.get() + noexcept(i.get()) + d.twice() + (int) l.get(5) + f(); }\n"),
    # Explicit instantiations in the prefix: "extern template" of a class
    # (its members used after the stop are not defined here, one the
    # prefix used before the directive neither), of a function template
    # (an inline one still made for its calls) and of a member; definitions
    # of a class (every member defined, used or not), of a function
    # template, of a member and of a member class; "extern template"
    # followed by a definition.
    ("extern-template-class",
     "template <class T> struct box { T v; static T made; T get() const { return v; } T twice() const; };\n"
     "template <class T> T box<T>::twice() const { return v * 2; }\ntemplate <class T> T box<T>::made = T(3);\n"
     "inline int early() { box<int> b = {4}; return b.twice(); }\nextern template struct box<int>;\n",
     "int use() { box<int> b = {1}; return b.get() + b.twice() + box<int>::made + early(); }\n"),
    ("extern-template-function",
     "template <class T> T twice(T t) { return t * 2; }\ntemplate <class T> inline T thrice(T t) { return t * 3; }\n"
     "extern template int twice<int>(int);\nextern template long thrice<long>(long);\n",
     "int use(int a) { return twice(a) + (int) thrice(2L) + (int) twice(3L); }\n"),
    ("explicit-instantiation-definitions",
     "template <class T> struct box { T v; T get() const { return v; } T twice() const; struct in { T w; T get() const { return w; } }; };\n"
     "template <class T> T box<T>::twice() const { return v * 2; }\ntemplate <class T> T id(T t) { return t + 1; }\n"
     "template struct box<long>;\ntemplate int id<int>(int);\ntemplate int box<int>::twice() const;\n"
     "template struct box<short>::in;\nextern template char box<char>::twice() const;\n",
     "int use() { box<long> b = {1}; box<char> c = {2}; return (int) b.get() + id(2) + c.twice() + c.get(); }\n"),
    ("extern-then-defined",
     "template <class T> struct box { T v; T get() const { return v; } T twice() const; };\n"
     "template <class T> T box<T>::twice() const { return v * 2; }\ntemplate <class T> T id(T t) { return t + 1; }\n"
     "extern template struct box<int>;\nextern template int id<int>(int);\nint g(int);\n",
     "template struct box<int>;\ntemplate int id<int>(int);\nint use() { box<int> b = {1}; return b.twice() + id(2); }\n"),
    # Explicit instantiations after the stop of the prefix's templates: of
    # an instance the prefix made and of new ones, definitions and
    # "extern template".
    ("explicit-instantiations-after-stop",
     "template <class T> struct box { T v; T get() const { return v; } T twice() const; };\n"
     "template <class T> T box<T>::twice() const { return v * 2; }\ntemplate <class T> T id(T t) { return t + 1; }\n"
     "inline int early() { box<int> b = {4}; return b.get() + id(1); }\n",
     "template struct box<int>;\ntemplate struct box<char>;\ntemplate long id<long>(long);\n"
     "extern template struct box<short>;\nextern template int id<int>(int);\n"
     "int use() { box<short> s = {1}; return s.twice() + s.get() + id(5) + early(); }\n"),
    # A member class of an instance explicitly specialized in the prefix:
    # a class of its own, whose members are defined once (not as an
    # instance's), also one defined after the stop.
    ("specialized-member-class",
     "template <class T> struct outer { struct in { T w; T get() const { return w; } }; T v; };\n"
     "template <> struct outer<int>::in { long z; long get() const; long twice() const { return z * 2; } };\n"
     "long outer<int>::in::get() const { return z; }\nint g(int);\n",
     "template <> struct outer<char>::in { int q; int get() const { return q; } };\n"
     "int use() { outer<int>::in i = {1}; outer<char>::in c = {2}; outer<long>::in l = {3};\n"
     "  return (int) (i.get() + i.twice() + l.get()) + c.get(); }\n"),
    ("extern-template-after-stop",
     "template <class T> struct box { T v; T get() const { return v; } T twice() const; };\n"
     "template <class T> T box<T>::twice() const { return v * 2; }\ntemplate <class T> T id(T t) { return t + 1; }\n"
     "inline int early() { box<int> b = {4}; return b.get(); }\n",
     "extern template struct box<int>;\nextern template int id<int>(int);\n"
     "int use() { box<int> b = {1}; return b.twice() + id(2) + early(); }\n"),
    # Friends defined in a class template, kept with an instance's member
    # bodies the prefix made ("friend Unit operator+(Unit, Unit)").
    ("friends-defined-in-instances",
     "template <int M> struct Unit { double v; constexpr explicit Unit(double x) : v(x) {}\n"
     "  friend constexpr Unit operator+(Unit a, Unit b) { return Unit(a.v + b.v); }\n"
     "  friend bool operator<(Unit a, Unit b) { return a.v < b.v; } };\n"
     "typedef Unit<1> Length;\nconstexpr Length times(Length a, Length b) { return Length(a.v * b.v); }\n",
     "int use() { Length a(1.5), b(2); Unit<2> c(3);\n"
     "  return (int) (a + b).v + (a < b) + (int) times(a, b).v + (int) (c + c).v + (c < c); }\n"),
    ("nested-member-outside", "template <class T> struct box { struct in { T f() const; T t; }; };\n"
     "template <class T> T box<T>::in::f() const { return t; }\nint g(int);\n",
     "int use() { box<int>::in i{1}; return i.f(); }\n"),
    # Member classes defined outside their class template: of the
    # template, of a partial specialization, of a nested class and in a
    # namespace, made with each instance (the prefix's own instance's
    # made before the stop, the others after it).
    ("member-classes-outside",
     "template <class T> struct list { struct node; struct iter; node* head; int size() const; };\n"
     "template <class T> struct list<T>::node { T v; node* next; T get() const { return v; } };\n"
     "template <class T> struct list<T>::iter { node* at; T operator*() const { return at->v; } };\n"
     "template <class T> int list<T>::size() const { int n = 0; for (node* p = head; p; p = p->next) ++n; return n; }\n"
     "template <class T> struct pp { int k() const { return 0; } };\n"
     "template <class T> struct pp<T*> { struct in; int k() const { return 1; } };\n"
     "template <class T> struct pp<T*>::in { T* p; T get() const { return *p; } };\n"
     "namespace lib { template <class T> struct A { struct B; struct C { struct D; }; };\n"
     "  template <class T> struct A<T>::B { T b; };\n"
     "  template <class T> struct A<T>::C::D { T d; T twice() const { return d + d; } }; }\n"
     "inline int f() { list<int>::node n = {1, 0}; list<int> l = {&n}; return l.size() + n.get(); }\nint g(int);\n",
     "int use(int a) { list<long>::node n = {2, 0}; list<long> l = {&n}; list<long>::iter i = {&n}; list<int>::iter j = {0};\n"
     "  pp<int*>::in q = {&a}; lib::A<char>::B b = {'c'}; lib::A<short>::C::D d = {4};\n"
     "  return f() + l.size() + (int) *i + (j.at != 0) + q.get() + b.b + d.twice() + pp<int>().k(); }\n"),
    # Members of nested classes defined outside: functions, a constructor
    # and a static data member, two classes deep, for the prefix's
    # instance and for those made after the stop.
    ("nested-members-outside",
     "template <class T> struct dist { struct param { T lo, hi; T width() const; void init(); param(T a, T b); };\n"
     "  param p; T span() const { return p.width(); } };\n"
     "template <class T> T dist<T>::param::width() const { return hi - lo; }\n"
     "template <class T> void dist<T>::param::init() { lo = 0; }\n"
     "template <class T> dist<T>::param::param(T a, T b) : lo(a), hi(b) {}\n"
     "template <class T> struct deep { struct a { struct b { static int k; int get() const; }; }; };\n"
     "template <class T> int deep<T>::a::b::get() const { return (int) sizeof(T) + k; }\n"
     "template <class T> int deep<T>::a::b::k = 3;\n"
     "inline int f() { dist<int> d = {{1, 5}}; return d.span(); }\nint g(int);\n",
     "int use(int a) { dist<long> d = {{2, 9}}; d.p.init(); dist<int> e = {{a, 7}}; deep<char>::a::b b;\n"
     "  return f() + (int) d.span() + e.span() + b.get() + deep<long>::a::b::k; }\n"),
    # A partial specialization's nested class's member and member class
    # defined outside, and a member template of a nested class defined
    # outside, its instances made after the stop.
    ("nested-members-of-partials",
     "template <class T> struct A { int k() const { return 0; } };\n"
     "template <class T> struct A<T*> { struct B { T* p; T get() const; struct C; }; };\n"
     "template <class T> T A<T*>::B::get() const { return *p; }\n"
     "template <class T> struct A<T*>::B::C { T c; };\n"
     "template <class T> struct Q { struct R { template <class U> U as() const; int v; }; };\n"
     "template <class T> template <class U> U Q<T>::R::as() const { return U(v); }\n"
     "int g(int);\n",
     "int use(int a) { A<int*>::B b = {&a}; A<long*>::B::C c = {3}; Q<int>::R r = {4}; return b.get() + (int) c.c + r.as<int>() + (int) r.as<double>(); }\n"),
    # Member class templates defined outside their class template (of the
    # template, of a nested class, of a partial specialization, over a
    # non-type parameter too), used by a member defined outside, their
    # instances all made after the stop. (One whose template the prefix
    # made an instance of is still compiled from source.)
    ("member-class-templates-outside",
     "template <class T> struct A {\n"
     "  T base;\n"
     "  template <class U> struct In;\n"
     "  template <class U> int wrap(U u) const;\n"
     "  struct N { template <class V> struct Deep; };\n"
     "};\n"
     "template <class T> template <class U> struct A<T>::In {\n"
     "  T t; U u;\n"
     "  static const int tag = sizeof(T) * 10 + sizeof(U);\n"
     "  int size() const { return (int)(sizeof(T) * 10 + sizeof(U)); }\n"
     "  T sum() const { return t + (T)u; }\n"
     "};\n"
     "template <class T> template <class U> int A<T>::wrap(U u) const { In<U> in = {base, u}; return (int)in.sum(); }\n"
     "template <class T> template <class V> struct A<T>::N::Deep { V v; T t; };\n"
     "template <class T> struct B { template <class U, int N> struct Arr; };\n"
     "template <class T> template <class U, int N> struct B<T>::Arr { T head; U rest[N]; };\n"
     "template <class T> struct P {};\n"
     "template <class T> struct P<T*> { template <class U> struct M; };\n"
     "template <class T> template <class U> struct P<T*>::M { T* p; U u; };\n"
     "int g(int);\n",
     "int use() {\n"
     "  A<int>::In<char> a = {1, 'x'}; A<double>::In<short> b = {2.5, 3}; A<long> early = {5};\n"
     "  B<char>::Arr<int, 3> arr = {'q', {1, 2, 3}}; A<int>::N::Deep<char> d = {'d', 4}; P<int*>::M<long> m = {0, 7};\n"
     "  return a.size() + b.size() + (int) b.sum() + early.wrap(7) + A<int>{3}.wrap('a') + A<int>::In<double>::tag + arr.rest[2] + (int) sizeof(B<double>::Arr<char, 5>) + d.t + (int) m.u;\n"
     "}\n"),
    ("member-class-template-outside-instance",
     "template <class T> struct same { template <class U> struct in; };\n"
     "template <class T> template <class U> struct same<T>::in { U u; };\nsame<int> w;\nint g(int);\n",
     "int use() { same<int>::in<char> i = {'c'}; return i.u + g(1); }\nint g(int a) { return a; }\n"),
    # The library's own forms: a stream's sentry, a member class defined
    # outside with its constructor defined outside it, used by a member
    # and named by "extern template" of the prefix and an explicit
    # instantiation after the stop; a distribution's parameter record
    # whose member, defined outside, its constructor calls.
    ("library-member-classes",
     "namespace lib {\n"
     "  template <class C, class Tr = int> class basic_in {\n"
     "  public:\n"
     "    class sentry;\n"
     "    C buf; bool good;\n"
     "    basic_in(C c) : buf(c), good(true) {}\n"
     "    C get();\n"
     "  };\n"
     "  template <class C, class Tr> class basic_in<C, Tr>::sentry {\n"
     "    bool ok;\n"
     "  public:\n"
     "    explicit sentry(basic_in& is, bool noskip = false);\n"
     "    operator bool() const { return ok; }\n"
     "  };\n"
     "  template <class C, class Tr> basic_in<C, Tr>::sentry::sentry(basic_in& is, bool noskip) : ok(is.good && !noskip) {}\n"
     "  template <class C, class Tr> C basic_in<C, Tr>::get() { sentry s(*this); return s ? buf : C(); }\n"
     "  extern template class basic_in<char>;\n"
     "  template <class R> class gamma {\n"
     "  public:\n"
     "    struct param_type { R alpha, malpha; param_type(R a) : alpha(a) { _M_initialize(); } void _M_initialize(); };\n"
     "    param_type p;\n"
     "    gamma(R a) : p(a) {}\n"
     "    R m() const { return p.malpha; }\n"
     "  };\n"
     "  template <class R> void gamma<R>::param_type::_M_initialize() { malpha = alpha * 2; }\n"
     "}\n"
     "inline int f() { lib::basic_in<char> in('x'); return in.get(); }\n"
     "int g(int);\n",
     "template class lib::basic_in<long>;\n"
     "int use(int a) { lib::basic_in<char> c('a'); lib::basic_in<int> i(a); lib::basic_in<char>::sentry s(c, true); lib::gamma<double> gd(1.5); lib::gamma<float> gf(2);\n"
     "  return f() + c.get() + i.get() + (bool) s + (int) gd.m() + (int) gf.m(); }\n"),
    # Unnamed template template parameters (their own lists saved with
    # them, no stand-in): a pack of them with a partial specialization
    # over a named one, one beside a type parameter, a function
    # template's, and one before a named one with a default in a
    # namespace, with instances the prefix made and more after the stop.
    ("unnamed-template-template-parameters",
     "template <int N> struct abi_a { static const int size = N; };\n"
     "template <int N> struct abi_b { static const int size = N * 2; };\n"
     "template <template <int> class...> struct abi_list { static const int first = 0; };\n"
     "template <template <int> class A0> struct abi_list<A0> { static const int first = A0<4>::size; };\n"
     "template <template <class> class, class T> struct wrap { T t; };\n"
     "template <class T, template <class> class> T pick(T t) { return t + 1; }\n"
     "namespace lib { template <template <int> class, template <int> class B = abi_b> struct two { static const int v = B<3>::size; }; }\n"
     "inline int f() { return abi_list<abi_a>::first + lib::two<abi_a>::v; }\n"
     "int g(int);\n",
     "template <class T> struct one { T v; };\n"
     "int use() { wrap<one, int> w = {3}; return f() + abi_list<abi_b, abi_a>::first + abi_list<>::first + abi_list<abi_b>::first + w.t + pick<int, one>(2) + lib::two<abi_a, abi_b>::v + lib::two<abi_b>::v; }\n"),
    ("template-template-parameter", "template <template <class> class C> struct holder { C<int> c; };\nint g(int);\n",
     "template <class T> struct one { T t; };\nint use() { holder<one> h; h.c.t = 1; return h.c.t; }\n"),
    # Template template parameters of class, function and alias templates
    # (their stand-ins restored with them): deduced from an argument's
    # class, a default naming a template, a pack of them, partial
    # specializations over them (the library's detector among them), one
    # whose own list holds another, a declaration and a definition naming
    # the parameter otherwise, and instances over templates the prefix
    # made (their mangled names the same), a member of a partial specialization
    # over one defined outside, and a last declaration over one.
    ("template-template-deduced",
     "template <class T> struct one { T t; };\ntemplate <class T> struct two { T a, b; };\n"
     "template <template <class> class C, class T> int size_of(const C<T>&) { return (int) sizeof(C<T>); }\n"
     "template <template <class> class C = one> struct holder { C<int> c; };\n"
     "template <template <class> class... Cs> struct many { int n = sizeof...(Cs); };\nint g(int);\n",
     "int use() { holder<> h; holder<two> k; many<one, two> m; one<char> o; h.c.t = 1;\n"
     "  return size_of(o) + size_of(k.c) + h.c.t + m.n; }\n"),
    ("template-template-partial",
     "template <class T> struct pick { enum { v = 0 }; };\n"
     "template <template <class> class C, class T> struct pick<C<T> > { enum { v = 1 }; };\n"
     "template <class D, class V, template <class...> class Op, class... A> struct detector { typedef D type; };\n"
     "template <class D, template <class...> class Op, class... A> struct detector<D, decltype((void)0), Op, A...>"
     " { typedef int type; };\n"
     "template <class T> using ptr = T*;\ntemplate <template <class> class A, class T> using apply = A<T>;\n"
     "template <class T> struct one { T t; };\nint g(int);\n",
     "int use() { apply<ptr, int> p = 0; detector<long, int, ptr, char>::type x = 3;\n"
     "  return (int) x + (p == 0) + pick<one<int> >::v + pick<int>::v; }\n"),
    ("template-template-nested",
     "template <class T> struct one { T t; };\n"
     "template <template <template <class> class Y> class X> struct outer { X<one> x; };\n"
     "template <template <class> class C> struct inner { C<int> c; };\n"
     "template <template <class> class C> struct split;\n"
     "template <template <class> class D> struct split { D<int> d; int get() const; };\n"
     "template <template <class> class E> int split<E>::get() const { return d.t; }\nint g(int);\n",
     "int use() { outer<inner> o; o.x.c.t = 2; split<one> s; s.d.t = 3; return o.x.c.t + s.get(); }\n"),
    ("template-template-last",
     "template <class T> struct one { T t; };\ntemplate <class T> struct pick { int f() const { return 0; } };\n"
     "template <template <class> class C, class T> struct pick<C<T> > { int f() const; };\n"
     "template <template <class> class C, class T> int pick<C<T> >::f() const { return 7; }\n"
     "template <template <class> class C>\nstruct last { C<int> c; };\n",
     "int use() { last<one> l; l.c.t = 1; pick<one<char> > p; pick<int> q; return l.c.t + p.f() + q.f(); }\n"),
    # Own lists nested 20 deep are saved; 40 deep, still compiled from
    # source with its reason.
    ("template-template-deep",
     "template <" + nested_template_param(20) + "> struct deep {};\n"
     "template <class T> struct one { T t; };\nint g(int);\n",
     "int use() { return 0; }\n"),
    ("template-template-too-deep",
     "template <" + nested_template_param(40) + "> struct deep {};\n"
     "int g(int);\n",
     "int use() { return 0; }\n"),
    ("template-template-instances",
     "template <class T> struct one { T t; };\n"
     "template <template <class> class C> struct holder { C<int> c; int get() const { return c.t; } };\n"
     "template <template <class> class C> int make() { C<int> c; c.t = 4; return c.t; }\n"
     "holder<one> made;\nint in_prefix() { return make<one>() + made.get(); }\n",
     "int use() { holder<one> h; h.c.t = 1; return make<one>() + in_prefix() + h.get(); }\n"),
    # A class template added to std (made before the prefix) is saved.
    ("class-template-in-std", "namespace std { template <class T> struct mine { T v; }; }\nint g(int);\n",
     "int use() { std::mine<int> m{1}; return m.v; }\n"),
    # An alias template over an expression of its parameters, still
    # compiled from source with its reason.
    # Variable templates at file scope and in a namespace: instances named
    # by type and by value, explicit specializations, an instance whose
    # initializer names other instances, instances in constant expressions
    # (a bound, static_assert, a template argument), a mutable instance
    # written through its name, one read in a function template (a
    # dependent instance), "{}", "()" and auto-typed ones, internal ones
    # and an explicit instantiation; after the stop the prefix's instances
    # are the same variables, and new ones are made.
    ("variable-templates",
     "template <class T> constexpr T pi = T(3.1415926535897932385L);\n"
     "template <class T> T counter = T(10);\n"
     "template <> int counter<char> = 77;\n"
     "template <int N> constexpr long fact = N * fact<N - 1>;\n"
     "template <> constexpr long fact<0> = 1;\n"
     "template <class T, int Scale = 3> constexpr T scaled = T(Scale) * T(2);\n"
     "namespace geo { template <class T> T origin = T(-1); template <class T> const T unit{1}; }\n"
     "template <class T> constexpr auto twice_size = 2 * sizeof(T);\n"
     "template <class T> T direct(5);\n"
     "template <class T> static int hidden = (int) sizeof(T) + 1;\n"
     "template <int N> struct Holder { static const int value = N; };\n"
     "template <class T> T area(T r) { return pi<T> * r * r; }\n"
     "static_assert(fact<5> == 120, \"fact\");\n"
     "char bytes[twice_size<int> + fact<3>];\n"
     "template float pi<float>;\n"
     "inline int f() { ++counter<int>; geo::origin<long> += 2; return (int) area(2.0) + counter<int> + hidden<char> + Holder<fact<4>>::value; }\n"
     "int g(int);\n",
     "int use(int a) { counter<long> = a; counter<int> += 3;\n"
     "  return f() + (int) sizeof bytes + (int) pi<double> + (int) area(1.5f) + counter<int> + (int) counter<long> + counter<char> +\n"
     "    (int) fact<6> + scaled<int> + (int) scaled<double, 5> + (int) geo::origin<long> + (int) geo::origin<short> +\n"
     "    geo::unit<int> + (int) twice_size<double> + direct<int> + hidden<char> + hidden<long> + (int) pi<float> +\n"
     "    (int) *&counter<short>; }\n"),
    # Partial specializations: a pointer pattern (read in static_assert),
    # one naming the template again, two patterns with an explicit
    # specialization where both match, one of another type, a non-type
    # pattern and one declared without an initializer; instances of each
    # made in the prefix and after the stop.
    ("variable-template-partials",
     "template <class T> constexpr bool is_ptr = false;\n"
     "template <class T> constexpr bool is_ptr<T*> = true;\n"
     "template <class T> constexpr int depth = 0;\n"
     "template <class T> constexpr int depth<T*> = 1 + depth<T>;\n"
     "template <class T, class U> const char* pair_kind = \"other\";\n"
     "template <class T> const char* pair_kind<T, T> = \"same\";\n"
     "template <class T> const char* pair_kind<T, int> = \"int\";\n"
     "template <> const char* pair_kind<int, int> = \"both int\";\n"
     "template <class T> T scale = T(2);\n"
     "template <class T> T* scale<T*> = nullptr;\n"
     "template <int N, class T> constexpr int sized = N;\n"
     "template <class T> constexpr int sized<0, T> = int(sizeof(T));\n"
     "template <class T> int zeroed = 5;\n"
     "template <class T> int zeroed<T&>;\n"
     "static_assert(is_ptr<int*> && !is_ptr<int>, \"ptr\");\n"
     "static_assert(depth<char***> == 3, \"depth\");\n"
     "inline int f() { return pair_kind<char, int>[0] + sized<0, short> + scale<int>; }\n"
     "int g(int);\n",
     "int use() { return f() + is_ptr<long*> + is_ptr<char> + depth<int**> + depth<char***> + pair_kind<long, long>[0] +\n"
     "  pair_kind<char, int>[0] + pair_kind<int, int>[0] + pair_kind<char, short>[0] + (int) scale<double> +\n"
     "  (scale<int*> ? 1 : 0) + sized<4, char> + sized<0, double> + zeroed<int> + zeroed<int&>; }\n"),
    # After the stop: an explicit specialization of an instance the prefix
    # made, a second definition of a template, an instance two partial
    # specializations match equally, and arguments that do not fit: the
    # errors from source.
    ("variable-templates-errors-after",
     "template <class T> T counter = T(10);\n"
     "template <class T, class U> int both = 0;\n"
     "template <class T> int both<T, int> = 1;\n"
     "template <class T> int both<int, T> = 2;\n"
     "inline int f() { return counter<int>; }\nint g(int);\n",
     ("int use() { return counter<int> + both<char, int> + counter<long>; }\n",
      "template <> int counter<int> = 3;\ntemplate <class T> T counter = T(1);\n"
      "int use() { return counter<int> + both<int, int> + counter<1>; }\n")),
    # A static data member template is still compiled from source.
    ("member-variable-templates",
     "struct S { template <class T> static constexpr T k = T(2); };\nint g(int);\n",
     "int use() { return S::k<int> + g(1); }\nint g(int a) { return a; }\n"),
    # Constructors inherited from bases' constructor templates ("using
    # Base::Base;"): beside a plain constructor, of a class template's
    # instance, from two bases; instances inherited in the prefix (the
    # same constructors after the stop) and new ones after it.
    ("inherited-constructor-templates",
     "struct Base { int v; template <class T> Base(T t) : v((int) t + 1) {} Base(int a, int b) : v(a * b) {} };\n"
     "struct Derived : Base { using Base::Base; };\n"
     "template <class T> struct Box { T held; template <class U> Box(U u, int k) : held((T) u * k) {} };\n"
     "struct Boxed : Box<long> { using Box<long>::Box; };\n"
     "struct Tag { int t; template <class T> explicit Tag(T* p) : t(p ? 1 : 0) {} Tag() : t(0) {} };\n"
     "struct Both : Base, Tag { using Base::Base; using Tag::Tag; Both() : Base(0), Tag() {} };\n"
     "inline int f() { Derived d(2.5); Boxed b('a', 2); int x = 0; Both t(&x); return d.v + (int) b.held + t.t; }\n"
     "int g(int);\n",
     "int use(int a) { Derived d(2.5); Derived e('a'); Derived p(2, 3); Boxed b('a', 2); Boxed c(1.5, a);\n"
     "  Both t(&a); char s = 1; Both u(&s); return f() + d.v + e.v + p.v + (int) b.held + (int) c.held + t.t + u.t; }\n"),
    # After the stop, a construction no inherited constructor takes and one
    # whose inherited instance does not compile: the errors from source.
    ("inherited-constructor-templates-errors-after",
     "struct Base { int v; template <class T> Base(T t) : v(t.size()) {} };\n"
     "struct Derived : Base { using Base::Base; };\n"
     "struct S { int size() const { return 3; } };\n"
     "inline int f() { Derived d(S{}); return d.v; }\nint g(int);\n",
     ("int use() { Derived d(S{}); return d.v; }\n",
      "int use() { Derived d(S{}); Derived e(1.5); Derived k(S{}, 2); return d.v + e.v + k.v; }\n")),
    # Defaults of function templates' parameters over the template's
    # parameters ("T* p = 0", "T k = T(5)" of a constructor template, a
    # decltype parameter's "= 0", an array of a pack's count), read for
    # each instance a call uses them in: instances the prefix read them
    # for, more after the stop.
    ("kept-default-arguments",
     "template <class T> int f(T* p = 0) { return p != 0; }\n"
     "struct S { long v; template <class T = int> S(T k = T(5)) : v((long) k * 3) {} };\n"
     "template <class T> int g(T t, T u = T() + 1) { return (int) (t + u); }\n"
     "template <class T> void take(const T&) {}\n"
     "template <class T> int by_list(T, decltype(take<const T&>({}))* = 0) { return 1; }\n"
     "template <class... T> int counted(char (*)[sizeof...(T) + 1] = 0) { return (int) sizeof...(T); }\n"
     "inline int pre() { S s; return f<int>() + g(1) + (int) s.v + by_list(2) + counted<int>(); }\nint h(int);\n",
     "int use(int a) { S s, t(2.5); return f<char>() + f<int>() + g(a) + g(2.5) + g('a', 'b') + (int) s.v + (int) t.v +\n"
     "  by_list(2.5) + counted<int, char>() + counted<>() + pre(); }\n"),
    # A default no instance takes ("T::nothing"), used after the stop; a
    # call with too few arguments.
    ("kept-default-arguments-errors-after",
     "template <class T> int bad(T t, int u = T::nothing) { return t + u; }\n"
     "template <class T> int ok(T t, T u = T(2)) { return t + u; }\nint h(int);\n",
     ("int use(int a) { return ok(a) + bad(a, 1); }\n",
      "int use(int a) { return ok(a) + bad(a) + ok(); }\n")),
    # Alias templates over decltype ("decltype(declval<T&>().size())"),
    # over enable_if conditions and over other alias templates' parameters
    # (void_t in a detector, the library's __void_t), beside function
    # templates whose signatures hold decltype: detection after the stop
    # picks the same specializations and overloads.
    ("alias-over-decltype",
     "template <class T> T&& declval();\n"
     "template <class...> using void_t = void;\n"
     "template <bool B, class T = void> struct enable_if {};\ntemplate <class T> struct enable_if<true, T> { typedef T type; };\n"
     "template <bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;\n"
     "template <class T> using size_call_t = decltype(declval<T&>().size());\n"
     "template <class T, class V> using sum_t = decltype(declval<T>() + declval<V>());\n"
     "template <class T> using if_byte = typename enable_if<sizeof(T) == 1, int>::type;\n"
     "template <class T, class = void> struct has_size { static const bool value = false; };\n"
     "template <class T> struct has_size<T, void_t<typename T::size_type> > { static const bool value = true; };\n"
     "template <class T> auto twice(T t) -> decltype(t + t) { return t + t; }\n"
     "struct box { typedef int size_type; int size() { return 3; } };\n"
     "static_assert(has_size<box>::value && !has_size<int>::value, \"detected\");\nint h(int);\n",
     "struct bag { typedef long size_type; long size() { return 4; } };\n"
     "int use(int a) { size_call_t<box> n = 2; sum_t<int, double> d = 1.5; size_call_t<bag> m = 1; return has_size<box>::value +\n"
     "  has_size<bag>::value + has_size<char>::value + n + m + (int) d + (if_byte<char>) 1 + twice(a) + (int) sizeof(sum_t<char, long>); }\n"),
    ("alias-over-decltype-errors-after",
     "template <class T> T&& declval();\n"
     "template <class T> using size_call_t = decltype(declval<T&>().size());\n"
     "template <bool B, class T = void> struct enable_if {};\ntemplate <class T> struct enable_if<true, T> { typedef T type; };\n"
     "template <class T> using if_byte = typename enable_if<sizeof(T) == 1, int>::type;\n"
     "struct box { int size() { return 3; } };\nint h(int);\n",
     ("int use() { size_call_t<box> n = 2; if_byte<char> b = 1; return n + b; }\n",
      "int use() { size_call_t<box> n = \"x\"; if_byte<long> b = 1; return n + b; }\n")),
    # An alias template over another's use with a condition over its own
    # parameters; a function template's signature naming such an alias
    # (a condition composed for the function's parameters) still refuses
    # the prefix.
    ("alias-over-alias-condition",
     "template <bool B, class T = void> struct enable_if {};\ntemplate <class T> struct enable_if<true, T> { typedef T type; };\n"
     "template <bool B, class T = void> using enable_if_t = typename enable_if<B, T>::type;\n"
     "template <class T> using if_byte = enable_if_t<sizeof(T) == 1, int>;\nint h(int);\n",
     "int use() { if_byte<char> b = 1; if_byte<signed char> c = 2; return b + c; }\n"),
    ("alias-condition-in-signature",
     "template <bool B, class T = void> struct enable_if {};\ntemplate <class T> struct enable_if<true, T> { typedef T type; };\n"
     "template <class T> using if_byte = typename enable_if<sizeof(T) == 1, int>::type;\n"
     "template <class T> if_byte<T> byte(T) { return 1; }\ntemplate <class T> int byte(...) { return 0; }\nint h(int);\n",
     "int use() { return byte<char>('a') + byte<int>(1); }\n"),
    ("alias-decltype-in-partial",
     "template <class T> T&& declval();\ntemplate <class...> using void_t = void;\n"
     "template <class T> using size_call_t = decltype(declval<T&>().size());\n"
     "template <class T, class = void> struct has_size { static const bool value = false; };\n"
     "template <class T> struct has_size<T, void_t<size_call_t<T> > > { static const bool value = true; };\nint h(int);\n",
     "struct bag { long size() { return 4; } };\nint use() { return has_size<bag>::value + has_size<int>::value; }\n"),
    # An alias template over an expression of its parameters ("sizeof(T)").
    ("alias-over-expression",
     "template <class T, T v> struct constant { static const T value = v; };\n"
     "template <class T> using size_of = constant<int, sizeof(T)>;\nint g(int);\n",
     "int use() { return size_of<long>::value; }\n"),    # Member function templates of plain classes: defined in the class
    # and outside it, static and private ones, beside a member function of
    # the same name, in a class of a namespace; instances the prefix made
    # and made after the stop, each the same routine.
    ("member-templates-plain",
     "struct S { int v; template <class U> U as() const { return U(v); }\n"
     "  template <class U> static U make(int k) { return U(k * 2); }\n"
     "  template <class U> U later(U u) const;\n"
     "  int get() const { return v; } template <class U> int get(U u) const { return v + (int) u; }\n"
     "  int peek() const { return hidden<int>(); }\n"
     "private: template <class U> U hidden() const { return U(v - 1); } };\n"
     "template <class U> U S::later(U u) const { return u + U(v); }\n"
     "namespace lib { struct T { template <class U> constexpr U twice(U u) const { return u + u; } }; }\n"
     "inline int in_prefix() { S s{2}; lib::T t; return s.as<int>() + S::make<int>(3) + t.twice(4); }\n"
     "int g(int);\n",
     "int use(int a) { S s{a}; lib::T t;\n"
     "  return s.as<int>() + (int) s.as<double>() + S::make<long>(a) + s.later(2) + s.get() + s.get(1.5) + s.peek() +\n"
     "    in_prefix() + t.twice(a) + (int) t.twice(2.5); }\n"),
    # Member function templates of class templates' instances the prefix
    # made (defined in the class, static, beside a member function of
    # their name, and defined outside the class template), used in the
    # prefix and after the stop, and of instances made after the stop.
    ("member-templates-of-instances",
     "template <class T> struct box { T v; template <class U> U as() const { return U(v) + 1; }\n"
     "  template <class U> static U make(T t) { return U(t * 2); }\n"
     "  int get() const { return v; } template <class U> int get(U u) const { return v + (int) u; } };\n"
     "template <class T> struct outer { T w; template <class U> U as() const; };\n"
     "template <class T> template <class U> U outer<T>::as() const { return U(w) * 3; }\n"
     "typedef box<int> bi;\n"
     "inline int f() { bi b{1}; outer<int> o{2}; return b.as<int>() + bi::make<long>(2) + b.get(3) + o.as<int>(); }\n"
     "int g(int);\n",
     "int use(int a) { bi b{a}; box<long> l{2}; outer<int> o{1}; outer<char> p{'a'};\n"
     "  return f() + b.as<int>() + (int) b.as<double>() + bi::make<int>(a) + l.as<int>() + b.get() + b.get(2L) +\n"
     "    o.as<int>() + p.as<int>(); }\n"),
    # Constructor templates: beside a constructor, alone (a pack of
    # parameters, explicit), of a class template's instances (converting
    # from another instance); instances made in the prefix and after.
    ("constructor-templates",
     "struct Buffer { int n; Buffer() : n(0) {} template <class T> Buffer(const T* p, int count) : n(count + (int) *p) {} };\n"
     "struct Cell { int v; template <class... T> explicit Cell(T... tail) : v(sizeof...(tail)) {} };\n"
     "template <class T> struct Pt { T x; Pt() : x() {} template <class U> Pt(const Pt<U>& o) : x(o.x + 1) {} };\n"
     "inline int f() { int a[2] = {1, 2}; Buffer b(a, 2); Cell c(1, 2); Pt<long> p; Pt<int> q(p); return b.n + c.v + q.x; }\n"
     "int g(int);\n",
     "int use(int a) { char s[2] = {3, 4}; Buffer b(s, 1); Buffer e; Cell c(1, 2, a); Cell d; Pt<char> p; Pt<int> q(p);\n"
     "  Pt<long> r(q); return f() + b.n + e.n + c.v + d.v + q.x + (int) r.x; }\n"),
    # Conversion function templates of a class and of a class template's
    # instances (to a pointer and to any type), beside a member function;
    # conversions made in the prefix and after the stop; then one whose
    # instance after the stop does not compile (the errors from source).
    ("conversion-templates",
     "struct Any { int v; template <class U> operator U() const { return U(v); } int get() const { return v; } };\n"
     "template <class T> struct Wrap { T t; template <class U> operator U*() const { return nullptr; }\n"
     "  template <class U> operator U() const { return U(t) + 1; } };\n"
     "inline int f() { Any a{1}; Wrap<int> w{2}; long l = a; int k = w; char* p = w; return (int) l + k + (p ? 1 : 0); }\n"
     "int g(int);\n",
     "int use() { Any a{3}; double d = a; Wrap<int> w{4}; Wrap<char> c{'a'}; long l = w; int* p = w; int k = c;\n"
     "  return f() + (int) d + (int) l + (p ? 1 : 0) + k + static_cast<short>(a) + a.get(); }\n"),
    ("conversion-templates-errors-after",
     "struct Any { int v; template <class U> operator U() const { return U(v); } };\n"
     "struct P { int* p; };\nint g(int);\n",
     ("int use() { Any a{3}; long l = a; return (int) l; }\n",
      "int use() { Any a{3}; P x = a; long l = a; return (int) l + (x.p ? 1 : 0); }\n")),
    # After the stop, a private member template named outside its class
    # and one no argument deduces: the errors from source.
    ("member-templates-errors-after",
     "struct S { int v; template <class U> U as() const { return U(v); }\n"
     "private: template <class U> U hidden() const { return U(v - 1); } };\nint g(int);\n",
     ("int use(int a) { S s{a}; return s.as<int>(); }\n",
      "int use(int a) { S s{a}; return s.hidden<int>() + s.as(); }\n")),
    # Member operator templates of a plain class (compound assignment,
    # call, less-than, subscript) and of a class template (assignment from
    # another instance, multiplication, a friend template defined in it),
    # with instances made in the prefix and after the stop; after the stop
    # instances that do not compile give the errors from source, in the
    # header.
    ("member-operator-templates",
     OPERATOR_TEMPLATES,
     "int use() { num n{5}; n += 'a'; n += 1L; wrap<short> s{2}; wrap<int> i{7}; s = i; wrap<int> d = 9 - i;\n"
     "  return pre() + n(2.0, 3) + n(1, 1) + (n < n) + n[1u] + s * 3.0 + i * 'b' + d.v + (1.5 - i).v; }\n"),
    ("member-operator-templates-errors-after",
     OPERATOR_TEMPLATES,
     ("int use() { num n{5}; n += 1L; return n(1, 1) + pre(); }\n",
      "struct P { int* p; };\n"
      "int use() { num n{5}; P p; n += p; wrap<int> i{7}; wrap<P> w; i = w; return n(p, 1) + pre(); }\n")),
]

# The prefix of the block-declarations rows: routines and variables with
# attributes declared in the blocks of inline bodies.
BLOCK_DECLARATIONS = (
    'namespace lib {\n'
    '  extern "C++" __attribute__((__noreturn__, __always_inline__)) inline void stop() noexcept {\n'
    '    void halt() noexcept __attribute__((__noreturn__)); halt(); }\n'
    '  inline int fetch(int a) { int pick(int) __attribute__((__warn_unused_result__, __pure__));\n'
    '    extern int counter __attribute__((__weak__)); return &counter ? counter + pick(a) : pick(a); }\n'
    '}\n'
    'int g(int);\n')

# C++ prefixes whose attributes leave no entry of their own or stand
# where the file scope's entries do not reach (the set "attributes"):
# externally_visible, attributes of function templates and member
# templates (read again by each instance), of locals and parameters in
# the bodies the prefix defines, alignas specifiers, the members of a
# class template's instance the prefix made; an attribute of a kind
# whose handler records more, in a template, still refuses the prefix.
ATTRIBUTE_CASES = [
    ("externally-visible",
     "void* grab(unsigned) __attribute__((__externally_visible__));\n"
     "int twice(int a) __attribute__((externally_visible));\nint twice(int a) { return a * 2; }\n",
     "int use(int a) { return twice(a) + (grab(4) != 0); }\n"),
    ("function-templates",
     "template <class T> [[noreturn]] void fail(T) { throw 1; }\n"
     "template <class T> __attribute__((always_inline)) inline T twice(T a) { return a + a; }\n"
     "template <class T> __attribute__((nonnull(1))) int first(const T* p, int n __attribute__((unused))) { return (int) *p; }\n"
     "template <class T> __attribute__((pure)) T get(const T* p) { return *p; }\n"
     "template <class T> __attribute__((warn_unused_result)) T must(T a) { return a; }\n"
     "template <class T> __attribute__((deprecated)) T old(T a) { return a; }\n"
     "template <class T> __attribute__((cold, noinline)) T slow(T a) { return a - 1; }\n"
     "inline int pre(int a) { return twice(a) + slow(a); }\nint g(int);\n",
     "int use(int a) { must(a); if (a > 9) fail(a); return pre(a) + twice(a) + first(&a, 0) + first((int*)0, 1) +\n"
     "  get(&a) + old(a) + (int) slow(2.5); }\n"),
    ("member-templates",
     "struct S { int v; template <class U> __attribute__((always_inline)) inline U as(U u __attribute__((unused))) const\n"
     "  { return U(v); } template <class U> [[noreturn]] void stop(U) const { throw 2; } };\n"
     "template <class T> struct box { T v; template <class U> __attribute__((warn_unused_result)) U to() const { return U(v); }\n"
     "  template <class U> [[noreturn]] void stop(U) const { throw 3; } };\n"
     "typedef box<int> bi;\ninline int pre(bi b) { return b.to<int>(); }\nint g(int);\n",
     "int use(int a) { S s{a}; bi b{a}; box<char> c{'a'}; b.to<long>(); if (a > 9) s.stop(1); if (a < 0) c.stop(2);\n"
     "  return s.as(2) + pre(b) + c.to<int>(); }\n"),
    ("body-attributes",
     "inline int clear(int m) { int b __attribute__((__unused__)) = m & 3; return m; }\n"
     "struct flag { bool v; void set(int m) noexcept { int b __attribute__((unused)) = m; v = true; } };\n"
     "int sum(int a __attribute__((unused)), int b) { int buf[4] __attribute__((aligned(16))) = {b};\n"
     "  static int c __attribute__((used)) = 3; alignas(8) char d = 1; return buf[0] + c + d; }\n",
     "int use(int a) { flag f; f.set(a); return clear(a) + sum(a, 2) + f.v; }\n"),
    ("alignas",
     "struct alignas(16) V { float f[4]; };\nstruct W { alignas(8) char c; int i; };\nalignas(32) int table[4];\n"
     "struct alignas(4) alignas(8) X { char c; };\nint g(int);\n",
     "int use() { V v = {}; W w = {}; return (int) alignof(V) + (int) sizeof(W) + (int) alignof(X) + table[0] +\n"
     "  (int) v.f[0] + w.i; }\n"),
    ("instance-members",
     "template <class T> struct A { void f(int x __attribute__((unused))) {}\n"
     "  __attribute__((always_inline)) inline int g() { return 1; } struct __attribute__((aligned(8))) in { char c; };\n"
     "  __attribute__((deprecated)) int old() const { return 2; } };\n"
     "typedef A<int> ai;\nint pre() { ai a; a.f(1); return a.g() + (int) sizeof(ai::in); }\n",
     "int use() { A<int> a; a.f(1); A<char> b; b.f(2); return a.g() + pre() + (int) sizeof(A<char>::in) + b.g() +\n"
     "  a.old() + b.old(); }\n"),
    ("errors-after",
     "template <class T> __attribute__((warn_unused_result, deprecated)) T must(T a) { return a; }\n"
     "template <class T> [[noreturn]] void fail(T) { throw 1; }\nstruct alignas(8) P { int a; };\nint g(int);\n",
     ("int use() { return must(1); }\n",
      "int use() { must(1); P p; p.b = 2; fail(); return must(2, 3) + missing; }\n")),
    # The copies of function templates' attributes on the instances their
    # explicit instantiation declarations and definitions made (the
    # library's "extern template istream& operator>>(istream&, unsigned
    # char*);" of a nonnull template): no scope lists an instance only
    # declared. After the stop a null argument warns, deprecated and
    # warn_unused_result instances warn, as from source.
    ("explicit-instance-attributes",
     "template <class T> __attribute__((nonnull(2))) inline int put(T c, char* s) { *s = (char) c; return 1; }\n"
     "template <class T> __attribute__((noinline, deprecated)) T slow(T a) { return a - 1; }\n"
     "template <class T> __attribute__((warn_unused_result)) T must(T a) { return a; }\n"
     "extern template int put(int, char*);\nextern template int put(char, char*);\nextern template long slow(long);\n"
     "template int must(int);\nint g(int);\n",
     "int use(int a) { char c; must(a); return put(a, &c) + put('x', &c) + (int) slow(2L) + put(a, 0) + slow(a) +\n"
     "  put(2L, &c); }\n"),
    ("explicit-instance-attributes-errors-after",
     "template <class T> __attribute__((nonnull(2))) inline int put(T c, char* s) { *s = (char) c; return 1; }\n"
     "template <class T> __attribute__((deprecated)) T slow(T a) { return a - 1; }\n"
     "extern template int put(int, char*);\nextern template long slow(long);\nint g(int);\n",
     ("int use(int a) { char c; return put(a, &c) + (int) slow(2L); }\n",
      "int use(int a) { char c; return put(a) + put(a, &c, 1) + slow(a, a) + (int) slow(2L) + put(a, 0); }\n")),
    # The library headers' own forms (GNU modes): a namespace's visibility
    # (an unknown name, dropped) and an inline namespace's abi_tag (kept: a
    # function returning its class is named with the tag), noreturn
    # function templates, unused parameters of a partial specialization's
    # members and member templates, a local's in an always_inline member,
    # gnu::may_alias, an alignment a class template's parameter gives.
    ("library-forms",
     'namespace lib __attribute__((__visibility__("default"))) {\n'
     '  template <class T> [[noreturn]] inline void throw_with(T) { for (;;) {} }\n'
     '  template <class A> struct traits;\n'
     '  template <class T> struct alloc { typedef T value_type; T* get(unsigned n __attribute__((__unused__))) { return 0; } };\n'
     '  template <class T> struct traits<alloc<T> > {\n'
     '    template <class U, class... Args> static void construct(alloc<T>& a __attribute__((__unused__)), U* p, Args&&... args) { *p = U(args...); }\n'
     '    static unsigned max_size(const alloc<T>& a __attribute__((__unused__))) noexcept { return 100; }\n'
     '  };\n'
     '  struct flag { bool v; __attribute__((__always_inline__)) void clear(int m) noexcept { int b __attribute__((__unused__)) = m & 3; v = false; } };\n'
     '  union [[gnu::may_alias]] any_data { void* p; char c[8]; };\n'
     '  template <unsigned Len, unsigned Align> struct storage { union type { unsigned char data[Len]; struct __attribute__((__aligned__((Align)))) { } align; }; };\n'
     '  template <class C> __attribute__((__nonnull__(2), __access__(__write_only__, 2))) inline int read(C c, char* s) { *s = (char) c; return 1; }\n'
     '  inline namespace v1 __attribute__((__abi_tag__("cxx11"))) { struct str { int n; }; }\n'
     '  typedef storage<8, 8>::type st8;\n'
     '  inline int pre() { alloc<int> a; int x = 0; traits<alloc<int> >::construct(a, &x, 3); return x + (int) traits<alloc<int> >::max_size(a); }\n'
     '}\n'
     'int g(int);\n',
     'lib::str make_str(int a) { return lib::str{a}; }\n'
     'int use(int a) { lib::flag f; f.clear(a); lib::any_data d; d.p = 0; lib::st8 s; char c; lib::str t{a};\n'
     '  if (a > 90) lib::throw_with(a);\n'
     '  lib::alloc<long> l; long y; lib::traits<lib::alloc<long> >::construct(l, &y, 2L);\n'
     '  return lib::pre() + (int) sizeof s + lib::read(a, &c) + t.n + (int) y + (d.p != 0) + (int) alignof(lib::storage<4, 16>::type); }\n',
     ["-Xc=cp+bool+wchar_t+rtti+exceptions+gnu_ext", "--c++11", "-Xgnuversion=470"]),
    # Routines and variables declared in the blocks of the bodies the
    # prefix defines, with attributes (the library's std::__terminate):
    # those attributes stand in the bodies' regions, the routines in the
    # file scope's, and they still hold for the names declared again after
    # the stop (a result unused, a call that never returns).
    ("block-declarations",
     BLOCK_DECLARATIONS,
     ('namespace lib { void halt() noexcept; int pick(int a) { return a + 1; } int counter; }\n'
      'int use(int a) { if (a > 90) lib::stop(); lib::pick(a); return lib::fetch(a); }\n',
      'namespace lib { int pick(int a); }\n'
      'int use(int a) { lib::pick(a); lib::stop(a); lib::halt(); return lib::fetch(); }\n'),
     ["-Xc=cp+bool+wchar_t+rtti+exceptions+gnu_ext", "--c++11", "-Xgnuversion=470"]),
    ("block-declarations-used",
     BLOCK_DECLARATIONS,
     'namespace lib { void halt() noexcept { for (;;) {} } int pick(int a) { return a + 1; } int counter; }\n'
     'int use(int a) { if (a > 90) lib::stop(); lib::pick(a); return lib::fetch(a); }\n',
     ["-Xc=cp+bool+wchar_t+rtti+exceptions+gnu_ext", "--c++11", "-Xgnuversion=470"]),
    # The C++ library's headers that now save alone (options as the e2e
    # programs of the library are given), used after the stop.
    ("library-headers",
     "#include <cstddef>\n#include <new>\n#include <typeinfo>\n#include <limits>\n#include <initializer_list>\n"
     "#include <cstdlib>\n#include <cstring>\n#include <climits>\n#include <cstdint>\n#include <ctime>\n#include <cctype>\n",
     "int use(int a) { int* p = new int[4]; std::memset(p, 0, 16); std::size_t n = std::strlen(\"ab\");\n"
     "  int r = std::numeric_limits<int>::max() == p[0] ? 1 : std::abs(a) + (int) n + std::isdigit(a) + (int) sizeof(std::int64_t);\n"
     "  delete[] p; if (a > 90) throw std::bad_alloc(); return r + (int) typeid(int).name()[0]; }\n",
     [o for o in library_options() if o != "-O0"]),
    ("unkept-in-template",
     "template <class T> __attribute__((flatten)) T flat(T a) { return a; }\nint g(int);\n",
     "int use(int a) { return flat(a); }\n"),
]
# Friends and packs of the kinds a few prefixes give.
SMALL_CASES = [
    # Instances the prefix made of a function template with a parameter
    # pack (its elements' parameters named "rest#0", ...) through literal
    # operator templates; more after the stop, and a string literal no
    # literal operator takes.
    ("pack-element-parameters",
     "template <char... C> constexpr int operator\"\" _count() { return sizeof...(C); }\n"
     "constexpr unsigned binary_value(unsigned acc) { return acc; }\n"
     "template <class... T> constexpr unsigned binary_value(unsigned acc, char c, T... rest) {\n"
     "  return binary_value(acc * 2 + (c - '0'), rest...); }\n"
     "template <char... C> constexpr unsigned operator\"\" _b() { return binary_value(0, C...); }\n"
     "static_assert(1234_count == 4 && 101_b == 5, \"constant\");\nint table[1011_b];\n",
     ("int use() { return 101_b + 1100101_b + 12_count + (int) sizeof table; }\n",
      "int use() { return 101_b + \"10\"_b; }\n")),
    ("pack-element-parameters-object",
     "constexpr int total() { return 0; }\n"
     "template <class... T> constexpr int total(int a, T... rest) { return a + total(rest...); }\n"
     "static_assert(total(1, 2, 3) == 6, \"sum\");\n",
     "int use(int a) { return total(a, 2, 3) + total(a, a) + total(a, 1, 2, 3); }\n"),
    # Member function templates of other classes (one through a typedef of
    # a class in a namespace) befriended by a template friend declaration:
    # their instances after the stop read the private members; one that is
    # not befriended may not (the error from source, in its instance).
    ("friend-member-templates",
     "class Box;\nstruct Peeker { template <class T> int peek(const Box& b, T extra);\n"
     "  template <class T> static T twice(const Box& b); template <class T> int other(const Box& b); };\n"
     "namespace N { struct Deep { template <class T> int get(const Box& b); }; }\ntypedef N::Deep DeepAlias;\n"
     "class Box { int secret; public: explicit Box(int s) : secret(s) {}\n"
     "  template <class T> friend int Peeker::peek(const Box&, T);\n"
     "  template <class T> friend T Peeker::twice(const Box&);\n"
     "  template <class T> friend int DeepAlias::get(const Box&); };\n"
     "template <class T> int Peeker::peek(const Box& b, T extra) { return b.secret + (int)extra; }\n"
     "template <class T> T Peeker::twice(const Box& b) { return (T)(b.secret * 2); }\n"
     "template <class T> int N::Deep::get(const Box& b) { return b.secret - (int)sizeof(T); }\n"
     "template <class T> int Peeker::other(const Box& b) { return b.secret; }\n",
     ("int use(int a) { Box b(a); Peeker p; N::Deep d;\n"
      "  return p.peek(b, 2.5) + Peeker::twice<long>(b) + d.get<short>(b) + p.peek(b, 'c'); }\n",
      "int use(int a) { Box b(a); Peeker p; return p.peek(b, 1) + p.other<int>(b); }\n")),
    # Friends that are another class's constructor and destructor (records
    # of one name: a set in the class's friends), operator, conversion
    # function and a member of a class in a namespace, defined after the
    # stop; a member not befriended may not read the private members.
    ("friend-special-members",
     "class Vault;\nstruct Key { Key(); ~Key(); int operator+(int); operator int(); int get(const Vault&); int taken; };\n"
     "namespace bank { struct Teller { int peek(const Vault&); }; }\n"
     "class Vault { friend Key::Key(); friend Key::~Key(); friend int Key::operator+(int);\n"
     "  friend Key::operator int(); friend int bank::Teller::peek(const Vault&);\n"
     "  static int gold; int secret; public: Vault() : secret(42) {} };\n",
     ("int Vault::gold = 10;\nKey::Key() : taken(Vault::gold) { Vault::gold -= 3; }\nKey::~Key() { Vault::gold += taken; }\n"
      "int Key::operator+(int n) { return Vault::gold + n; }\nKey::operator int() { Vault v; return v.secret; }\n"
      "int bank::Teller::peek(const Vault& v) { return v.secret + Vault::gold; }\n"
      "int use(int a) { Key k; bank::Teller t; Vault v; return (k + a) + (int) k + t.peek(v); }\n",
      "int Key::get(const Vault& v) { return v.secret; }\nKey::operator int() { Vault v; return v.secret + Vault::gold; }\n")),
    # The same sets, the unit compiled whole (its object compared).
    ("friend-sets",
     "class Vault;\nstruct Key { Key(); ~Key(); int taken; };\n"
     "class Vault { friend Key::Key(); friend Key::~Key(); friend int f(Vault&); friend int f(Vault&, int);\n"
     "  static int gold; int secret; public: Vault() : secret(42) {} };\n",
     "int Vault::gold = 10;\nKey::Key() : taken(Vault::gold) { Vault::gold -= 3; }\nKey::~Key() { Vault::gold += taken; }\n"
     "int f(Vault& v) { return v.secret; }\nint f(Vault& v, int a) { return v.secret + a + Vault::gold; }\n"
     "int use(int a) { Key k; Vault v; return f(v) + f(v, a); }\n"),
    # Overloaded friend functions (a set of records), defined after the
    # stop and found by argument-dependent lookup; a routine of the name
    # not befriended may not read the private member.
    ("overloaded-friends",
     "namespace n { class V { friend int f(V); friend int f(V, int); int s; public: V(int x) : s(x) {} }; }\n",
     ("namespace n { int f(V v) { return v.s; } int f(V v, int a) { return v.s + a; } }\n"
      "int use(int a) { n::V v(a); return f(v) + f(v, 2); }\n",
      "namespace n { int f(V v) { return v.s; } int f(V v, long a) { return v.s + (int) a; } }\n")),
]
if which in ("c++", "namespaces", "classes", "templates", "attributes", "small"):
    # A case may give its own options.
    CASES = [(name, header, unit, options[0] if options else CXX) for name, header, unit, *options in
             {"c++": CXX_CASES, "namespaces": NAMESPACE_CASES, "classes": CLASS_CASES,
              "templates": TEMPLATE_CASES, "attributes": ATTRIBUTE_CASES, "small": SMALL_CASES}[which]]
    GNU = []
CASES = DEFINITIONS if which == "definitions" else CASES




def il_dump(args, cwd):
    p = subprocess.run([ours] + GNU + ["-tr1"] + args, cwd=cwd, capture_output=True, text=True)
    return mask_addresses(p.stdout)


def run(args, cwd):
    p = subprocess.run([ours] + GNU + args, cwd=cwd, capture_output=True, text=True)
    return p.returncode, p.stderr


shutil.rmtree(work, ignore_errors=True)
for name, header, unit, *extra in CASES:
    extra = extra[0] if extra else []
    d = os.path.join(work, name)
    os.makedirs(d)
    with open(os.path.join(d, "h.h"), "w") as f:
        f.write(header)
    source = "unit.cpp" if which in ("c++", "namespaces", "classes", "templates", "attributes", "small") else "unit.c"
    # A unit may be a pair: the one the header file is made with, then one
    # with errors after the stop, compiled from source and with the file
    # (the same messages; neither writes an object).
    made_with, unit = unit if isinstance(unit, tuple) else (unit, unit)

    def write_unit(text):
        with open(os.path.join(d, source), "w") as f:
            f.write('#include "h.h"\n' + text)
    write_unit(unit)
    said = restored = None
    levels = []
    for level in ("-O0", "-O2", "-g"):
        if made_with is unit:
            status, plain = run(extra + [level, source, "-s", "plain.o"], d)
            _, made = run(extra + [level, "--pch_verbose", "--create_pch=unit.pch", source, "-s", "made.o"], d)
        else:
            write_unit(made_with)
            _, made = run(extra + [level, "--pch_verbose", "--create_pch=unit.pch", source, "-s", "made.o"], d)
            write_unit(unit)
            status, plain = run(extra + [level, source, "-s", "plain.o"], d)
        status2, using = run(extra + [level, "--pch_verbose", "--use_pch=unit.pch", source, "-s", "used.o"], d)
        said = [l.split(": ", 2)[-1] for l in made.splitlines() if "no front-end state saved" in l]
        restored = "using precompiled header file" in using
        if made_with is unit:
            same = all(os.path.exists(os.path.join(d, o)) and
                       open(os.path.join(d, o), "rb").read() == open(os.path.join(d, "plain.o"), "rb").read()
                       for o in ("made.o", "used.o"))
        else:
            same = not any(os.path.exists(os.path.join(d, o)) for o in ("plain.o", "used.o"))
        # (A pair's errors may stand in the header, in an instance after the stop.)
        where = (source + "(",) if made_with is unit else (source + "(", "./h.h(")
        ours_lines = [[l for l in text.splitlines() if l.startswith(where)] for text in (plain, using)]
        levels.append(f"{level} status={status}/{status2} same-object={same} same-messages={ours_lines[0] == ours_lines[1]}"
                      f" messages={len(ours_lines[0])}")
    # The IL the unit hands on, addresses left out, from source and from
    # the header file.
    same_il = il_dump(extra + [source, "-s", "il.o"], d) == il_dump(extra + ["--use_pch=unit.pch", source, "-s", "il.o"], d)
    print(f"{name}: {said[0] if said else 'state saved'} | restored={restored} | " + " | ".join(levels) +
          f" | same-il={same_il}")
