// A member class defined outside its class template ("template <class T>
// class Os<T>::sentry {...}", as the library's basic_ostream and
// basic_istream have it), first needed while another class template's
// instance is read (Os<T> as its base or member, or in its static_assert):
// the member class was kept as a nested class of that other instance, and
// its constructor read there was "member function with the same name as
// its class must be a constructor" (std::basic_ostringstream<char,
// my_traits> did not compile). The program runs as g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> struct Os {
  class sentry;
  friend class sentry;
  T total;
  Os() : total(0) {}
  T put(T v);
};
template <class T> class Os<T>::sentry {
  Os<T>& os;
public:
  explicit sentry(Os<T>& o);
  ~sentry() { os.total += 100; }
  T ok() const { return os.total; }
};
template <class T> Os<T>::sentry::sentry(Os<T>& o) : os(o) { os.total += 1; }
template <class T> T Os<T>::put(T v) {
  sentry s(*this);
  return s.ok() + v;
}
template <class T> struct Derived : Os<T> { T extra; };
template <class T> struct Holder { Os<T> m; };
template <class T> struct Checked {
  static_assert(sizeof(Os<T>) == sizeof(T), "size");
  int n;
};
int main() {
  Derived<int> d;
  int a = d.put(5);
  Holder<long> h;
  long b = h.m.put(7);
  Checked<short> c;
  Os<short> s;
  int e = s.put(2);
  printf("%d %d %ld %ld %d %d %d\n", a, d.total, b, h.m.total, e, s.total, (int)sizeof c);
  return 0;
}
