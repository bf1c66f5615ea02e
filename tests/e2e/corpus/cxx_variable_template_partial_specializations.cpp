// Partial specializations of variable templates: a pattern of a pointer
// (constant, read in static_assert), one whose initializer names the
// template again (a recursion through the pattern), two patterns of a
// two-parameter template with an explicit specialization where both
// match, a mutable one of another type, a non-type pattern, and a
// partial specialization declared without an initializer (zero).
#include <stdio.h>
template <class T> constexpr bool is_ptr = false;
template <class T> constexpr bool is_ptr<T*> = true;
template <class T> constexpr int depth = 0;
template <class T> constexpr int depth<T*> = 1 + depth<T>;
template <class T, class U> const char* pair_kind = "other";
template <class T> const char* pair_kind<T, T> = "same";
template <class T> const char* pair_kind<T, int> = "int";
template <> const char* pair_kind<int, int> = "both int";
template <class T> T scale = T(2);
template <class T> T* scale<T*> = nullptr;
template <int N, class T> constexpr int sized = N;
template <class T> constexpr int sized<0, T> = int(sizeof(T));
template <class T> int zeroed = 5;
template <class T> int zeroed<T&>;
static_assert(is_ptr<int*> && !is_ptr<int>, "ptr");
static_assert(depth<char***> == 3, "depth");
int main() {
  printf("%d %d %d\n", is_ptr<int>, is_ptr<const char*>, depth<long**>);
  printf("%s %s %s %s\n", pair_kind<char, char>, pair_kind<char, int>, pair_kind<int, int>, pair_kind<char, long>);
  scale<int> += 1;
  printf("%d %d %d %d\n", scale<int>, scale<double*> == nullptr, sized<3, char>, sized<0, double>);
  printf("%d %d\n", zeroed<int>, zeroed<int&>);
  return 0;
}
