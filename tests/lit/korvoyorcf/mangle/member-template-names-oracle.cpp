// The external names of member template instances: member function
// templates of classes and class templates (const ones, static ones, those
// defined outside the class at one and two header levels), constructor
// templates (both variants) and members of member class templates. Our
// object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | sort -u > %t/ours.txt
// The reference's comdat group names of constructors (C5) name no routine.
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^(_Z|[a-z])' | grep -v 'C5I' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

struct C {
  int v;
  template <class U> int f(U u) const { return v + (int)u; }
  template <class U> static U twice(U u, U *) { return u + u; }
  template <class U> int g(U u);
  template <class U> C(U u, U) : v((int)u) {}
  template <class U> struct In { U u; int get() { return (int)u; } };
};
template <class U> int C::g(U u) { return v - (int)u; }

template <class T> struct X {
  T t;
  template <class U> T add(U u, T) { return t + (T)u; }
  template <class U> U conv();
  template <class U> struct Pair { U u; T t; T first() { return t; } };
};
template <class T> template <class U> U X<T>::conv() { return (U)t; }

namespace ns {
struct D {
  template <class U> U id(U u) { return u; }
};
}

int use() {
  C c(2, 3);
  C c2('a', 'b');
  X<int> x;
  x.t = 1;
  X<long>::Pair<char> p;
  p.u = 1;
  C::In<short> in;
  in.u = 2;
  ns::D d;
  return c.f(1) + c.f(2.0) + C::twice(3, (int *)0) + c.g(7L) + x.add(2.5, 1) + (int)x.conv<long>() +
         c.template f<short>(1) + (int)p.first() + in.get() + d.id(4) + c2.v;
}
