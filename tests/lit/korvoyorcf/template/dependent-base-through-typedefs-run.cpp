// A base whose type depends on a template parameter is dependent however
// it is named: through a member typedef of an enclosing template
// ("typedef X<T> base_t;" then "struct In : base_t"), a typedef of a
// typedef, an alias declaration, a local typedef in a function template,
// or a class declared in the template itself (a member class, a class
// nested in one, a local class of a function template, the instance's own
// name in a typedef). Unqualified names in the members then are bound where the
// template is defined (the globals), as g++ binds them, not to the base's
// members; a static member naming the base's non-static member was refused.
// Bases that depend on nothing (a typedef of X<int>, a member class of an
// explicit specialization, of a plain class) are still searched.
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

template <class T> struct X {
  int v = 10;
  int g() { return 20; }
  typedef char type;
};

template <class T> struct Outer {
  typedef X<T> base_t;
  typedef base_t again_t;
  using alias_t = X<T>;
  typedef X<int> fixed_t;
  struct In : base_t {
    int f() { return v + g() + sizeof(type); }
    static int sf() { return v; }
  };
  struct Again : again_t {
    int f() { return v + g(); }
  };
  struct Alias : alias_t {
    int f() { return v + g(); }
  };
  template <class U> struct InT : base_t {
    int f() { return v + g(); }
  };
  struct Fixed : fixed_t {
    int f() { return v + g(); }
  };
  // A member class is a type of the template's own.
  struct B {
    int v = 30;
    struct BB {
      int v = 40;
    };
  };
  struct FromMember : B {
    int f() { return v; }
  };
  struct FromNested : B::BB {
    int f() { return v; }
  };
  typedef typename Outer::B self_b;
  struct FromSelf : self_b {
    int f() { return v; }
  };
};

template <class T> int local() {
  typedef X<T> lb;
  struct L : lb {
    int f() { return v + g(); }
  };
  struct Own {
    int v = 50;
  };
  struct M : Own {
    int f() { return v; }
  };
  return L().f() * 100 + M().f();
}

struct Plain {
  struct B {
    int v = 60;
  };
  struct C : B {
    int f() { return v; }
  };
};
template <class T> struct Spec;
template <> struct Spec<int> {
  struct B {
    int v = 70;
  };
  typedef X<int> base_t;
  struct C : B {
    int f() { return v; }
  };
  struct D : base_t {
    int f() { return v; }
  };
};

int main() {
  printf("in %d static %d again %d alias %d member template %d fixed %d\n", Outer<int>::In().f(),
         Outer<int>::In::sf(), Outer<int>::Again().f(), Outer<int>::Alias().f(), Outer<int>::InT<char>().f(),
         Outer<int>::Fixed().f());
  printf("member %d nested %d self %d local %d\n", Outer<long>::FromMember().f(), Outer<long>::FromNested().f(),
         Outer<long>::FromSelf().f(), local<int>());
  printf("plain %d spec %d %d\n", Plain::C().f(), Spec<int>::C().f(), Spec<int>::D().f());
  return 0;
}
