// CXX_LIBRARY
// EXCEPTIONS
// Array new with a count read at run time whose bytes do not fit in size_t
// (negative, huge, or only with the inner bounds of "new T[n][1000]"):
// std::bad_array_new_length for elements without a cookie (scalars, a
// class with a constructor only, a plain aggregate, value-initialized or
// not); the largest size asked for, so std::bad_alloc, for elements with a
// destructor, whose cookie is in front. An object takes at most half the
// address space: the sizes a class's own operator new[] is asked for at
// the edges, and std::bad_array_new_length past them (with a cookie too).
// Before, the bytes wrapped to a small allocation that the elements
// overran.
#include <cstdio>
#include <new>
struct C { int v; C() : v(1) {} };
struct D { int v; D() : v(1) {} ~D() {} };
struct E { int v; ~E() {} };
struct P { int v; };
template <int K> struct Ask {
  static void *operator new[](std::size_t n) {
    std::printf(" asks %zx", n);
    throw std::bad_alloc();
  }
  static void operator delete[](void *) {}
};
struct P1 : Ask<1> { char c; };
struct E1 : Ask<2> { char c; ~E1() {} };
struct C1 : Ask<3> { char c; C1() : c(1) {} };
struct P4 : Ask<4> { int v; };
struct E4 : Ask<5> { int v; ~E4() {} };
struct alignas(16) P16 : Ask<6> { int v; };
template <class T> static void ask(const char *what, unsigned long n) {
  std::printf("%s %lx:", what, n);
  try {
    T *p = new T[n];
    std::printf(" allocated %p\n", (void *)p);
  } catch (const std::bad_array_new_length &) {
    std::printf(" bad_array_new_length\n");
  } catch (const std::bad_alloc &) {
    std::printf(" bad_alloc\n");
  }
}
template <class T> static void try_new(const char *what, long n) {
  try {
    T *p = new T[n];
    std::printf("%s %ld: allocated\n", what, n);
    delete[] p;
  } catch (const std::bad_array_new_length &) {
    std::printf("%s %ld: bad_array_new_length\n", what, n);
  } catch (const std::bad_alloc &) {
    std::printf("%s %ld: bad_alloc\n", what, n);
  }
  try {
    T *p = new T[n]();
    std::printf("%s() %ld: allocated\n", what, n);
    delete[] p;
  } catch (const std::bad_array_new_length &) {
    std::printf("%s() %ld: bad_array_new_length\n", what, n);
  } catch (const std::bad_alloc &) {
    std::printf("%s() %ld: bad_alloc\n", what, n);
  }
  try {
    T (*p)[1000] = new T[n][1000];
    std::printf("%s[][1000] %ld: allocated\n", what, n);
    delete[] p;
  } catch (const std::bad_array_new_length &) {
    std::printf("%s[][1000] %ld: bad_array_new_length\n", what, n);
  } catch (const std::bad_alloc &) {
    std::printf("%s[][1000] %ld: bad_alloc\n", what, n);
  }
}
int main() {
  long ns[] = {-1, 0x40000001L, 0x7fffffffL, 1100000, 3};
  for (long n : ns) {
    try_new<int>("int", n);
    try_new<C>("C", n);
    try_new<D>("D", n);
    try_new<E>("E", n);
    try_new<P>("P", n);
  }
  unsigned long edges[] = {0x7ffffffc, 0x7ffffffd, 0xffffffff, 0x1fffffff, 0x20000000, 0x07ffffff, 0x08000000};
  for (unsigned long n : edges) {
    ask<P1>("P1", n);
    ask<E1>("E1", n);
    ask<C1>("C1", n);
    ask<P4>("P4", n);
    ask<E4>("E4", n);
    ask<P16>("P16", n);
  }
  return 0;
}
