// The ABI's abbreviations of the std namespace: "Sa" and "Sb" for the
// templates std::allocator and std::basic_string (their instances are
// candidates, the abbreviations not), "Ss", "So" for the whole char
// instances of the string and stream templates (no candidates), also as
// the prefix of a member, a constructor's class and a template template
// argument. Every name of the C++ library's string and containers meets
// them (they were written "St9allocator" ...: no object of the reference
// compiler linked with ours).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// The reference's comdat group names of constructors (C5) name no routine.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | grep -v 'C5E' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

namespace std {
template <class T> struct allocator {
  allocator() {}
  template <class U> struct rebind { typedef allocator<U> other; };
};
template <class C> struct char_traits {};
template <class C, class Tr> struct basic_ostream {
  struct sentry { sentry() {} };
  basic_ostream() {}
};
template <class C, class Tr> struct basic_istream {};
template <class C, class Tr> struct basic_iostream {};
template <class C, class Tr = char_traits<C>, class Al = allocator<C> > struct basic_string {};
template <class T> struct vector {};
namespace inner { template <class T> struct allocator {}; }
}
typedef std::basic_ostream<char, std::char_traits<char> > ostream;
int s1(std::allocator<char>, std::allocator<int>*, std::allocator<char>*, ostream&, ostream::sentry) { return 0; }
int s2(std::basic_string<char>, std::basic_string<int>, std::basic_string<char, std::char_traits<char> >*,
       std::basic_ostream<wchar_t, std::char_traits<wchar_t> >*, std::basic_ostream<char, std::char_traits<int> >*) { return 0; }
int s3(std::basic_istream<char, std::char_traits<char> >&, std::basic_iostream<char, std::char_traits<char> >&,
       std::vector<std::allocator<char> >, std::inner::allocator<char>) { return 0; }
int s4(std::allocator<char>::rebind<int>::other, std::allocator<long>::rebind<long>) { return 0; }
template <template <class> class P> int tt() { return 0; }
template <class T> int s5(std::allocator<T>, std::basic_string<T>) { return 0; }
int use() {
  ostream o;
  ostream::sentry s;
  std::allocator<short> a;
  std::basic_istream<char, std::char_traits<char> >* i = 0;
  std::basic_iostream<char, std::char_traits<char> >* io = 0;
  return s1({}, 0, 0, o, s) + s2({}, {}, 0, 0, 0) + s3(*i, *io, {}, {}) + s4({}, {}) + tt<std::allocator>() +
         s5(std::allocator<char>(), std::basic_string<char>());
}
