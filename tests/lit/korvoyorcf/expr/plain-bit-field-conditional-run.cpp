// A plain int bit-field is unsigned under this data model (its values are
// 0 .. 2^W-1) while its type stays int: of "c ? s.u : s.b" over an
// "unsigned : 3" and an "int : 3" field the arms' types differ, so the
// result is a prvalue (both bit-fields promoted: int), not an lvalue, and
// assigning to it is error 138. g++ -funsigned-bitfields differs here: it
// gives the plain field the type unsigned int, so decltype(s.b) is
// unsigned and the conditional an lvalue it accepts as an assignment's
// left side, and "(c ? s.b : s.b2) - 8" unsigned; this compiler keeps
// the type as declared (the TYPES run).
// Two plain fields, or two unsigned ones, do give an lvalue. The values
// printed (reads, stores through a conditional of like fields, the
// promoted arithmetic) are g++'s.
// REQUIRES: qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DTYPES %s 2>&1 | FileCheck --allow-empty --check-prefix=TYPES %s
// TYPES-NOT: error
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 --display_error_number --no_code_gen -DASSIGN_MIXED %s 2>&1 | FileCheck --check-prefix=MIXED %s
// MIXED: run.cpp([[@LINE+27]],{{[0-9]+}}): error 138: expression must be a modifiable lvalue
extern "C" int printf(const char*, ...);
template <class A, class B> struct same { static const bool value = false; };
template <class A> struct same<A, A> { static const bool value = true; };
struct S { unsigned u : 3; int b : 3; int b2 : 3; unsigned u2 : 3; };
S s;
bool c;
#ifdef TYPES
static_assert(same<decltype(s.b), int>::value, "the declared type");
static_assert(same<decltype((s.b)), int&>::value, "an int lvalue");
static_assert(same<decltype(c ? s.u : s.b), int>::value, "unlike arms: promoted prvalue");
static_assert(same<decltype(c ? s.b : s.b2), int&>::value, "plain arms: lvalue");
// An arithmetic arm meets a bit-field arm promoted (g++ takes the field's
// type, unsigned int, unpromoted).
static_assert(same<decltype(c ? s.u : 1), int>::value, "promoted bit-field arm");
#endif
// Like fields on both sides: an lvalue for g++ too.
static_assert(same<decltype(c ? s.u : s.u2), unsigned&>::value, "unsigned arms: lvalue");
int main(int argc, char**) {
  c = argc > 0;
  s.b = -1;
  s.u = 5;
  (c ? s.b : s.b2) = -2;
  (c ? s.u2 : s.u) = 9;
  ++(c ? s.b2 : s.b);
  printf("%d %d %d %d\n", s.u, s.b, s.b2, s.u2);
#ifdef ASSIGN_MIXED
  (c ? s.u : s.b) = 2;
#endif
  printf("%d %d %d\n", s.b < 0, -s.b, (c ? s.u : s.u2) - 8 < 0);
  int sum = (c ? s.b : s.u) + (c ? s.u : s.b2);
  printf("%d\n", sum);
  return 0;
}
