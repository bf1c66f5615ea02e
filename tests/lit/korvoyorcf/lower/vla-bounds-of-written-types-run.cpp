// Run-time bounds of array types written in expressions ("sizeof(int[s.get()])",
// "sizeof(T[n])" over a variable-length typedef) and of declarations, that
// call member functions and lambdas capturing class objects by copy. Each
// bound of a type in an expression is a full expression of its own: its
// temporaries end before the rest of the expression goes on, as in g++.
// Before, a member call there was read unlowered (sizeof gave 4 for
// int[5]) and a lambda's call operator was never defined (link error).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o0.out
// RUN: diff %t/gxx.out %t/o0.out
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/o2.out
// RUN: diff %t/gxx.out %t/o2.out
extern "C" int printf(const char*, ...);
struct S {
  int v;
  S(int x) : v(x) {}
  S(const S& o) : v(o.v + 1) { printf("copy %d\n", v); }
  ~S() { printf("dtor %d\n", v); }
  int get() const { return v; }
};
S make(int k) { return S(k); }
int f(S s) {
  int a[([s] { return s.get(); }())];
  printf("a %d\n", (int)sizeof(a));
  typedef char T[([s] { return s.get() * 2; }())];
  printf("T %d\n", (int)sizeof(T));
  printf("t %d\n", (int)sizeof(T[s.get()]));
  printf("e %d\n", (int)sizeof(int[([s] { return s.get(); }())]));
  printf("m %d\n", (int)sizeof(char[make(3).get()][2]));
  return (int)sizeof(int[s.get()]);
}
template <class T> int tf(T s) {
  int a[([s] { return s.get(); }())];
  return (int)sizeof(a) + (int)sizeof(int[([&s] { return s.get(); }())]);
}
int loop(S s) {
  int total = 0;
  for (int i = 0; i < 2; ++i) {
    char b[([s, i] { return s.get() + i; }())][2];
    total += (int)sizeof(b);
  }
  if (int n = (int)sizeof(char[([s] { return s.get(); }())])) total += n;
  return total;
}
int main() {
  S s(4);
  printf("%d\n", f(s));
  printf("%d\n", tf(s));
  printf("%d\n", loop(s));
  return 0;
}
