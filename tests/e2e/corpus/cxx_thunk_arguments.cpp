// calls through a second and third base reach overriders by thunks that
// forward every kind of argument and result: many integers, doubles,
// structures by value and as results, references; overriders at an
// intermediate level; deletion through each base
#include <stdio.h>
struct Pair {
  int a, b;
};
struct First {
  int f1;
  First() : f1(1) {}
  virtual ~First() { printf("~First\n"); }
  virtual int id() const { return 1; }
};
struct Second {
  int s1, s2;
  Second() : s1(2), s2(3) {}
  virtual ~Second() { printf("~Second\n"); }
  virtual long sum(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j) const { return a + j; }
  virtual double scale(double x, float y, int k) const { return x * y * k; }
  virtual Pair swap(Pair p) const { return p; }
  virtual int &slot() { return s1; }
};
struct Third {
  char tag;
  Third() : tag('t') {}
  virtual ~Third() { printf("~Third\n"); }
  virtual char which() const { return tag; }
};
struct Middle : First, Second {
  int m;
  Middle() : m(10) {}
  ~Middle() { printf("~Middle\n"); }
  long sum(int a, int b, int c, int d, int e, int f, int g, int h, int i, int j) const {
    return a + b + c + d + e + f + g + h + i + j + m;
  }
  Pair swap(Pair p) const {
    Pair q = {p.b + m, p.a + s1};
    return q;
  }
};
struct Last : Middle, Third {
  int l;
  Last() : l(100) {}
  ~Last() { printf("~Last\n"); }
  double scale(double x, float y, int k) const { return x + y + k + l; }
  char which() const { return 'L'; }
  int &slot() { return l; }
  int id() const { return 4; }
};

int main() {
  Last *last = new Last;
  Second *s = last;
  Third *t = last;
  First *f = last;
  printf("sum %ld\n", s->sum(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  printf("scale %g\n", s->scale(1.5, 2.5f, 3));
  Pair p = {5, 6};
  Pair q = s->swap(p);
  printf("swap %d %d\n", q.a, q.b);
  s->slot() = 42;
  printf("slot %d %d\n", last->l, s->s1);
  printf("which %c id %d\n", t->which(), f->id());
  Middle *m = new Middle;
  Second *ms = m;
  printf("middle sum %ld scale %g\n", ms->sum(1, 1, 1, 1, 1, 1, 1, 1, 1, 1), ms->scale(2.0, 0.5f, 4));
  delete ms;
  delete t;
  return 0;
}
