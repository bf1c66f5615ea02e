// ABI tags (the abi_tag attribute, GNU and C++11 notations) in external
// names: a tagged class's name carries "B" <tag> after its name (members,
// constructors, vtables and typeinfo with it; a tagged name is one
// substitution candidate: 1SB1xS_), a function or variable its own tags,
// sorted (a tag given twice written twice, as g++ does), and those of its
// result or variable type that the rest of its name does not carry: the
// type's class, enclosing classes and inline namespaces, a class template
// instance's arguments, pointers, arrays and function types through.
// Parameter types, the enclosing class or namespace, and a function
// template's spelled result carry them already (its own tags g++ 12 leaves
// out); a conversion's type is its
// name. A variable of the global namespace is mangled once it has tags.
// Our object's symbols must be the reference compiler's.
// REQUIRES: powerpc-linux-gnu-g++, powerpc64-linux-gnu-nm, powerpc-linux-gnu-nm
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+gnu_ext -Xgnuversion=480 --c++11 -w -s %t/ours.o %s
// RUN: powerpc-linux-gnu-g++ -std=c++11 -mlong-double-64 -fsigned-char -funsigned-bitfields -w -c -o %t/ref.o %s
// The reference's comdat group names ("C5") and start-up routine are its own.
// RUN: powerpc64-linux-gnu-nm %t/ours.o | sed -n 's/^.* [A-Za-z] \.\{0,1\}\([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | grep -v 'C5E\|static_init' | sort -u > %t/ours.txt
// RUN: powerpc-linux-gnu-nm %t/ref.o | sed -n 's/^.* [A-Za-z] \([_A-Za-z].*\)$/\1/p' | grep -E '^_Z' | grep -v 'C5E\|static_init' | sort -u > %t/ref.txt
// RUN: diff %t/ref.txt %t/ours.txt
// RUN: FileCheck %s < %t/ours.txt
// CHECK: _Z2f5B1aB1bB1bv
// CHECK: _ZN1SB1x4makeEv
// CHECK: _ZTV1SB1x

struct __attribute__((abi_tag("x"))) S {
  int a;
  S();
  ~S();
  virtual void v();
  S make();
  operator S*();
  static int sm;
  static S ss;
  struct In {};
};
S::S() {}
S::~S() {}
void S::v() {}
S S::make() { return *this; }
S::operator S*() { return this; }
int S::sm;
S S::ss;

S f1() { return S(); }
void f2(S) {}
S f3(S) { return S(); }
S* f4() { return 0; }
int __attribute__((abi_tag("b", "a", "b"))) f5() { return 0; }
int __attribute__((abi_tag("b"))) __attribute__((abi_tag("a"))) f6() { return 0; }
[[gnu::abi_tag("b"), gnu::abi_tag("a")]] int f7() { return 0; }
__attribute__((abi_tag("z"))) S f8() { return S(); }
S __attribute__((abi_tag("x"))) f9() { return S(); }
int __attribute__((abi_tag("x"))) f10(S) { return 0; }
void f11(S) __attribute__((abi_tag("zz")));
void f11(S) {}
S::In f12() { return S::In(); }
void f13(S, S, S*) {}
typedef S SS;
SS f14() { return SS(); }
S (*f15())() { return 0; }

S v1;
S* v2;
[[gnu::abi_tag("q")]] int v3;
int v4 __attribute__((abi_tag("c")));
S (*v5)();
S v6[3];
void (*v7)(S);
int v8;

inline namespace __attribute__((abi_tag("ns"))) v1n {
struct T { int a; };
void g1() {}
T g2() { return T(); }
int w1;
T w2;
}
T h1() { return T(); }
inline namespace __attribute__((abi_tag("o"))) outer {
inline namespace __attribute__((abi_tag("i"))) inner { struct I {}; }
}
I h2() { return I(); }

template <class X> struct W { X x; };
W<T> h3() { return W<T>(); }
W<int> h4() { return W<int>(); }
W<W<S>*> h5() { return W<W<S>*>(); }
void h6(W<S>, S) {}
template <class X> struct __attribute__((abi_tag("tt"))) TT { X x; void m(); };
template <class X> void TT<X>::m() {}
template struct TT<int>;
TT<int> h7() { return TT<int>(); }
TT<S> h8() { return TT<S>(); }

template <class X> S tf(X) { return S(); }
template S tf<int>(int);
template <class X> X tg() { return X(); }
template T tg<T>();
// g++ 12 leaves out a function template's own tags.
template <class X> __attribute__((abi_tag("t"))) int tt(X) { return 0; }
template int tt<int>(int);

struct [[gnu::abi_tag("y")]] U {};
U h9(S) { return U(); }
S h10(U) { return S(); }
enum __attribute__((abi_tag("e"))) E { e0 };
E h11() { return e0; }
union __attribute__((abi_tag("u"))) UU { int a; };
UU h12() { UU u; return u; }
namespace nx { struct __attribute__((abi_tag("x"))) V {}; }
S h13(nx::V) { return S(); }
namespace nn {
struct __attribute__((abi_tag("m"))) R {};
R r1() { return R(); }
R rv;
void r2(R) {}
}

struct P {
  S mm();
  static S sv;
  operator S();
};
S P::mm() { return S(); }
S P::sv;
P::operator S() { return S(); }

void local() { static S in_function; }
