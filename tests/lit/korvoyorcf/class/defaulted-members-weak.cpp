// Special members defaulted in their class are inline, as members defined
// there: each unit that uses them defines them weak (two units of one
// program would otherwise define them twice). Symbols and bindings must be
// the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -fno-exceptions -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -v ' U$' | grep -E '^_Z' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' [nU]$' | grep -E '^_Z' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZN1SC1EOS_ weak
// CHECK: _ZN1SC1ERKS_ weak
// CHECK: _ZN1SC1Ev weak
// CHECK: _ZN1SD1Ev weak
// CHECK: _ZN1SaSEOS_ weak
// CHECK: _ZN1SaSERKS_ weak
struct Counter {
  Counter();
  Counter(const Counter&);
  Counter(Counter&&);
  Counter& operator=(const Counter&);
  Counter& operator=(Counter&&);
  ~Counter();
};
struct S {
  Counter c;
  S() = default;
  S(const S&) = default;
  S(S&&) = default;
  S& operator=(const S&) = default;
  S& operator=(S&&) = default;
  ~S() = default;
};
void use(S& a, S& b) {
  S x;
  S y(a);
  S z(static_cast<S&&>(b));
  x = a;
  y = static_cast<S&&>(b);
}
