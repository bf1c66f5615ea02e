// A class template instance made complete while another class is being
// defined (its base clause, a static_assert, an array bound): a call there
// uses the instance's member defaults at once. They were left for the end
// of the class being defined, so the call took no value: a false
// static_assert passed in silence, an array bound stopped code generation
// ("lowering of enk_error expressions"), and std::is_default_constructible
// of an allocator with "explicit A(int = 0)" and a converting constructor
// template was false (std::unordered_map with it had a deleted default
// constructor). g++ -std=c++11 accepts this file, and rejects it with
// -DWRONG at the one static_assert.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --type_traits_helpers -s %t.o %s 2>&1 | FileCheck --allow-empty %s
// RUN: not %korvoyorcf -Xc=cp+bool --c++11 --type_traits_helpers -DWRONG --no_code_gen %s 2>&1 | FileCheck --check-prefix=WRONG %s
// CHECK-NOT: error
// CHECK-NOT: not available
// WRONG: error: static assertion failed with "wrong"
// WRONG-NOT: error
template <class T> struct A {
  constexpr A(int v = 7) : v(v) {}
  constexpr int get(int add = 3) const { return v + add; }
  int v;
};
struct S {
  static_assert(A<int>().get() == 10, "a static_assert");
#ifdef WRONG
  static_assert(A<char>().v == 8, "wrong");
#endif
  int arr[A<long>().get(1)];
};
static_assert(sizeof(S) == 8 * sizeof(int), "an array bound");

template <bool B> struct bool_constant {
  static constexpr bool value = B;
  constexpr operator bool() const { return value; }
};
template <class T> struct is_default_constructible : bool_constant<__is_constructible(T)> {};
template <class T> struct Arena {
  explicit Arena(int = 0) {}
  template <class U> Arena(const Arena<U>&) {}
};
constexpr bool arena = is_default_constructible<Arena<int>>();
static_assert(arena, "a base clause");
int main() { S s; return sizeof s.arr; }
