// The in-class initializer of a static const data member of integral type
// is copy-initialization: a value the type cannot hold wraps (with the
// conversion warnings), it is no error (the library's numeric_traits.h:
// "static const _Value __max = ... : ~(_Value)0;" for unsigned short).
// Before, error 2532 (the narrowing check of converted constant
// expressions). A scoped enumeration still takes only its own values.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DSCOPED %s 2>&1 | FileCheck --check-prefix=SCOPED %s
// SCOPED: error
extern "C" int printf(const char*, ...);
struct A { static const unsigned short m = -1; static const char c = 300; static const bool b = 2; };
template<typename V> struct nt {
  static const bool is_signed = (V)(-1) < 0;
  static const int digits = sizeof(V) * 8 - is_signed;
  static const V max = is_signed ? (((((V)1 << (digits - 1)) - 1) << 1) + 1) : ~(V)0;
  static const V min = is_signed ? -max - 1 : (V)0;
};
int check[A::m == 65535 && nt<unsigned short>::max == 65535 ? 1 : -1];
#ifdef SCOPED
enum class E { a, b };
struct S { static const E e = 1; };
#endif
int main() {
  printf("%d %d %d\n", A::m, A::c, A::b);
  printf("%d %d %d %d\n", nt<unsigned short>::max, nt<short>::min, nt<unsigned char>::max, (int)nt<signed char>::min);
  return 0;
}
