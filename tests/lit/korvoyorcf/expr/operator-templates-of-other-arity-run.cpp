// A function template whose parameters cannot take the call's arguments
// (two parameters for a unary "*it", one for a call with two) is not
// deduced at all: "operator*(const T&, const Checked<T>&)" deduced T = It
// from "*it" and made Checked<It>, whose static_assert stopped the
// compile. Default arguments and an ellipsis still take fewer or more.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template <class T> struct Checked {
  static_assert(sizeof(T) > 100, "Checked needs a big type");
  T v;
  Checked(const T& x) : v(x) {}
};
template <class T> Checked<T> operator*(const T& b, const Checked<T>& a) { return a; }
template <class T> Checked<T> operator*(const Checked<T>& a, const T& b) { return a; }
template <class T> Checked<T> operator-(const T& b, const Checked<T>& a) { return a; }
struct It {
  int* p;
};
int& operator*(It i) { return *i.p; }
int operator-(It i) { return -*i.p; }
namespace n {
struct J {
  int v;
  int operator*() const { return v; }
  template <class U> Checked<U> operator*(const U&) const;
};
}
template <class T> int pick(T, int extra = 5) { return extra; }
template <class T> int pick(T, const Checked<T>&, int) { return 0; }
template <class T> int dots(T, ...) { return 9; }
template <class T> int dots(T, T, const Checked<T>&) { return 0; }
int main() {
  int x = 42;
  It it{&x};
  n::J j{7};
  printf("%d %d %d\n", *it, -it, *j);
  printf("%d %d %d %d\n", pick(it), pick(it, 6), dots(it), dots(it, 1, 2, 3));
  return 0;
}
