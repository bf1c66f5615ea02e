// Classes passed and returned by value between the units of
// class-by-value-units-run.cpp: none is trivial for calls except Plain.
#include <stdio.h>
// Points into its own buffer: a bitwise copy would point into the original.
struct Own {
  char buf[8];
  char* p;
  Own(int k) : p(buf) { buf[0] = (char)('a' + k); buf[1] = 0; }
  Own(const Own& o) : p(buf) { buf[0] = o.p[0]; buf[1] = 0; }
  int check() const { return (p == buf) * 100 + (p[0] - 'a'); }
};
// Four bytes with a copy constructor: in memory, not in a register.
struct Small {
  int v;
  Small(int x) : v(x) {}
  Small(const Small& o) : v(o.v + 1000) {}
};
// Moved, not copied, from a temporary.
struct Moved {
  int* q;
  int own;
  Moved(int k) : q(&own), own(k) {}
  Moved(const Moved& o) : q(&own), own(*o.q + 10) {}
  Moved(Moved&& o) : q(&own), own(*o.q + 20) {}
  int check() const { return (q == &own) * 100 + own; }
};
// Counted: the caller destroys its copy after the call, also when it throws.
extern int live;
struct Counted {
  Counted* self;
  int id;
  Counted(int i) : self(this), id(i) { ++live; }
  Counted(const Counted& o) : self(this), id(o.id + 1) { ++live; }
  ~Counted() {
    if (self != this) printf("destroyed a bitwise copy of %d\n", id);
    --live;
  }
};
struct Plain {
  int a, b;
};
struct Base {
  virtual int take(Own o, Small s) const;
  virtual ~Base() {}
};

int own_value(Own o);
int own_twice(Own a, int x, Own b);
int small_value(Small s);
Small small_made(int k);
Own own_made(int k);
int moved_value(Moved m);
int counted_value(Counted c, int fail);
int plain_value(Plain p);
int call_back(int (*f)(Own, Counted), int k);
int call_virtual(const Base& b, int k);
// Defined by the main unit.
int main_own_counted(Own o, Counted c);
Small main_small(Small s);
