// Explicit specializations of classes nested in member classes of class
// templates ("template <> struct A<int>::In::Deep {...}"), for member
// classes defined in the template's body and outside it: the instance for
// those arguments uses the specialization, other instances the template's.
#include <stdio.h>
template <class T> struct A {
  struct In {
    struct Deep {
      int f() { return 1; }
    };
    T value;
  };
  struct Out;
};
template <class T> struct A<T>::Out {
  struct Deep {
    int f() { return 2; }
  };
  int g();
};
template <class T> int A<T>::Out::g() {
  Deep x;
  return x.f() + 100;
}
template <> struct A<int>::In::Deep {
  int f() { return 10 + more; }
  int more = 7;
};
template <> struct A<long>::Out::Deep {
  int f() { return 20; }
  long pad[2];
};
int main() {
  A<int>::In::Deep a;
  A<char>::In::Deep b;
  A<long>::Out::Deep c;
  A<char>::Out::Deep d;
  A<long>::Out lo;
  A<short>::Out so;
  printf("%d %d %d %d\n", a.f(), b.f(), c.f(), d.f());
  printf("%d %d\n", lo.g(), so.g());
  printf("%d %d %d\n", (int)sizeof a, (int)sizeof b, (int)sizeof c);
  return 0;
}
