// Value-initialization of an empty class, of a class made only of empty
// ones, and of arrays of them writes nothing (their byte may be another
// object's): a temporary, new, new[], a mem-initializer; a class with data
// is still zeroed. It was a memset of the byte. The bytes are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
#include <stdio.h>
#include <string.h>
inline void* operator new(__SIZE_TYPE__, void* p) { return p; }
inline void* operator new[](__SIZE_TYPE__, void* p) { return p; }
struct E {};
struct D : E {};
struct F { E e; };
struct G : E { int x; };
struct C { C() : e() {} E e; };
struct H { ~H() {} };
struct K { K() : h() {} int pad; H h; };
template <class T> T make() { return T(); }
unsigned char buf[16];
void fill() { memset(buf, 0xAA, sizeof buf); }
void show(const char* what) { printf("%s %d %d %d\n", what, buf[0], buf[1], buf[2]); }
int main() {
  fill(); new (buf) E(); show("E()");
  fill(); new (buf) D(); show("D()");
  fill(); new (buf) F(); show("F()");
  fill(); new (buf) G(); show("G()");
  fill(); new (buf) C(); show("C()");
  fill(); new (buf) E[3](); show("E[3]()");
  fill(); new (buf) F[3](); show("F[3]()");
  fill(); new (buf) H(); show("H()");
  G g = G();
  E e = make<E>();
  const E& r = E();
  E e2{};
  (void)e; (void)e2; (void)r;
  printf("%d\n", g.x);
  return 0;
}
