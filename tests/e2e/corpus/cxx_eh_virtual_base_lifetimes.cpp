// Objects with virtual bases under exceptions: a base constructor that
// throws, a delegating constructor that throws after the delegation, a
// member whose construction throws, function try blocks, and arrays of
// such objects made by new with and without an initializer list.
// EXCEPTIONS
#include <stdio.h>
struct N { int n; N(int k = 1) : n(k) { printf("N(%d)\n", n); } virtual ~N() { printf("~N(%d)\n", n); } };
struct A : virtual N { A() : N(2) { printf("A\n"); } ~A() { printf("~A\n"); } };
struct B : virtual N { B(bool t) { printf("B\n"); if (t) throw 3; } ~B() { printf("~B\n"); } };
struct C : A, B { C(bool t) : N(7), B(t) { printf("C\n"); } C(int k, bool t) : C(t) { printf("C deleg %d\n", k); if (k) throw k; } ~C() { printf("~C\n"); } };
struct M { C c; int m = 5; M(bool t) : c(t) {} };
struct F : virtual N { F(int k) try : N(k) { if (k > 5) throw k; } catch (int e) { printf("F caught %d\n", e); } };
int main() {
  try { C c(true); } catch (int e) { printf("caught %d\n", e); }
  try { C c(9, false); } catch (int e) { printf("caught %d\n", e); }
  try { M m(true); } catch (int e) { printf("caught %d\n", e); }
  C* arr = new C[2]{C(false), C(false)}; printf("%d\n", arr[1].n); delete[] arr;
  A* as = new A[3]; printf("%d\n", as[2].n); delete[] as;
  try { F f(8); } catch (int e) { printf("rethrown %d\n", e); }
  { F f(3); printf("%d\n", f.n); }
  return 0;
}
