// Members defined outside a partial specialization whose pattern is a
// function type over a pack ("X<F, R(A...)>::reset", std::packaged_task's
// _Task_state<...>::_M_reset), and outside a member class template of a
// class in a namespace (its primary and its partial specializations): each
// is made for the instances that use it, a virtual one for the table that
// names it. Before, the first read its pattern as "R(A, ...)" and named no
// partial specialization, so nothing was made and the link failed; the
// second was read outside the namespace ("Base" was no class name there).
// REQUIRES: powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: powerpc-linux-gnu-g++ -static -fsigned-char -w %s -o %t/gxx && qemu-ppc %t/gxx > %t/gxx.out
// RUN: diff %t/gxx.out %t/ours.out
// RUN: FileCheck %s < %t/ours.out
// CHECK: run 25 reset 1
// CHECK-NEXT: run 7 reset 3
// CHECK-NEXT: void 0
// CHECK-NEXT: nested 4 5 6
extern "C" int printf(const char*, ...);
template <class S> struct Base;
template <class F, class S> struct State;
template <class S> int arity() { return -1; }
template <class R, class... A> struct Base<R(A...)> {
  virtual R run(A... a) = 0;
  virtual int reset() = 0;
};
template <class F, class R, class... A> struct State<F, R(A...)> final : Base<R(A...)> {
  F fn;
  State(F f) : fn(f) {}
  R run(A... a) override;
  int reset() override;
};
template <class F, class R, class... A> R State<F, R(A...)>::run(A... a) { return fn(a...); }
template <class F, class R, class... A> int State<F, R(A...)>::reset() { return (int)sizeof...(A); }
template <class F, class... A> struct State<F, void(A...)> {
  int count();
};
template <class F, class... A> int State<F, void(A...)>::count() { return (int)sizeof...(A); }
int square(int x) { return x * x; }
int add3(int a, char b, long c) { return a + b + (int)c; }
namespace ns {
struct Outer {
  template <class T, class U> struct M;
};
template <class T, class U> struct Outer::M {
  virtual int get();
};
template <class T, class U> int Outer::M<T, U>::get() { return sizeof(T) + 3; }
template <class T, class U> struct Outer::M<T, U*> {
  virtual int get();
};
template <class T, class U> int Outer::M<T, U*>::get() { return sizeof(U) + 1; }
template <class T, class R, class... A> struct Outer::M<T, R(A...)> {
  int get();
};
template <class T, class R, class... A> int Outer::M<T, R(A...)>::get() { return (int)sizeof...(A) + 6; }
}  // namespace ns
int main() {
  State<int (*)(int), int(int)> s(square);
  Base<int(int)>* b = &s;
  printf("run %d reset %d\n", b->run(5), b->reset());
  State<int (*)(int, char, long), int(int, char, long)> t(add3);
  Base<int(int, char, long)>* c = &t;
  printf("run %d reset %d\n", c->run(1, 2, 4), c->reset());
  State<int, void()> v;
  printf("void %d\n", v.count());
  ns::Outer::M<char, int> m1;
  ns::Outer::M<char, int*> m2;
  ns::Outer::M<char, void()> m3;
  ns::Outer::M<char, int>* p1 = &m1;
  ns::Outer::M<char, int*>* p2 = &m2;
  printf("nested %d %d %d\n", p1->get(), p2->get(), m3.get());
}
