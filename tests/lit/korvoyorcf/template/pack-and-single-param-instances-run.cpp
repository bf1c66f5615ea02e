// A function template's instance made for a dependent argument
// (declval<T>() over an alias's or another template's single parameter T)
// was taken again for the element of a pack at the same position
// (declval<Args>()... in a member template over "class... Args"): its
// result named the single parameter, which the pack's bindings do not
// fill, so the deduction that read it failed and a nested std::bind call
// was rejected ("no instance of function template ... matches").  A pack
// and a single parameter at one position are different parameters. The
// values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
template <class T> T&& declval();
template <class T> struct Box { T value; };
// declval over a single parameter at position 1, first in an alias ...
template <class T> using value_t = decltype(declval<T>());
// ... then in a function template's signature at the same position.
template <class T> Box<value_t<T>> boxed(int);
template <class... T> struct Tup {};
template <class B, class Call> struct Pick { typedef int type; };
// A bound call whose result type is worked out from the call's arguments.
template <class... Bound> struct Bound_call {
  template <class Call> using Result = int (*)(typename Pick<Bound, Call>::type...);
  template <class... Args, class R = Result<Tup<Args...>>> R operator()(Args&&...) { return nullptr; }
};
// Calls the bound call with the elements of the pack: declval<Args>()...
struct Invoke {
  template <class C, class... A> auto operator()(C& c, Tup<A...>&) const -> decltype(c(declval<A>()...));
};
template <class B, class Call> using invoke_t = decltype(Invoke()(declval<B&>(), declval<Call&>()));
template <class Inner> struct Outer {
  template <class... Args, class R = invoke_t<Inner, Tup<Args...>>> int call(Args&&... args) {
    return (int)sizeof...(args) * 10 + (R() == nullptr);
  }
};
int main() {
  Outer<Bound_call<int>> o;
  Outer<Bound_call<int, long>> p;
  printf("%d %d\n", o.call(3), p.call(1, 2.5));
  return 0;
}
