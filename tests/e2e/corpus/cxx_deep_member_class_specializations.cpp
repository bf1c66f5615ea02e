// Explicit specializations of classes nested three and four deep in a class
// template ("template <> struct A<int>::B::C::D {...}"): only the instance
// for those arguments, and only the class at the end of the path, uses the
// specialization; a same-named class elsewhere in the instance does not.
#include <stdio.h>
template <class T> struct A {
  struct B {
    struct C {
      struct D {
        int f() const { return 1; }
        struct E {
          int g() const { return 2; }
        };
      };
      int h() const { return 3; }
    };
    struct D {
      int f() const { return 4; }
    };
  };
  struct C {
    struct D {
      int f() const { return 5; }
    };
  };
};
template <> struct A<int>::B::C::D {
  int f() const { return 10 + (int)sizeof(pad); }
  long pad[3];
};
template <> struct A<char>::B::C::D::E {
  int g() const { return 20; }
};
int main() {
  A<int>::B::C::D a;
  A<short>::B::C::D b;
  A<int>::B::D c;
  A<int>::C::D d;
  A<int>::B::C e;
  A<char>::B::C::D::E f;
  A<long>::B::C::D::E g;
  A<char>::B::C::D h;
  printf("%d %d %d %d %d\n", a.f(), b.f(), c.f(), d.f(), e.h());
  printf("%d %d %d\n", f.g(), g.g(), h.f());
  printf("%d %d\n", (int)sizeof a, (int)sizeof b);
  return 0;
}
