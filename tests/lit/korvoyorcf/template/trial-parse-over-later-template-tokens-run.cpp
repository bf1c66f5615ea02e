// A statement read on trial in an instance ("decltype(i(o)) *p = f();"),
// whose decltype makes a constructor template's default argument read from
// tokens after the statement's (af is defined after n): the trial recorded
// those tokens in place of the rest of the statement, so "*p = f()" was
// lost (warning 64, "declaration does not declare anything", then p
// undefined). So std::sort over a std::function comparator, <algorithm>
// before <functional>, failed in the heap code. Output is g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template <bool, typename F> using when = F;
template <typename F> void take(F) {}
template <typename> struct trait { static constexpr int c = 0; };
int made;
template <typename P> P* make() { ++made; printf("make\n"); return nullptr; }
struct af;
template <typename K> int n(K o) {
  decltype(take(o)) *p = make<void>();
  decltype(take(o)) *q = make<void>(), *r = make<void>();
  return (p == q) + (q == r);
}
struct af {
  af() {}
  af(const af&) {}
  template <typename A, typename = when<trait<A>::c, void>> af(A) {}
};
int main() {
  af x;
  int same = n(x);
  printf("%d %d\n", same, made);
  return 0;
}
