// The external names of routines and variables without classes: every
// builtin type of the data model, pointers, references, qualifiers, arrays,
// function types, the substitutions of repeated components, namespaces
// (nested, unnamed, std), internal linkage, overloads, operator functions,
// typedefs, inline functions, extern "C" and main. Our object's symbols
// must be the reference compiler's, defined and undefined alike.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// A routine of ours is a descriptor and a code entry ".name"; calls name the entry.
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

// Builtin types.
void f_v() {}
void f_b(bool) {}
void f_c(char) {}
void f_a(signed char) {}
void f_h(unsigned char) {}
void f_s(short) {}
void f_t(unsigned short) {}
void f_i(int) {}
void f_j(unsigned) {}
void f_l(long) {}
void f_m(unsigned long) {}
void f_x(long long) {}
void f_y(unsigned long long) {}
void f_f(float) {}
void f_d(double) {}
void f_e(long double) {}
void f_w(wchar_t) {}
void f_Ds(char16_t) {}
void f_Di(char32_t) {}
void f_z(int, ...) {}

// Pointers, references and qualifiers (top-level qualifiers of a
// parameter are not part of the name).
void p1(int *) {}
void p2(const int *) {}
void p3(int *const) {}
void p4(const volatile int *) {}
void p5(int **) {}
void p6(const char *const *) {}
void p7(const int) {}
void r1(int &) {}
void r2(const int &) {}
void r3(int &&) {}
void r4(volatile double &) {}

// Arrays and function types.
void a1(int (*)[4]) {}
void a2(int (&)[2][3]) {}
void a3(const int (*)[5]) {}
void fp1(int (*)(int, double)) {}
void fp2(void (*)()) {}
void fp3(int (&)(int)) {}
void fp4(int (*(*)(char))(long)) {}
void fp5(void (*)(int, ...)) {}

// Substitutions.
void s1(const char *, const char *) {}
void s2(int *, int *, int **, int **) {}
void s3(int (*)(int), int (*)(int), double (*)(double)) {}
void s4(const char *, char *, const char **, char **, const char *) {}

// Typedefs are their types.
typedef int I;
typedef const I CI;
void td(I, CI *, I *) {}

// Overloads.
int ov(int) { return 0; }
int ov(double) { return 0; }
int ov(int, int) { return 0; }
int ov(const char *) { return 0; }

// Namespaces.
namespace N {
enum E { e0 };
int v = 1;
static int sv = 2;
void f(int) {}
void h(E, E) {}
void k(E *, const E &) {}
namespace M {
void g(E, N::E) {}
int w;
}
}
namespace {
int anon_v = 3;
void anon_f(int) {}
}
namespace N2 { namespace { void g2(int) {} } }
namespace std { void sf(int) {} }
void user() { anon_f(anon_v); N2::g2(0); }

// Enumerations, operators.
enum Color { red, green };
Color operator+(Color, int) { return red; }
Color operator-(Color) { return red; }
bool operator!(Color) { return false; }
bool operator==(Color, Color) { return true; }
void col(Color, Color *, N::E) {}

// Internal linkage.
static int sfun(int a) { return a; }
static int svar = 4;
int gvar = 5;
int use_statics() { return sfun(svar) + N::sv; }

// An inline function is defined where it is used.
inline int inl(const int &x) { return x; }
int use_inline() { return inl(1); }

// extern "C" and main.
extern "C" int cfun(int a) { return a; }
extern "C" {
int cfun2(double) { return 0; }
}

// Declared here and defined elsewhere: the references carry the names.
int ext_f(int, char *);
namespace N { double ext_g(float); extern int ext_v; }
extern int ext_gv;
int use_externals() { return ext_f(1, 0) + (int)N::ext_g(1.0f) + N::ext_v + ext_gv; }

int main() { return 0; }
