// Unqualified names in a class template's members that name no template
// parameter are bound where the template is defined: a global, never a
// member of a base that depends on a parameter (the instance's bodies are
// read again, and found the base's members). Members of the class itself
// and of bases that depend on nothing are still found, and a qualified name
// (this->, the class's or the base's name) finds the base's member.
// The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>

int v = 1;
int g() { return 2; }
typedef int type;
static int s = 3;
template <class U> int tf(U) { return 4; }
struct Rec { int a; };

template <class T> struct X {
  int v = 10;
  int g() { return 20; }
  typedef char type;
  static int s;
  template <class U> int tf(U) { return 40; }
  int own = 50;
  typedef double Rec;
};
template <class T> int X<T>::s = 30;

struct Plain {
  int plain = 60;
  int v2() { return 61; }
};

template <class T> struct B : X<T>, Plain {
  int f() { return v + g(); }                 // ::v, ::g
  int sz() { return sizeof(type); }           // ::type
  int st() { return s; }                      // ::s
  int mt() { return tf(0); }                  // ::tf
  int rec() { return sizeof(Rec); }           // ::Rec
  int plain_base() { return plain + v2(); }   // a base that depends on nothing
  int qualified() { return this->v + this->g() + X<T>::v + B::v + B::s + X<T>::s; }
  int qualified_type() { return sizeof(typename X<T>::type); }
  template <class U> int in_member_template(U) { return v * 100 + sizeof(type); }
  struct Nested {
    int f() { return v + g() + sizeof(type); }
  };
  int out_of_class();
  static int static_fn() { return v + s; }
};
template <class T> int B<T>::out_of_class() { return v * 1000 + g(); }

// A member of the class itself hides the global, as without a base.
template <class T> struct Own : X<T> {
  int v = 7;
  int f() { return v + g(); }
};

// A base that names no parameter is searched like any class's.
template <class T> struct Fixed : X<int> {
  int f() { return v + g() + sizeof(type); }
};

// The base through a parameter, and a base of that base.
template <class T> struct Through : T {
  int f() { return v + g(); }
};
int plain = 5;
template <class T> struct Deeper : B<T> {
  int f() { return v + plain; }
};

// The instance's own name as the argument of the base (CRTP).
template <class D> struct Crtp {
  int v = 90;
  int g() { return 91; }
};
template <class T> struct Derived : Crtp<Derived<T> > {
  int f() { return v + g(); }
};

// A class inside a function template.
template <class T> int local_class() {
  struct L : X<T> {
    int f() { return v + g(); }
  };
  return L().f();
}

// An explicit specialization is an ordinary class: its bases are searched.
template <class T> struct Spec;
template <> struct Spec<int> : X<int> {
  int f() { return v + g(); }
};

int main() {
  B<int> b;
  printf("f %d sz %d st %d mt %d rec %d plain %d\n", b.f(), b.sz(), b.st(), b.mt(), b.rec(), b.plain_base());
  printf("qualified %d %d\n", b.qualified(), b.qualified_type());
  printf("member template %d nested %d outside %d static %d\n", b.in_member_template('c'),
         B<int>::Nested().f(), b.out_of_class(), B<int>::static_fn());
  printf("own %d fixed %d through %d deeper %d\n", Own<long>().f(), Fixed<long>().f(), Through<X<int> >().f(),
         Deeper<short>().f());
  printf("crtp %d local %d spec %d\n", Derived<int>().f(), local_class<char>(), Spec<int>().f());
  return 0;
}
