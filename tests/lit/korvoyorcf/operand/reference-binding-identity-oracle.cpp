// A reference binding directly to a less qualified lvalue ("const T&" to
// an int lvalue) is an identity conversion, as good as passing by value:
// f(int) and f(const int&) are ambiguous for an lvalue, and between two
// templates so equal the more specialised one is chosen (the C++
// library's __niter_wrap(const I&, I) over (F, T)). It was ranked a
// qualification adjustment, which lost to the by-value parameter. Our
// object's symbols must be the reference compiler's, and both reject the
// ambiguous call.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z1wIPiEiRKT_S1_
// CHECK: _Z1wIiEiRKT_S0_
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen -DERRORS %s 2>&1 | FileCheck %s --check-prefix=AMBIGUOUS
// RUN: not powerpc-linux-gnu-g++ -std=c++11 -fsyntax-only -DERRORS %s
// AMBIGUOUS: more than one instance of overloaded function "f" matches the argument list

template <typename F, typename T> int w(F, T) { return 1; }
template <typename I> int w(const I &, I) { return 2; }
int f(int *) { return 1; }
int f(const int *const &) { return 2; }
int main() {
  int x = 1;
  int *p = &x;
  return w(x, x) + w(p, p) + f(p);
}
#ifdef ERRORS
int f(int) { return 1; }
int f(const int &) { return 2; }
int h() { int x = 1; return f(x); }
#endif
