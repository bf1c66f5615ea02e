// Value-initialized temporaries "T()": a class without constructors is
// zeros (its members with constructors are constructed), a polymorphic
// one gets its virtual table, one with a destructor is destroyed at the
// end of the full expression; returned as "return T();" too.
#include <stdio.h>

struct Def {
  int k;
  Def() : k(9) {}
};
struct Z {
  int a;
  double d;
  int get() { return a + (int)d; }
};
struct M {
  int x;
  Def d;
  int get() { return x + d.k; }
};
struct V {
  int a;
  virtual int get() { return a + 1; }
};
struct W : V {
  int b;
  int get() { return a + b + 2; }
};
struct DZ {
  int a;
  ~DZ() { printf("~DZ %d\n", a); }
  int get() { return a + 5; }
};
struct Reader {
  int pos;
  Reader() : pos(4) {}
  int read(int b) { return pos + b; }
};
template <int N> struct seq {
  int n[N];
  int sum() const {
    int s = 0;
    for (int i = 0; i < N; ++i) s += n[i];
    return s;
  }
};

seq<3> make_seq() { return seq<3>(); }
Z make_z() { return Z(); }

int main() {
  int junk[64];
  for (int i = 0; i < 64; ++i) junk[i] = i + 1;  // stack garbage for the temporaries
  printf("%d\n", junk[63]);
  printf("%d %d %d\n", Z().get(), M().get(), V().get());
  printf("%d\n", W().get());
  printf("%d\n", DZ().get());
  printf("%d\n", Reader().read(2));
  printf("%d %d\n", make_seq().sum(), make_z().get());
  V* p = new V();
  printf("%d\n", p->get());
  delete p;
  return 0;
}
