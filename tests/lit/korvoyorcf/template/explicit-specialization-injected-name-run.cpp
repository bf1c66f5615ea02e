// Inside an explicit specialization of a class template the template's
// name alone is the specialization, in member bodies and mem-initializers
// too: a delegating constructor (the library's codecvt_byname<char16_t,
// char, mbstate_t> in <locale>), a temporary, a return type. Before,
// error 293 (not a member or base) and 443 (argument list missing).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
extern "C" int printf(const char*, ...);
template<class A> struct base { explicit base(int r) : r(r) {} int r; };
template<class A> struct cvb : base<A> {
  explicit cvb(const char*, int r = 0) : base<A>(r) {}
  explicit cvb(int s, int r) : cvb("", r + s) {}
};
template<> struct cvb<char> : public base<char> {
  explicit cvb(const char*, int r = 0) : base<char>(r) {}
  explicit cvb(int s, int r) : cvb("", r * s) {}
  cvb(const cvb& o) : base<char>(o.r + 100) {}
  static cvb make() { return cvb(4, 5); }
  cvb* self() { return this; }
};
int main() {
  cvb<char> c(2, 3); cvb<int> d(2, 3); cvb<char> e(c);
  printf("%d %d %d %d\n", c.r, d.r, e.self()->r, cvb<char>::make().r);
  return 0;
}
