// Library use: exceptions thrown through the library: at() of vector and map,
// substr, bitset, a throwing emplace_back, bad_weak_ptr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <string>
#include <map>
#include <stdexcept>
#include <bitset>
#include <memory>
#include <functional>
#include <new>
// Provokes one failure after another and catches each close to where it is raised, printing a line
// to show which handler ran. The handlers vary between the exact type, a base class and catch-all,
// all by reference where an object is named. Thrower fails while being constructed from 3, which
// makes a container insertion fail partway.
struct Thrower { int n; Thrower(int x) : n(x) { if (x == 3) throw std::runtime_error("three"); } };
int main() {
  std::vector<int> v(3);
  try { v.at(5) = 1; } catch (const std::out_of_range& e) { printf("vector oor\n"); }
  std::map<std::string, int> m;
  try { m.at("none"); } catch (std::out_of_range& e) { printf("map oor\n"); }
  std::string s = "abc";
  // Position 10 is beyond the length of 3; a position equal to the length would give an empty
  // string instead.
  try { s.substr(10); } catch (std::exception& e) { printf("substr oor\n"); }
  try { std::bitset<8> b(std::string("10x")); } catch (std::invalid_argument&) { printf("bitset inv\n"); }
  // Values 0 to 2 are stored, the fourth insertion throws, and unwinding destroys the vector with
  // its three elements.
  try { std::vector<Thrower> t; for (int i = 0; i < 5; ++i) t.emplace_back(i); } catch (std::runtime_error& e) { printf("caught %s\n", e.what()); }
  // The request exceeds the limit, so it is refused before memory is asked for.
  try { std::vector<int> huge; huge.reserve(huge.max_size() + 1u); } catch (std::length_error&) { printf("length\n"); }
  try { throw std::logic_error("logic"); } catch (std::exception& e) { printf("%s\n", e.what()); }
  try { std::function<void()> f = [] { throw std::overflow_error("ovf"); }; f(); } catch (std::overflow_error& e) { printf("%s\n", e.what()); }
  // Building a shared_ptr from an empty weak_ptr throws, whereas lock() would return null.
  try { std::shared_ptr<int> p; std::weak_ptr<int> w = p; std::shared_ptr<int> q(w); } catch (std::bad_weak_ptr& e) { printf("bad weak\n"); }
  int caught = 0;
  // Throws at 0, 3, 6 and 9, whose sum is 18; the loop continues because the handler is inside it.
  for (int i = 0; i < 10; ++i) { try { if (i % 3 == 0) throw std::to_string(i); } catch (std::string& str) { caught += std::stoi(str); } }
  printf("caught %d\n", caught);
  // A bare throw passes on the same exception object, so the outer handler still matches its type.
  try { try { v.at(10); } catch (...) { printf("rethrow\n"); throw; } } catch (std::out_of_range&) { printf("outer\n"); }
  // The outer index is valid; the inner vector is empty and throws.
  try { std::vector<std::vector<int>> vv(2); vv.at(1).at(0); } catch (std::out_of_range& e) { printf("nested\n"); }
  return 0;
}
