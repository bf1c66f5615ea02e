// Member templates given for template template parameters are named in
// their classes ("X<Outer::Inner>" is "1XIN5Outer5InnerEE"; an instance's
// member with its arguments) instead of stopping with "mangled names of
// member templates as template template arguments". A member template's
// name is a substitution candidate of its own: g++ pairs it with a later
// use as a template argument, not with the same template as an instance's
// prefix (either order), while a namespace's (nested or not) or std's
// template is one candidate for both. Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++14 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++14 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
template <template <class> class TT> struct X { TT<int> held; int size() { return sizeof held; } };
template <template <class> class TT> struct Y {};
template <template <class> class TT> int take() { return sizeof(TT<char>); }
template <class> struct Q {};
struct Outer { template <class T> struct Inner { T v; }; };
template <class U> struct Outer2 { template <class T> struct Inner { U u; T v; }; };
namespace ns { struct Deep { struct Mid { template <class T> struct In {}; }; }; }
namespace std { template <class T> struct box { template <class U> struct rebind {}; }; }
struct P { template <class T> struct Q { template <class U> struct R {}; }; };
struct O { template <class T> using V = T*; };

void members(X<Outer::Inner>, X<Outer2<int>::Inner>, X<Outer2<int>::Inner>, X<ns::Deep::Mid::In>) {}
void alias_member(X<O::V>) {}
void in_std(X<std::box<int>::rebind>, X<std::box<int>::rebind>) {}
void of_member_instance(X<P::Q<int>::R>, X<P::Q>) {}
// Candidates: a namespace's template, std's, and nested names both ways.
void ns_then_arg(Q<int>, X<Q>) {}
void arg_then_ns(X<Q>, Q<int>) {}
void std_arg_then_instance(X<std::box>, std::box<int>) {}
void std_instance_then_arg(std::box<int>, X<std::box>) {}
void nested_arg_then_prefix(X<P::Q>, P::Q<int>) {}
void nested_prefix_then_arg(P::Q<int>, X<P::Q>) {}
namespace n { template <class T> struct Tag {}; }
void namespace_arg_then_prefix(X<n::Tag>, n::Tag<int>) {}
void namespace_prefix_then_arg(n::Tag<int>, X<n::Tag>) {}
void nested_twice(X<P::Q>, Y<P::Q>, X<P::Q>) {}
void nested_then_class(X<P::Q>, P*) {}
void inner_prefix(P::Q<int>::R<char>, X<P::Q<int>::R>) {}
void inner_arg_first(X<P::Q<int>::R>, P::Q<int>::R<char>) {}

template <class U> struct User { int run(X<Outer2<U>::template Inner> x) { return x.size(); } };
int use() {
  X<Outer::Inner> a;
  User<short> u;
  return a.size() + take<Outer::Inner>() + take<Outer2<long>::Inner>() + u.run({});
}
