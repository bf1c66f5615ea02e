// A wrapper class template whose members carry noexcept conditions over
// their element type (its move constructor, swap through std::swap), made
// for an element type one condition does not suit (a type with a move
// constructor has no copy assignment and is not swappable): a condition is
// read only where it is needed, and that one never is. The wrapper's other
// members are used.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <string>
#include <utility>
#include <vector>
template <class T> struct Box {
  T value;
  explicit Box(T v) : value(std::move(v)) {}
  Box(Box&& o) noexcept(noexcept(T(std::declval<T&&>()))) : value(std::move(o.value)) {}
  void swap(Box& o) noexcept(noexcept(std::swap(std::declval<T&>(), std::declval<T&>()))) { std::swap(value, o.value); }
};
struct Token {
  int id;
  explicit Token(int i) : id(i) {}
  Token(Token&& o) noexcept : id(o.id) { o.id = -1; }
};
int main() {
  std::vector<Box<Token>> tokens;
  for (int i = 0; i < 5; ++i) tokens.push_back(Box<Token>(Token(i * 3)));
  Box<std::string> a(std::string("left")), b(std::string("right"));
  a.swap(b);
  int sum = 0;
  for (auto& t : tokens) sum += t.value.id;
  printf("%d %s %s %u\n", sum, a.value.c_str(), b.value.c_str(), (unsigned)tokens.size());
  return 0;
}
