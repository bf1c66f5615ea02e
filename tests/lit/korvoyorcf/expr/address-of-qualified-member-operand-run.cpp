// "&C::m" names a pointer to member only when the qualified name is the
// whole operand: a postfix operator after it takes the member of "this"
// first ("&C::p->v", "&base_it_type::m_p_nd->m_value" in the policy-based
// tree's iterators), as it does inside parentheses. These stopped with
// "the lowering of enk_error expressions is not available yet" and no
// message for the error. The output is g++'s.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-g++
// RUN: rm -rf %t && mkdir -p %t
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref.out
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' > %t/ours.out
// RUN: diff %t/ref.out %t/ours.out
#include <stdio.h>

struct node { int value; int arr[3]; node* self() { return this; } };
struct base { node* p; node n; int k; int* get() { return &n.value; } };
struct derived : base {
  int* arrow() { return &base::p->value; }
  int* dot_subscript() { return &base::n.arr[1]; }
  int* call() { return &base::n.self()->arr[2]; }
  int* parenthesized() { return &(base::p)->arr[0]; }
  int* assigned() { return &(base::k = 4); }
  int base::*member() { return &base::k; }
};
template <class P> struct cit { P m_p_nd; };
template <class P> struct it : cit<P> {
  typedef cit<P> base_it_type;
  int* operator->() const { return &base_it_type::m_p_nd->value; }
};

int main() {
  derived d;
  d.n.value = 3;
  d.n.arr[0] = 7;
  d.n.arr[1] = 5;
  d.n.arr[2] = 6;
  d.k = 9;
  d.p = &d.n;
  int a = *d.arrow(), b = *d.dot_subscript(), c = *d.call(), e = *d.parenthesized();
  int k = *d.assigned();
  it<node*> i;
  i.m_p_nd = &d.n;
  printf("%d %d %d %d %d %d %d\n", a, b, c, e, k, d.*d.member(), *i.operator->());
  return 0;
}
