// A message naming a class template instance, or a member of one, calls it
// a class template and, with distinct template signatures (tmplname), ends
// the name with the instance's parameters bound: " [with T=char, N=3]".
// Without tmplname the name stands alone. The names of the parameters are
// those of the template's definition when its first declaration gave none.
// An instance of a member class template keeps its own arguments in its
// name, and the bindings of each enclosing instance follow its own.
// RUN: not %korvoyorcf -Xc=cp+bool+tmplname --c++11 --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,WITH %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --no_code_gen %s 2>&1 | FileCheck --check-prefixes=CHECK,PLAIN %s
template <class, int> class A;
template <class T, int N> class A {
  void hidden();
  static int count;
};
template <class T> struct B { typename T::missing m; };
template <class T> struct O {
  template <class U> struct I {};
  class N { void g(); };
};
void use() {
  A<char, 3> a;
  a.hidden();
  // WITH: ([[@LINE-1]],{{[0-9]+}}): error: function "A<char, 3>::hidden() [with T=char, N=3]" (declared at line 12) is inaccessible
  // PLAIN: ([[@LINE-2]],{{[0-9]+}}): error: function "A<char, 3>::hidden()" (declared at line 12) is inaccessible
  int c = A<char, 3>::count;
  // WITH: ([[@LINE-1]],{{[0-9]+}}): error: member "A<char, 3>::count [with T=char, N=3]" (declared at line 13) is inaccessible
  // PLAIN: ([[@LINE-2]],{{[0-9]+}}): error: member "A<char, 3>::count" (declared at line 13) is inaccessible
  a.nope;
  // WITH: ([[@LINE-1]],{{[0-9]+}}): error: class template "A<char, 3> [with T=char, N=3]" has no member "nope"
  // PLAIN: ([[@LINE-2]],{{[0-9]+}}): error: class template "A<char, 3>" has no member "nope"
  O<int>::I<char *> e;
  e.nope;
  // WITH: ([[@LINE-1]],{{[0-9]+}}): error: class template "O<int>::I<char *> [with U=char *, T=int]" has no member "nope"
  // PLAIN: ([[@LINE-2]],{{[0-9]+}}): error: class template "O<int>::I<char *>" has no member "nope"
  O<int>::N n;
  n.g();
  // WITH: ([[@LINE-1]],{{[0-9]+}}): error: function "O<int>::N::g() [with T=int]" (declared at line 18) is inaccessible
  // PLAIN: ([[@LINE-2]],{{[0-9]+}}): error: function "O<int>::N::g()" (declared at line 18) is inaccessible
}
B<int> b;
// CHECK: (15,{{[0-9]+}}): error: "missing" is not a type name
// WITH: detected during instantiation of class template "B<int> [with T=int]" at line [[@LINE-2]]
// PLAIN: detected during instantiation of class template "B<int>" at line [[@LINE-3]]
