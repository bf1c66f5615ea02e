// Containers over a user allocator with state (an id, "explicit Arena(int
// = 0)" and a converting constructor template): vector, list, map, deque,
// unordered_map (its default constructor was deleted: the allocator did not
// count as default constructible), propagation on move assignment and not
// on copy assignment, a string over the allocator, std::scoped_allocator_adaptor
// (its "vs(SA(Arena<astring>(5)))" initializer was read as a function
// declaration), and a case-insensitive char_traits in strings, a map key and
// an ostringstream (its basic_ostream sentry did not compile).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <cstring>
#include <cctype>
#include <string>
#include <vector>
#include <map>
#include <list>
#include <deque>
#include <unordered_map>
#include <scoped_allocator>
#include <memory>
#include <sstream>
#include <iostream>
static long allocated = 0, frees = 0;
template <class T> struct Arena {
  typedef T value_type;
  int id;
  explicit Arena(int i = 0) : id(i) {}
  template <class U> Arena(const Arena<U>& o) : id(o.id) {}
  T* allocate(std::size_t n) { allocated += n * sizeof(T); return static_cast<T*>(::operator new(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { frees += n * sizeof(T); ::operator delete(p); }
  typedef std::true_type propagate_on_container_move_assignment;
  typedef std::false_type propagate_on_container_copy_assignment;
};
template <class T, class U> bool operator==(const Arena<T>& a, const Arena<U>& b) { return a.id == b.id; }
template <class T, class U> bool operator!=(const Arena<T>& a, const Arena<U>& b) { return a.id != b.id; }
struct ci_traits : std::char_traits<char> {
  static bool eq(char a, char b) { return std::toupper((unsigned char)a) == std::toupper((unsigned char)b); }
  static bool lt(char a, char b) { return std::toupper((unsigned char)a) < std::toupper((unsigned char)b); }
  static int compare(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) { if (lt(a[i], b[i])) return -1; if (lt(b[i], a[i])) return 1; }
    return 0;
  }
  static const char* find(const char* s, std::size_t n, char c) {
    for (std::size_t i = 0; i < n; ++i) if (eq(s[i], c)) return s + i;
    return 0;
  }
};
typedef std::basic_string<char, ci_traits> istring;
typedef std::basic_string<char, std::char_traits<char>, Arena<char>> astring;
int main() {
  {
    std::vector<int, Arena<int>> v(Arena<int>(1));
    for (int i = 0; i < 100; ++i) v.push_back(i);
    std::list<std::string, Arena<std::string>> l(Arena<std::string>(2));
    l.push_back("one"); l.push_back("two"); l.emplace_front(30, 'z');
    std::map<int, double, std::less<int>, Arena<std::pair<const int, double>>> m;
    for (int i = 0; i < 20; ++i) m[i * 3 % 7] += i;
    std::deque<char, Arena<char>> d(5000, 'q');
    std::unordered_map<int, int, std::hash<int>, std::equal_to<int>, Arena<std::pair<const int, int>>> um;
    for (int i = 0; i < 50; ++i) um[i % 13] += i;
    printf("sizes %u %u %u %u %u sum %d alloc>0 %d\n", (unsigned)v.size(), (unsigned)l.size(), (unsigned)m.size(), (unsigned)d.size(), (unsigned)um.size(), um[5], (int)(allocated > 0));
    std::vector<int, Arena<int>> v2(Arena<int>(7));
    v2 = std::move(v);
    printf("moved alloc id %d size %u\n", v2.get_allocator().id, (unsigned)v2.size());
    std::vector<int, Arena<int>> v3(Arena<int>(9));
    v3 = v2;
    printf("copied alloc id %d size %u\n", v3.get_allocator().id, (unsigned)v3.size());
    astring as("a string long enough to need the heap for sure", Arena<char>(3));
    as += as;
    printf("astring %u %d\n", (unsigned)as.size(), as.get_allocator().id);
  }
  printf("balanced %d\n", (int)(allocated == frees));
  {
    typedef std::scoped_allocator_adaptor<Arena<astring>> SA;
    std::vector<astring, SA> vs(SA(Arena<astring>(5)));
    vs.emplace_back("inner strings take the outer allocator along");
    vs.push_back(astring("x"));
    printf("scoped %d %d %s\n", vs.get_allocator().id, vs[0].get_allocator().id, vs[1].c_str());
  }
  printf("balanced %d\n", (int)(allocated == frees));
  istring a = "Hello World", b = "hello world";
  printf("ci %d %d %d %u\n", (int)(a == b), a.compare("HELLO"), (int)(istring("abc") < istring("ABD")), (unsigned)a.find("WORLD"));
  std::map<istring, int> cm;
  cm["Apple"] = 1; cm["APPLE"] += 2; cm["banana"] = 3;
  printf("cm %u %d\n", (unsigned)cm.size(), cm["apple"]);
  istring c = a.substr(6);
  c.append("!!").insert(0, "[").replace(1, 1, "w");
  printf("%s %u\n", c.c_str(), (unsigned)c.rfind('W'));
  std::basic_ostringstream<char, ci_traits> cio;
  cio << "n=" << 42 << ' ' << 2.5;
  printf("cio %s %d\n", cio.str().c_str(), (int)(cio.str() == istring("N=42 2.5")));
  return 0;
}
