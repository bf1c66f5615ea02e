// A const variable that is not constexpr and not of integral or
// enumeration type ("int* const cp = &g;", a const double, a member or
// function pointer) has no value a constant expression may read, in GNU
// C++ too; its constant initializer made "constexpr int* q = cp;" valid.
// Such reads are now refused ("expression must have a constant value") in
// constexpr variables (static constexpr members too), cast, parenthesized,
// dereferenced or compared, and in the other constant expressions
// (enumerators, static_assert, case labels, bit-field widths, alignas,
// template arguments), as g++ refuses the same lines. Reads of constexpr
// variables, of const integral and enumeration ones, the address of a
// const pointer, a reference bound to one and folding outside constant
// expressions (an ordinary static initializer, an array bound) stay valid.
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only %s 2> %t.gxx
// RUN: sed -n 's/^.*reads.cpp:\([0-9]*\):[0-9]*: error:.*$/\1/p' %t.gxx | sort -un | tr '\n' ' ' | FileCheck --check-prefix=GXX %s
// REQUIRES: powerpc-linux-gnu-g++
// GXX: 48 50 52 54 56 58 60 62 64 66 68 70 72 74 76 78 80 82 {{$}}
struct S { int x; };
int g;
int arr[3];
void fn();
int* const cp = &g;
const int* const ccp = &g;
int* const np = 0;
int* const ap = arr;
const double d = 1.5;
int S::* const mp = &S::x;
void (* const fp)() = fn;
// Valid.
constexpr int* ok1 = &g;
constexpr int* ok2 = ok1;
constexpr int* ok3 = nullptr;
const int n = 3;
constexpr int m = n;
enum E { A, B };
const E ce = B;
constexpr E e2 = ce;
constexpr int* const* pcp = &cp;
int* const& rcp = cp;
constexpr int* viaref = rcp;
int* p = cp;
double dd = d * 2;
int bound[(int)d];
const int fromd = (int)d;
constexpr int usefromd = fromd;
template <int N> struct T {};
// Refused.
constexpr int* q1 = cp;
// CHECK: (48,20): error 28: expression must have a constant value
constexpr const int* q2 = ccp;
// CHECK: (50,26): error 28: expression must have a constant value
struct M { static constexpr int* m = cp; };
// CHECK: (52,37): error 28: expression must have a constant value
constexpr int& q3 = *cp;
// CHECK: (54,20): error 28: expression must have a constant value
constexpr int* q4 = (int*)cp;
// CHECK: (56,20): error 28: expression must have a constant value
constexpr int* q5 = (np);
// CHECK: (58,20): error 28: expression must have a constant value
constexpr bool q6 = cp == nullptr;
// CHECK: (60,20): error 28: expression must have a constant value
constexpr int* q7 = true ? cp : nullptr;
// CHECK: (62,20): error 28: expression must have a constant value
constexpr int* q8 = &ap[1];
// CHECK: (64,20): error 28: expression must have a constant value
constexpr double q9 = d;
// CHECK: (66,22): error 28: expression must have a constant value
constexpr int S::* q10 = mp;
// CHECK: (68,25): error 28: expression must have a constant value
constexpr void (*q11)() = fp;
// CHECK: (70,26): error 28: expression must have a constant value
enum { X = (int)d };
// CHECK: (72,16): error 28: expression must have a constant value
static_assert(cp != nullptr, "");
// CHECK: (74,14): error 28: expression must have a constant value
T<(int)d> t;
// CHECK: (76,7): error 28: expression must have a constant value
int f(int x) { switch (x) { case (int)d: return 1; } return 0; }
// CHECK: (78,38): error 28: expression must have a constant value
struct W { int bf : (int)d; };
// CHECK: (80,25): error 28: expression must have a constant value
alignas((int)d * 4) int al;
// CHECK: (82,13): error 28: expression must have a constant value
