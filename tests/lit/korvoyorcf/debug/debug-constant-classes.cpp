// Classes that only constant expressions make are described, as the
// reference compiler describes them: a class whose constructor the
// expression itself calls (a constexpr variable's initializer, a
// static_assert's or an enumerator's temporary, an array bound, a template
// argument) and the class of a constant that got no storage; one built
// only inside a constexpr function's body, or an aggregate temporary, is
// not, nor a class local to a function. They were not described at all
// ("No symbol"). (The reference compiler describes a static_assert's
// temporary's class only when a namespace-scope variable follows the
// assertion, as S here is not; it is described whatever follows.)
// REQUIRES: gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++14 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype Box<int>' -ex 'ptype Box<long>' -ex 'ptype Box<char>' \
// RUN:   -ex 'ptype Box<short>' -ex 'ptype Box<unsigned char>' -ex 'ptype Box<unsigned short>' \
// RUN:   -ex 'ptype Pair<char>' -ex 'ptype Box<unsigned int>' -ex 'ptype Pair<short>' -ex 'ptype Local' \
// RUN:   -ex 'ptype S' %t.o 2>&1 | FileCheck %s
template <class T> struct Box { T v; constexpr Box(T x) : v(x) {} constexpr T get() const { return v; } };
template <class T> struct Pair { T a, b; };
template <int N> struct X { int a[N]; };
struct S { int v; constexpr S(int x) : v(x) {} };
constexpr Box<int> b{3};
static_assert(b.v == 3, "");
static_assert(Box<long>(4).get() == 4, "");
enum E { e1 = Box<char>(2).v };
int arr[Box<short>(3).v];
X<Box<unsigned char>(1).v> xv;
constexpr Pair<char> pc{1, 2};
static_assert(S(3).v == 3, "");
constexpr int f() { return Box<unsigned>(1).v; }
static_assert(f() == 1, "");
static_assert(Pair<short>{1, 2}.a == 1, "");
int g() {
  struct Local { int v; constexpr Local(int x) : v(x) {} };
  static_assert(Box<unsigned short>(1).v == 1, "");
  static_assert(Local(2).v == 2, "");
  return 0;
}
int main() { return g(); }

// CHECK:      type = struct Box<int> [with T = int] {
// CHECK-NEXT:     T v;
// CHECK-NEXT:   public:
// CHECK-NEXT:     Box(T);
// CHECK-NEXT:     T get(void) const;
// CHECK-NEXT: }
// CHECK:      type = struct Box<long> [with T = long] {
// CHECK:      type = struct Box<char> [with T = char] {
// CHECK:      type = struct Box<short> [with T = short] {
// CHECK:      type = struct Box<unsigned char> [with T = unsigned char] {
// CHECK:      type = struct Box<unsigned short> [with T = unsigned short] {
// CHECK:      type = struct Pair<char> [with T = char] {
// CHECK-NEXT:     T a;
// CHECK-NEXT:     T b;
// CHECK-NEXT: }
// CHECK-NEXT: No symbol "Box<unsigned int>" in current context.
// CHECK-NEXT: No symbol "Pair<short>" in current context.
// CHECK-NEXT: No symbol "Local" in current context.
// CHECK-NEXT: type = struct S {
// CHECK-NEXT:     int v;
