#include <list>
#include <string>
#include <vector>
// Functions and variables of one unit that another uses: their names carry
// the library's "cxx11" tag (std::string, std::list) and tags of their own.
struct __attribute__((abi_tag("v2"))) Point { int x, y; };
std::string greet(int n);
std::list<int> countdown(int n);
std::vector<std::string> words();
std::string* find_word(std::vector<std::string>& w, const char* text);
extern std::string banner;
extern std::string names[2];
extern Point origin;
Point shifted(Point p, int by);
Point make_point(int x, int y);
int __attribute__((abi_tag("b", "a"))) tagged_sum(int a, int b);
struct Box {
  std::string label() const;
  static std::list<std::string> history;
  Point corner;
};
template <class T> std::string describe(T v);
inline namespace __attribute__((abi_tag("ns1"))) v1 { struct Id { int n; }; }
Id next_id();
