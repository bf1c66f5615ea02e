// A braced list bound to a reference to an array makes an array temporary
// the reference binds (elements left out are zero): parameters, const and
// rvalue references, block, static and namespace scope, class elements
// destroyed with the reference. Before, a list of constants stopped with
// error 145. A reference (not constexpr) to a temporary it may change
// reads the object, not the temporary's first value: "q.v[1]" after
// "q.v[1] = 5" folded to 2.
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -std=c++11 -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: not %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++11 --display_error_number --no_code_gen -w -DERRORS %s 2>&1 | FileCheck %s
extern "C" int printf(const char*, ...);
#if defined(ERRORS)
void f(const int (&a)[2]);
void g(int (&a)[2]);
void h() {
  int (&r)[2] = {1, 2};
  // CHECK: (19,16): error 463: initial value of reference to non-const must be an lvalue
  const int (&s)[2] = {1, 2, 3};
  // CHECK: (21,29): error 147: too many initializer values
  f({1, 2, 3});
  // CHECK: (23,11): error 147: too many initializer values
  g({1, 2});
  // CHECK: (25,4): error 463: initial value of reference to non-const must be an lvalue
  const int (&n)[2] = {1.5, 2};
  // CHECK: (27,23): error 2520-D: invalid narrowing conversion from "double" to "int"
}
#else
int f(const int (&a)[3]) { return a[0] * 100 + a[1] * 10 + a[2]; }
int g(int (&&a)[2]) { a[0] += 5; return a[0] + a[1]; }
struct S { int x; S(int v) : x(v) {} };
int h(const S (&s)[2]) { return s[0].x + s[1].x; }
struct D { int v; ~D() { printf("~D %d\n", v); } };
int sum(const D (&d)[2]) { return d[0].v + d[1].v; }
struct Q { int v[2]; };
int (&&gr)[2] = {1, 2};
const int (&cg)[3] = {4, 5};
int main() {
  printf("%d %d %d\n", f({1, 2, 3}), f({4}), f({}));
  const int (&r)[3] = {7, 8, 9};
  printf("%d %d %d\n", r[0], r[1], r[2]);
  int (&&rr)[2] = {1, 2};
  rr[1] = 40;
  printf("%d %d\n", rr[0], rr[1]);
  const int (&r2)[4] = {5};
  printf("%d %d %d %d\n", r2[0], r2[1], r2[2], r2[3]);
  printf("%d %d\n", g({3, 4}), h({10, 20}));
  const char (&cs)[3] = {'a', 'b'};
  printf("%d %d %d\n", cs[0], cs[1], cs[2]);
  Q&& q = {{1, 2}};
  q.v[1] = 5;
  printf("%d\n", q.v[1]);
  gr[0] = 9;
  printf("%d %d %d %d %d\n", gr[0], gr[1], cg[0], cg[1], cg[2]);
  static const int (&s)[2] = {3};
  printf("%d %d\n", s[0], s[1]);
  printf("%d\n", sum({{1}, {2}}));
  {
    const D (&k)[2] = {{7}, {8}};
    printf("in %d\n", k[1].v);
  }
  printf("end\n");
  return 0;
}
#endif
