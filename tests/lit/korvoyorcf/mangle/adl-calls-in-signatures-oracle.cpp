// A call in a function template's signature whose callee no declaration
// names yet (argument-dependent lookup finds it for each instance, as the
// C++ library's __niter_base over reverse iterators does) is spelled as the
// name alone: in a nested call over a member call, beside "->", under an
// operator and the comma, and in a member template of a class template.
// Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z[NK0-9]' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _ZN1n2nbINS_4wrapEEEDTcl8make_revcl2nbcldtfp_4baseEEEENS_3revIT_EE
// CHECK: _ZN1n2pbINS_4wrapEEEDTplcl4pickclptfp_4baseELi0EELi1EEPNS_3revIT_EE
// CHECK: _ZN1n3twoIiNS_4wrapEEEDTcmcl4joinfp_fp0_Ecl6unwrapfp0_EET_T0_
// CHECK: _ZN1n6directINS_4wrapEEEDTcl6unwrapfp_EET_
// CHECK: _ZNK1n3boxINS_4wrapEE4withIiEEDTcl4joinfp_dtdefpT1tEET_

namespace n {
template <typename I> struct rev { I i; I base() const { return i; } };
template <typename I> rev<I> make_rev(I i) { return rev<I>{i}; }
// The library's shape: the inner callee is declared only after.
template <typename I> auto nb(rev<I> it) -> decltype(make_rev(nb(it.base()))) { return make_rev(nb(it.base())); }
template <typename I> auto pb(rev<I>* it) -> decltype(pick(it->base(), 0) + 1) { return pick(it->base(), 0) + 1; }
template <typename T> auto direct(T t) -> decltype(unwrap(t)) { return unwrap(t); }
template <typename T, typename U> auto two(T t, U u) -> decltype(join(t, u), unwrap(u)) { return join(t, u), unwrap(u); }
struct wrap { int* p; };
// In a member template of a class template.
template <typename T> struct box {
  T t;
  template <typename U> auto with(U u) const -> decltype(join(u, t)) { return join(u, t); }
};
int* nb(wrap w) { return w.p; }
int pick(wrap w, int k) { return *w.p + k; }
int unwrap(wrap w) { return *w.p; }
void join(int, wrap) {}
}
int main() {
  int a = 1;
  n::wrap w{&a};
  n::rev<n::wrap> r{w};
  n::box<n::wrap> b{w};
  b.with(2);
  return *n::nb(r).i + n::pb(&r) + n::direct(w) + n::two(1, w);
}
