// An explicit specialization of a member function template names the
// template whose cv- and ref-qualifiers it has: beside a const and a
// non-const (or a "&" and a "&&") template of the same form, each
// specialization replaces the instance of its own. Before, the first
// template of the name whose parameters matched was taken, whatever its
// qualifiers (wrong code: "2 1 3 0 ...").
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
struct S {
  template <class T> int g(T) const { return 2; }
  template <class T> int g(T) { return 0; }
};
template <> int S::g<int>(int) const { return 1; }
struct R {
  template <class T> int g(T) { return 0; }
  template <class T> int g(T) const { return 2; }
};
template <> int R::g<int>(int) { return 3; }
struct Q {
  template <class T> int h(T) & { return 10; }
  template <class T> int h(T) && { return 20; }
};
template <> int Q::h<int>(int) && { return 21; }
template <> int Q::h<long>(long) & { return 11; }
template <class U> struct V {
  template <class T> int g(T) { return 0; }
  template <class T> int g(T) const volatile { return 2; }
};
template <> template <> int V<int>::g<int>(int) const volatile { return 5; }
int main() {
  const S s{};
  S t;
  const R r{};
  R w;
  Q q;
  V<int> v;
  const volatile V<int> cv{};
  printf("%d %d %d %d\n", s.g(1), t.g(1), r.g(1), w.g(1));
  printf("%d %d %d %d\n", q.h(1), Q().h(1), q.h(1L), Q().h(1L));
  printf("%d %d\n", v.g(1), cv.g(1));
  return 0;
}
