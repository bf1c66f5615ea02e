// Function templates whose parameter types name class templates of a
// namespace over the template's own parameters ("const geo::Vec<U>&"): the
// class keeps its namespace in the external name, which must equal g++'s
// for objects of both to link (it was written without it). Friend
// templates defined in their class take the same names. An instance named
// before is its substitution alone, also as a template argument.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

namespace geo {
template <class T> struct Vec { T a; };
template <class T, class U> struct Pair { T t; U u; };
template <class U> U first(const Vec<U>& v) { return v.a; }
template <class U, class W> W second(Pair<U, W>* p) { return p->u; }
namespace inner {
template <class T> struct Box {
  T v;
  template <class U> friend U open(const Box<U>& b) { return b.v; }
};
}
}
template <class U> int outside(geo::Vec<U>, geo::Vec<geo::Vec<U> >) { return 0; }
int plain(geo::Vec<long>, geo::Vec<geo::Vec<long> >) { return 0; }
int use() {
  geo::Vec<long> v{1};
  geo::Pair<char, short> p{'a', 2};
  geo::inner::Box<int> b{3};
  geo::Vec<geo::Vec<long> > vv{};
  return (int)first(v) + second(&p) + open(b) + outside(v, vv) + plain(v, vv);
}
