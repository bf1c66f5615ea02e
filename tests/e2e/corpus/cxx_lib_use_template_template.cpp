// Library use: template template parameters over the containers, CRTP, a
// member template of a class template, a default map template.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <list>
#include <deque>
#include <set>
#include <string>
#include <map>
#include <memory>
// Exercises templates that take other templates or containers as parameters. fill builds a
// container from a template name and an element type, and sum then adds up any container exposing
// value_type and const_iterator. The remaining types cover a renamed instantiation, a nested
// member template, static dispatch to a derived class, and adapters over a chosen container or
// map.
template<template<class, class> class C, class T> C<T, std::allocator<T>> fill(int n) { C<T, std::allocator<T>> c; for (int i = 0; i < n; ++i) c.push_back(T(i)); return c; }
template<template<class...> class C, class... Args> struct Rebind { typedef C<Args...> type; };
// The accumulator has the element type and starts value-initialised, so an empty container sums to
// zero.
template<class C> typename C::value_type sum(const C& c) { typename C::value_type s = typename C::value_type(); for (typename C::const_iterator it = c.begin(); it != c.end(); ++it) s += *it; return s; }
template<class T> struct Wrapper { template<class U> struct Pair { T t; U u; }; template<class U> Pair<U> with(U u) const { return Pair<U>{val, u}; } T val; };
// The cast is valid only when Derived itself inherits from Printable<Derived>; it reaches str()
// without a virtual call.
template<class Derived> struct Printable { void print() const { printf("%s\n", static_cast<const Derived*>(this)->str().c_str()); } };
struct Named : Printable<Named> { std::string n; std::string str() const { return "<" + n + ">"; } };
// pop copies the last element before removing it, since a reference would dangle. The container
// must not be empty; callers can check with empty().
template<class Container> struct Stack { Container c; void push(typename Container::value_type v) { c.push_back(v); } typename Container::value_type pop() { auto v = c.back(); c.pop_back(); return v; } bool empty() const { return c.empty(); } };
// A repeated key overwrites the old value. m[k] first creates a missing entry, so V must be
// default constructible.
template<class K, class V, template<class...> class M = std::map> struct Registry { M<K, V> m; void add(K k, V v) { m[k] = v; } size_t size() const { return m.size(); } };
int main() {
  auto v = fill<std::vector, int>(5); auto l = fill<std::list, double>(4); auto d = fill<std::deque, long>(6);
  printf("%d %g %ld\n", sum(v), sum(l), sum(d));
  // std::greater puts the largest element first, so 3 is printed.
  Rebind<std::set, int, std::greater<int>>::type s{1, 3, 2}; printf("%d\n", *s.begin());
  Wrapper<int> w{5}; auto p = w.with(std::string("str")); printf("%d %s\n", p.t, p.u.c_str());
  Named n; n.n = "x"; n.print();
  Stack<std::vector<std::string>> st; st.push("a"); st.push("b"); printf("%s", st.pop().c_str());
  Stack<std::deque<int>> sd; sd.push(4); sd.push(5); printf("%d %d\n", sd.pop(), sd.pop());
  Registry<std::string, int> r; r.add("a", 1); r.add("a", 2); r.add("b", 3); printf("%u\n", (unsigned)r.size());
  return 0;
}
