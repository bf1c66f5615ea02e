// constexpr static data members of array and class types, braced
// in-class initializers of static members, and braced out-of-class
// definitions of static members.
#include <stdio.h>
struct P { int x, y; constexpr P(int a, int b) : x(a), y(b) {} };
struct Q { int a; int b; };
struct S {
  static constexpr int arr[3] = {1, 2, 3};
  static constexpr P p{4, 5};
  static constexpr Q q = {6, 7};
  static const int c[2];
  static int v[2];
  static Q w;
  static constexpr int unb[] = {14, 15, 16};  // the bound comes from the initializer
};
constexpr int S::arr[3];
constexpr P S::p;
constexpr Q S::q;
const int S::c[2] = {8, 9};
int S::v[2]{10, 11};
Q S::w{12, 13};
constexpr int S::unb[];
constexpr int unb_last = S::unb[2];
int main() {
  int i = 1;
  printf("%d %d %d %d %d %d %d %d\n", S::arr[i], S::p.y, S::q.b, S::c[i], S::v[i], S::w.b, (int)sizeof(S::arr), S::arr[2] + S::p.x);
  printf("%d %d %d\n", S::unb[i], (int)sizeof(S::unb), unb_last);
  return 0;
}
