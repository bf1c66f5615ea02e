// A class object initialized from a temporary of a derived class (copy-
// and direct-initialization, a by-value argument, a returned value, a
// conditional with a derived arm, a reference bound to the base part) is
// moved from the derived temporary itself, which is destroyed once, as a
// whole; the base part was copied bitwise into a base temporary that was
// destroyed too (one destructor call too many).
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("  +T%d\n", v); }
  T(const T &o) : v(o.v + 100) { printf("  +T%d copy\n", v); }
  T(T &&o) : v(o.v + 200) { printf("  +T%d move\n", v); }
  ~T() { printf("  -T%d\n", v); }
};
struct U : T { U(int x) : T(x + 1000) {} ~U() { printf("  -U\n"); } };
static void byval(T t) { printf(" byval %d\n", t.v); }
static T ret(int k) { return U(k); }
static U makeu(int k) { return U(k); }
int main() {
  { T t = U(5); printf(" t %d\n", t.v); }
  { T t(U(6)); printf(" t %d\n", t.v); }
  byval(U(7));
  { T t = ret(8); printf(" t %d\n", t.v); }
  { T t = makeu(9); printf(" t %d\n", t.v); }
  { const T &r = U(10); printf(" r %d\n", r.v); }
  { T &&r = U(11); printf(" r %d\n", r.v); }
  { T t = static_cast<T>(U(12)); printf(" t %d\n", t.v); }
  for (int i = 0; i < 2; ++i) {
    printf(" derived %d\n", (i ? U(13) : T(14)).v);
    T t = i ? U(15) : T(16);
    printf(" t %d\n", t.v);
    const T &r = i ? T(17) : U(18);
    printf(" r %d\n", r.v);
  }
  return 0;
}
