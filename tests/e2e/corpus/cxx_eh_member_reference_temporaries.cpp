// EXCEPTIONS
// Temporaries a constructor binds to its members (a reference member, the
// reference members of an aggregate member, as deep as they nest) live
// until the constructor ends: the body reads them, they are destroyed
// after its locals, and when the body or a later member throws, after the
// members built (each member then the temporaries bound to it, newest
// first).  Also in a function try block of a derived class.
#include <stdio.h>
struct N {
  int id;
  N(int i) : id(i) { printf("  +%d\n", id); if (id == 99) throw id; }
  N(const N &o) : id(o.id + 100) { printf("  +%d (copy)\n", id); }
  ~N() { printf("  -%d\n", id); }
};
struct Pair { N n; const N &r; };
struct Wrap { const Pair &pr; };
static int peek(const N &n) { return n.id; }
struct A {
  const N &ref;
  Pair p;
  N last;
  A(int k, int t) : ref(N(k)), p{N(k + 1), N(k + 2)}, last(k + 3) {
    N local(k + 4);
    printf("  A body %d %d\n", ref.id, p.r.id);
    if (t) throw t;
  }
  ~A() { printf("  ~A\n"); }
};
struct B {
  Pair p;
  const N &r2;
  Wrap w;
  B(int k) : p(k ? Pair{N(k), N(k + 1)} : Pair{N(k + 2), N(peek(N(k + 3)))}),
             r2(k > 5 ? N(k + 4) : N(k + 5)), w{Pair{N(k + 6), N(k + 7)}} {
    printf("  B body %d %d %d %d\n", p.n.id, p.r.id, r2.id, w.pr.r.id);
    if (k == 40) throw k;
  }
};
struct C : B {
  N m;
  C(int k) try : B(k), m(k + 20) {
    printf("  C body\n");
    if (k == 30) throw k;
  } catch (int v) {
    printf("  C handler %d\n", v);
  }
};
int main() {
  { A a(10, 0); printf(" after\n"); }
  try { A a(20, 7); } catch (int v) { printf("caught %d\n", v); }
  try { A a(96, 0); } catch (int v) { printf("caught %d\n", v); }
  { B b(10); printf(" after\n"); }
  { B b(0); printf(" after\n"); }
  try { B b(40); } catch (int v) { printf("caught %d\n", v); }
  try { B b(93); } catch (int v) { printf("caught %d\n", v); }
  try { B b(92); } catch (int v) { printf("caught %d\n", v); }
  try { C c(30); } catch (int v) { printf("caught %d\n", v); }
  { C c(50); printf(" after\n"); }
  printf("end\n");
  return 0;
}
