// A lambda without a declared return type that returns a named object: a
// local is moved out (or built in place), a reference is copied, and no
// object reaches the result as a bitwise copy of another. Before, the
// returned lvalue was first copied bit for bit into a temporary and the
// result moved from that: an object pointing into itself (a short
// string's buffer) then pointed into the lambda's dead frame. Non-class
// values still decay as before. The values are g++'s.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2" KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours-o2.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: diff %t/gxx.out %t/ours-o2.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: local 3 self 1 copies 0 broken 0
// CHECK-NEXT: reference 7 self 1 copies 1 broken 0
// CHECK-NEXT: buffer hi! 3
// CHECK-NEXT: scalars 9 2 1
extern "C" int printf(const char*, ...);

static int copies, broken;

// Knows its own address, as a string with a short buffer does.
struct Self {
  Self* self;
  int v;
  explicit Self(int x) : self(this), v(x) {}
  Self(const Self& o) : self(this), v(o.v) { ++copies; check(o); }
  Self(Self&& o) : self(this), v(o.v) { check(o); }
  ~Self() { check(*this); }
  static void check(const Self& o) {
    if (o.self != &o) ++broken;
  }
};

// A short buffer inside the object: the pointer must follow it on a move.
struct Buf {
  char local[8];
  char* p;
  int n;
  Buf() : p(local), n(0) {}
  Buf(Buf&& o) : p(local), n(o.n) {
    for (int i = 0; i < o.n; ++i) local[i] = o.p[i];
    o.n = 0;
  }
  void add(char c) { p[n++] = c; }
};

// Overwrites the stack where the lambda's frame was.
static int scrub(int depth) {
  volatile char pad[256];
  for (int i = 0; i < 256; ++i) pad[i] = (char)i;
  return depth ? scrub(depth - 1) + pad[depth] : pad[0];
}

static void report(const char* what, const Self& s) {
  printf("%s %d self %d copies %d broken %d\n", what, s.v, s.self == &s, copies, broken);
  copies = broken = 0;
}

int main() {
  auto local = [](int x) { Self r(x); r.v += 2; return r; };
  Self a = local(1);
  report("local", a);

  auto ref = [](const Self& s) { return s; };
  Self seven(7);
  copies = 0;
  Self c = ref(seven);
  report("reference", c);

  auto make = [](const char* s) {
    Buf r;
    while (*s) r.add(*s++);
    return r;
  };
  Buf d = make("hi!");
  scrub(4);
  printf("buffer %.*s %d\n", d.n, d.p, d.n);

  int arr[3] = {9, 8, 7};
  const int k = 2;
  auto first = [&]() { return arr; };
  auto constant = [&]() { return k; };
  auto decayed = [](const int* p) { return *p == 9; };
  printf("scalars %d %d %d\n", *first(), constant(), (int)decayed(first()));
  return 0;
}
