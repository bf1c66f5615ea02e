// A class template instance's members and bases take their default access
// from the key of the definition it is made from (the primary's or a
// partial specialization's), not from the first declaration's: <valarray>
// declares "class _BinClos;" and defines its partial specializations as
// structs, whose constructors were refused as inaccessible (331).
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s 2>&1 | FileCheck %s --implicit-check-not=error
template <class T, class U> class P;
template <class T> struct P<T, int> { P(int) {} int v; };
template <class T, class U> class P { P(int) {} };
template <class T> class Q;
template <class T> struct Q : P<T, int> { Q(int k) : P<T, int>(k) {} };
template <class T> struct R;
template <class T> class R { R(int) {} };
int main() {
  P<char, int> p(1);
  p.v = 2;
  Q<int> q(3);
  q.v = 4;
  P<char, char> hidden(5);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 331-D: "P<char, char>::P(int)" (declared at line 9) is inaccessible
  R<int> r(6);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 331-D: "R<int>::R(int)" (declared at line 13) is inaccessible
  return 0;
}
