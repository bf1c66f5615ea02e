// Inline functions, template instances and generated members are defined
// only where something defined in the unit reaches them: a call (also from
// another inline body), an address, a virtual table, a directive that
// instantiates them; the variants of a constructor come together. Unused
// ones (an inline function, a member, a copy constructor) are not defined.
// Symbols and bindings must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* \([A-Za-z]\) \.\{0,1\}\([_A-Za-z].*\)$/\2 \1/p' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | grep -v '^memset ' | sort -u > %t/ours.txt
// The reference's comdat group names ("n") are not symbols of ours.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* \([A-Za-z]\) \([_A-Za-z].*\)$/\2 \1/p' | grep -v ' n$' | grep -E '^(_Z|[a-z])' | sed 's/ [VWu]$/ weak/; s/ [A-Z]$/ global/; s/ [a-z]$/ local/' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK-NOT: unused

inline int unused_inline(int x) { return x + 1; }
inline int helper(int x) { return x * 2; }
inline int chained(int x) { return helper(x) + 1; }
inline int by_address(int x) { return x - 1; }
inline int counter() {
  static int n = 0;
  return ++n;
}
template <class T> T twice(T v) { return v + v; }
template <class T> T unused_twice(T v) { return v + v; }
template <class T> struct Box {
  T v;
  T get() const { return v; }
  T unused_member() const { return v * 3; }
  virtual T virt() const { return v; }
  Box() : v() {}
  Box(const Box& o) : v(o.v) {}
  virtual ~Box() {}
};
template <class T> struct Made {
  T get() { return 1; }
  T other();
};
template <class T> T Made<T>::other() { return 2; }
template struct Made<int>;
template long twice<long>(long);
struct Plain {
  int w;
  int unused_member() { return w; }
  Plain() : w(0) {}
  ~Plain() {}
};
int (*pointer)(int) = by_address;
int use() {
  Box<int> b;
  Plain p;
  return chained(1) + counter() + twice(2) + b.get() + p.w;
}
