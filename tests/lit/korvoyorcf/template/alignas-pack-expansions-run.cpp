// "alignas(pack...)" asks for the largest alignment of the pack's elements,
// types and values alike; an empty pack asks for none (the member keeps its
// own). Sizes, alignments and member offsets of instances, in class
// templates, member templates, function template bodies and nested packs.
// The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stddef.h>
#include <stdio.h>

template <class... A> struct S { char c; alignas(A...) char buf[8]; };
template <int... N> struct T { char c; alignas(N...) int x; };
template <class... A> struct Z { char c; alignas(sizeof(A)...) char b[3]; };
// The whole class.
template <class... A> struct alignas(A...) W { char c; };
struct alignas(32) Big { char c; };

template <class... A> struct Outer {
  template <int... N> struct In { char c; alignas(N...) char d; alignas(A...) char e; };
  template <class... B> struct Both { char c; alignas(B...) char d; alignas(A...) short e; };
};

// A local variable: its address is a multiple of the alignment.
template <class... A> int local_alignment() {
  char c = 1;
  alignas(A...) char buf[4];
  buf[0] = c;
  return (size_t)buf % alignof(S<A...>) == 0;
}
template <int... N> unsigned value_alignment() {
  struct L { char c; alignas(N...) char d; };
  return alignof(L) * 100 + offsetof(L, d);
}

#define SHOW(...) printf("%-28s size %2u align %2u\n", #__VA_ARGS__, (unsigned)sizeof(__VA_ARGS__), (unsigned)alignof(__VA_ARGS__))

int main() {
  SHOW(S<>);
  SHOW(S<char>);
  SHOW(S<int, double, short>);
  SHOW(S<Big, int>);
  SHOW(T<>);
  SHOW(T<0>);
  SHOW(T<8, 0, 16>);
  SHOW(T<4, 4, 4, 4>);
  SHOW(Z<>);
  SHOW(Z<char, char[16], short>);
  SHOW(W<>);
  SHOW(W<char, long long>);
  SHOW(Outer<int>::In<>);
  SHOW(Outer<>::In<16>);
  SHOW(Outer<short, double>::In<2>);
  SHOW(Outer<double>::Both<>);
  SHOW(Outer<>::Both<int, Big>);
  typedef T<8, 16> T816;
  typedef Outer<double>::Both<int> B1;
  typedef Outer<short, double>::In<2> I2;
  printf("offsets %u %u %u %u %u %u %u\n", (unsigned)offsetof(S<double>, buf), (unsigned)offsetof(T816, x),
         (unsigned)offsetof(Z<long long>, b), (unsigned)offsetof(B1, d), (unsigned)offsetof(B1, e),
         (unsigned)offsetof(I2, d), (unsigned)offsetof(I2, e));
  printf("local %d %d\n", local_alignment<>(), local_alignment<double, int>());
  printf("values %u %u %u\n", value_alignment<>(), value_alignment<4, 1>(), value_alignment<8, 32, 2>());
  S<double, int> s1, s2;
  printf("distinct %d\n", (int)(((size_t)s1.buf | (size_t)s2.buf) % 8));
  return 0;
}
