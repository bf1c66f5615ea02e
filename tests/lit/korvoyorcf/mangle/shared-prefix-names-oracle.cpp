// Names deep in nested classes and namespaces whose prefixes are shared
// between names: the keys of the prefixes are made once and reused by
// later names, which must still count and find their substitutions as
// each name's own (the template of an instance, std members, a class
// named again as a parameter).
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt

namespace ns {
struct S0 { int f(); struct S1 { int f(); struct S2 { int f(); struct S3 { int f(); struct S4 {
  int f();
  int g(S0, S1*, S3&);
  int h(S4, S2::S3::S4, ::ns::S0::S1);
}; }; }; }; };
}
int ns::S0::f() { return 0; }
int ns::S0::S1::f() { return 1; }
int ns::S0::S1::S2::f() { return 2; }
int ns::S0::S1::S2::S3::S4::f() { return 4; }
int ns::S0::S1::S2::S3::f() { return 3; }
int ns::S0::S1::S2::S3::S4::g(S0, S1*, S3&) { return 5; }
int ns::S0::S1::S2::S3::S4::h(S4, S2::S3::S4, ::ns::S0::S1) { return 6; }
// The same prefix texts at the top level, outside the namespace.
struct S0 { struct S1 { struct S2 { int f(ns::S0::S1::S2*, S2*); }; }; };
int S0::S1::S2::f(ns::S0::S1::S2*, S2*) { return 7; }

// An instance's template is a candidate of its own, before and after the
// instance's prefix was first cached.
template <class T> struct W {
  struct In { struct Deep { int f(W<T>*, In*, Deep*); }; };
};
template <class T> int W<T>::In::Deep::f(W<T>*, In*, Deep*) { return 8; }
template struct W<int>::In::Deep;
template struct W<char>::In::Deep;
int once(W<char>::In::Deep*, W<int>::In::Deep*, W<char>::In*) { return 9; }

namespace std {
template <class T> struct box { struct in { struct more { int f(box<T>*, in*); }; }; };
template <class T> int box<T>::in::more::f(box<T>*, in*) { return 10; }
template struct box<int>::in::more;
struct plain { struct in { int f(plain*, in*); }; };
int plain::in::f(plain*, in*) { return 11; }
}
int std_users(std::box<int>::in::more*, std::plain::in*, std::box<int>*) { return 12; }

// Local classes: one tree of prefixes per function and discriminator, the
// same component texts under different functions, and a local class named
// again in its own members' parameters.
template <class T> struct Box { T v; };
int local_one(int k) {
  struct L0 { struct L1 { struct L2 {
    int f(L0*, L1*, L2*) { return 13; }
    int g(Box<L1>*, Box<L2>) { return 14; }
  }; int f(L1*) { return 15; } }; };
  L0::L1::L2 a;
  L0::L1 b;
  return a.f(nullptr, nullptr, &a) + a.g(nullptr, Box<L0::L1::L2>()) + b.f(&b) + k;
}
int local_two(int k) {
  struct L0 { struct L1 { struct L2 { int f(L0*, L1*, L2*) { return 16; } }; }; };
  L0::L1::L2 a;
  int r = a.f(nullptr, nullptr, &a);
  {
    struct L0 { struct L1 { int f(L0*, L1*) { return 17; } }; };
    L0::L1 b;
    r += b.f(nullptr, &b);
  }
  {
    struct L0 { struct L1 { int f(L0*, L1*) { return 18; } }; };
    L0::L1 c;
    r += c.f(nullptr, &c);
  }
  return r + k;
}
