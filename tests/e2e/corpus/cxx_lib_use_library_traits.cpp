// Library use: the type traits and noexcept answers for the library types
// (move and default construction of the containers, copyability of pairs and
// tuples of move-only types) and their sizes.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <cstddef>
#include <type_traits>
#include <vector>
#include <map>
#include <set>
#include <unordered_map>
#include <memory>
#include <string>
#include <functional>
#include <tuple>
#include <list>
#include <deque>
#include <utility>
// Prints a table of compile-time facts about library types, each row showing the expression's text
// and its value as an integer. The T macro produces every row, so main is just a list of
// expressions. NoCopy and ThrowMove are probe types that differ in whether their move constructor
// promises not to throw, which shows how pair and tuple pass on the properties of their members.
// Many answers are left to the library implementation, so the output describes the library in use
// and asserts nothing.
struct ModLess { int m; explicit ModLess(int x) : m(x) {} bool operator()(int a, int b) const { return a % m < b % m; } };
struct SeedHash { size_t seed; explicit SeedHash(size_t s) : seed(s) {} size_t operator()(int v) const { return v ^ seed; } };
struct NoCopy { NoCopy() {} NoCopy(const NoCopy&) = delete; NoCopy(NoCopy&&) noexcept {} };
// The body cannot throw, but without noexcept the trait answers no. Declaring the move also
// removes the implicit copy.
struct ThrowMove { ThrowMove() {} ThrowMove(ThrowMove&&) {} };
// Variadic because commas inside template arguments would otherwise split the expression into
// several macro arguments. The text is padded to 60 columns.
#define T(...) printf("%-60s %d\n", #__VA_ARGS__, (int)(__VA_ARGS__))
int main() {
  T(std::is_nothrow_move_constructible<std::vector<int>>::value);
  T(std::is_nothrow_move_constructible<std::string>::value);
  // The standard does not promise a non-throwing move for every container, so these rows can
  // differ between libraries.
  T(std::is_nothrow_move_constructible<std::map<int, int>>::value);
  T(std::is_nothrow_move_constructible<std::unordered_map<int, int>>::value);
  T(std::is_nothrow_move_constructible<std::list<int>>::value);
  T(std::is_nothrow_move_constructible<std::deque<int>>::value);
  T(std::is_nothrow_move_constructible<std::function<void()>>::value);
  T(std::is_nothrow_move_constructible<std::shared_ptr<int>>::value);
  T(std::is_nothrow_move_constructible<std::unique_ptr<int>>::value);
  // A pair's move is noexcept only if both members' moves are, so ThrowMove makes this 0.
  T(std::is_nothrow_move_constructible<std::pair<std::string, ThrowMove>>::value);
  T(std::is_nothrow_move_constructible<std::tuple<int, NoCopy>>::value);
  T(std::is_nothrow_default_constructible<std::vector<int>>::value);
  T(std::is_nothrow_default_constructible<std::string>::value);
  T(std::is_nothrow_default_constructible<std::map<int, int>>::value);
  // A library that allocates during default construction must answer 0 here.
  T(std::is_nothrow_default_constructible<std::unordered_map<int, int>>::value);
  T(std::is_nothrow_default_constructible<std::set<int>>::value);
  T(std::is_nothrow_default_constructible<std::shared_ptr<int>>::value);
  T(std::is_default_constructible<std::unique_ptr<int>>::value);
  T(std::is_copy_constructible<std::unique_ptr<int>>::value);
  T(std::is_copy_constructible<std::vector<int>>::value);
  // One member that cannot be copied makes the whole tuple uncopyable; the pair behaves the same
  // way but can still be moved.
  T(std::is_copy_constructible<std::tuple<int, NoCopy>>::value);
  T(std::is_copy_constructible<std::pair<int, NoCopy>>::value);
  T(std::is_move_constructible<std::pair<int, NoCopy>>::value);
  // The const first member cannot be assigned, so the answer is 0.
  T(std::is_copy_assignable<std::pair<const int, int>>::value);
  T(std::is_constructible<std::function<int(int)>, int (*)(int)>::value);
  T(std::is_constructible<std::string, int>::value);
  T(std::is_constructible<std::vector<int>, int, int>::value);
  // The pointer constructor is explicit, so direct construction works but the implicit conversion
  // tested next does not.
  T(std::is_constructible<std::unique_ptr<int>, int*>::value);
  T(std::is_convertible<int*, std::unique_ptr<int>>::value);
  T(std::is_convertible<const char*, std::string>::value);
  // A shared_ptr can take over ownership from an expiring unique_ptr.
  T(std::is_assignable<std::shared_ptr<int>&, std::unique_ptr<int>&&>::value);
  T(std::is_trivially_destructible<std::pair<int, double>>::value);
  T(std::is_trivially_copyable<std::pair<int, int>>::value);
  // An empty type lets a container store it without using extra space.
  T(std::is_empty<std::less<int>>::value);
  T(std::is_empty<std::allocator<int>>::value);
  T(std::is_literal_type<std::pair<int, int>>::value);
  // The operand of noexcept is never executed, so declval can stand for objects that do not exist.
  T(noexcept(std::declval<std::vector<int>&>().swap(std::declval<std::vector<int>&>())));
  T(noexcept(std::declval<std::string&>().size()));
  // Growth may allocate, so push_back makes no such promise.
  T(noexcept(std::declval<std::vector<int>&>().push_back(1)));
  T(noexcept(std::swap(std::declval<int&>(), std::declval<int&>())));
  T(noexcept(std::declval<std::map<int, int>&>().clear()));
  // Packs three sizes into one number, two decimal digits each while they stay below 100: sizes
  // 24, 48 and 32 would print 324824.
  T(sizeof(std::vector<int>) + sizeof(std::map<int, int>) * 100 + sizeof(std::string) * 10000);
  T(sizeof(std::unordered_map<int, int>) + sizeof(std::function<void()>) * 100 + sizeof(std::shared_ptr<int>) * 10000);
  T(sizeof(std::list<int>) + sizeof(std::deque<int>) * 100 + sizeof(std::tuple<char, int, char>) * 10000);
  T(std::alignment_of<std::max_align_t>::value);
  return 0;
}
