// constexpr and const static data members of enumeration types (scoped
// and unscoped), defined outside the class and used as constants and
// through their address.
#include <stdio.h>
enum E { a, b }; enum class F { x, y };
struct S { static constexpr E e = b; static constexpr F f = F::y; static const E g = a; };
constexpr E S::e; constexpr F S::f; const E S::g;
int arr[S::e + 1];
int main() { const E* p = &S::e; printf("%d %d %d %d\n", (int)S::f, *p, S::g, (int)sizeof(arr)); return 0; }
