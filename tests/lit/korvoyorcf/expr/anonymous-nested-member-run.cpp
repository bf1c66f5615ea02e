// A member of an anonymous struct inside an anonymous union (or deeper) is
// reached through the unnamed members from the outermost in. The accesses
// were built innermost-outward, which run-time code does not see but the
// constant folder does: it counted the outer holder's offset twice, so a
// static pointer initialized with "&gm.b" pointed at the member after it,
// a constexpr read through such an address took that member's value, and
// "static_assert(k.b == 5)" and other constant uses of the member were
// rejected. Output equals the GNU build's at -O0 and -O2.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -w -s %t/ours.o %s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours2.out
// RUN: diff %t/ref.out %t/ours2.out
extern "C" int printf(const char*, ...);

struct M {
  int tag;
  union { struct { int a; int b; }; int all; };
  int c, d;
};
M gm = {1, {{4, 5}}, 6, 7};
int* pa = &gm.a;
int* pb = &gm.b;
int* pd = &gm.d;

// Three levels: an anonymous union in an anonymous struct in an anonymous
// union, each at a nonzero offset in its holder.
struct Deep {
  char tag;
  union {
    long long wide;
    struct {
      short s;
      union { short u; short v; };
    };
  };
  int after[4];
};
Deep deep = {1, {0}, {10, 11, 12, 13}};
short* pv = &deep.v;

struct K {
  int tag;
  union { struct { int a; int b; }; long long all; };
  int c, d;
  constexpr K() : tag(1), a(4), b(5), c(6), d(7) {}
};
constexpr K ck;
constexpr const int* kp = &ck.b;
constexpr int through_address = *kp;
constexpr int direct = ck.b;
static_assert(ck.a == 4 && ck.b == 5, "members of the anonymous struct");
static_assert(&ck.b != &ck.c, "distinct addresses");
int bounded[ck.b];
template <int N> struct Value { static const int v = N; };
constexpr int read_b(const K& k) { return k.b; }
constexpr int via_function = read_b(ck);
int from_member = ck.b;

int main() {
  printf("%d %d %d %d\n", *pa, *pb, *pd, gm.b);
  deep.v = 3;
  printf("%d %d %d\n", *pv, deep.u, deep.after[0]);
  printf("%d %d %d %d %d %d\n", through_address, direct, (int)(sizeof bounded / sizeof bounded[0]),
         Value<ck.b>::v, via_function, from_member);
  return 0;
}
