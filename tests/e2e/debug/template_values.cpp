// A C++ program for the scripted debugger session (debug_session.py):
// class template instances whose arguments are addresses and member
// pointers. The debugger reads a template parameter's value where the
// instance's member function runs (the address of an object or a
// function, the object a reference parameter names, a member pointer's
// offset), and finds an instance's type by the name the reference
// compiler spells ("Ptr<(& counter)>").
#include <stdio.h>

int counter = 41;
int table[3] = {5, 6, 7};

namespace ns {
int limit = 9;
void bump(int by) { counter += by; }
}  // namespace ns

struct Point {
  int x, y;
  int sum() const { return x + y; }
};

template <int* P> struct Ptr {
  int tag;
  int read() const { return *P + tag; /* STOP ptr */ }
};
template <int& R> struct Ref {
  int tag;
  int read() const { return R + tag; /* STOP ref */ }
};
template <void (*F)(int)> struct Fn {
  int tag;
  void call(int v) const { F(v + tag); /* STOP fn */ }
};
template <int Point::*M> struct Field {
  int tag;
  int read(const Point& p) const { return p.*M + tag; /* STOP field */ }
};
template <int (Point::*MF)() const> struct Method {
  int tag;
  int call(const Point& p) const { return (p.*MF)() + tag; /* STOP method */ }
};
template <int> struct Unnamed {
  int tag;
};

Ptr<&counter> ptr{1};
Ptr<table> first{2};
Ref<ns::limit> ref{3};
Fn<ns::bump> fn{4};
Field<&Point::y> field{5};
Method<&Point::sum> method{6};
Unnamed<7> unnamed{8};

int main() {
  Point p{10, 20};
  printf("ptr read=%d\n", ptr.read());
  printf("first read=%d\n", first.read());
  printf("ref read=%d\n", ref.read());
  fn.call(1);
  printf("fn counter=%d\n", counter);
  printf("field read=%d\n", field.read(p));
  printf("method call=%d\n", method.call(p));
  printf("unnamed tag=%d\n", unnamed.tag);
  return 0;
}
