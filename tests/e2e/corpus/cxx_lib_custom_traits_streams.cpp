// A char_traits of the program's own over strings, istringstream (words,
// numbers, getline), an ostream over a user streambuf template, ostringstream
// and stringstream (their basic_ostream and basic_istream sentries, member
// classes defined outside their templates, did not compile: they were kept
// as nested classes of the stream instance being read), with a class template
// over enable_shared_from_this and static_asserts on library traits, a
// private vector base with using-declarations and unordered_set members.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <cctype>
#include <string>
#include <sstream>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>
#include <map>
#include <memory>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <iterator>
#include <algorithm>
// Tries library templates with the program's own types: character traits that ignore case, a
// stream buffer, a factory registry, a stack over a private vector and a set wrapper. The traits
// fold case only while comparing or searching, so a ustring keeps its text as written. Strings and
// streams must share a traits type to work together, which is why up_traits is passed to the
// stream templates as well. main runs the pieces one after another.
struct up_traits : std::char_traits<char> {
  static char to_upper(char c) { return (char)std::toupper((unsigned char)c); }
  static bool eq(char a, char b) { return to_upper(a) == to_upper(b); }
  static bool lt(char a, char b) { return to_upper(a) < to_upper(b); }
  // Returns -1, 0 or 1 at the first position that differs after folding, or 0 if all n characters
  // match.
  static int compare(const char* a, const char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) { if (lt(a[i], b[i])) return -1; if (lt(b[i], a[i])) return 1; }
    return 0;
  }
  // Returns null when no character matches, as std::char_traits does, so the string can report
  // npos.
  static const char* find(const char* s, std::size_t n, char c) { for (std::size_t i = 0; i < n; ++i) if (eq(s[i], c)) return s + i; return 0; }
};
typedef std::basic_string<char, up_traits> ustring;
// No put area is ever set, so each character written reaches overflow and lands in out.
template <class Traits> class counting_buf : public std::basic_streambuf<char, Traits> {
public:
  std::string out; int overflows = 0;
protected:
  typename Traits::int_type overflow(typename Traits::int_type c) override {
    ++overflows;
    // A call with eof carries no character to store. not_eof then turns the result into a value
    // other than eof, which the stream takes as success.
    if (!Traits::eq_int_type(c, Traits::eof())) out.push_back(Traits::to_char_type(c));
    return Traits::not_eof(c);
  }
};
// self() relies on the object being owned by a shared_ptr, hence std::make_shared in main. The
// static_asserts are checked for each T the template is instantiated with.
template <class T> struct Registry : std::enable_shared_from_this<Registry<T>> {
  std::map<std::string, std::function<T()>> makers;
  std::vector<std::shared_ptr<Registry<T>>> children;
  static_assert(std::is_nothrow_move_constructible<std::vector<T>>::value, "vector moves");
  static_assert(std::is_default_constructible<std::map<std::string, T>>::value, "map default");
  std::shared_ptr<Registry<T>> self() { return this->shared_from_this(); }
  // An unknown name yields T(), 0 for int, and adds no entry, as find is used instead of
  // operator[].
  T make(const std::string& k) const { auto it = makers.find(k); return it == makers.end() ? T() : it->second(); }
};
// Private inheritance hides the vector's interface; the using-declarations bring back three names.
// Calls are written base:: because names in a dependent base are not found unqualified.
template <class T, class A = std::allocator<T>> struct Stack : private std::vector<T, A> {
  typedef std::vector<T, A> base;
  using base::size; using base::empty; using base::back;
  void push(const T& v) { base::push_back(v); }
  // Copies the last element before removing it. The stack must not be empty.
  T pop() { T v = base::back(); base::pop_back(); return v; }
};
template <class K> struct Index { std::unordered_set<K, std::hash<K>> seen; bool add(const K& k) { return seen.insert(k).second; } };
int main() {
  ustring a("Hello"), b("HELLO");
  // Both tests ignore case: the strings are equal, and 'L' is found at index 2, the first 'l' of
  // "Hello".
  printf("ustring eq %d find %u\n", (int)(a == b), (unsigned)a.find('L'));
  std::basic_istringstream<char, up_traits> in("alpha Beta 42 gamma");
  ustring w1, w2; int n; ustring w3;
  in >> w1 >> w2 >> n >> w3;
  printf("istream %s %s %d %s eof %d\n", w1.c_str(), w2.c_str(), n, w3.c_str(), (int)in.eof());
  std::basic_istringstream<char, up_traits> lines("one\ntwo two\n\nthree");
  ustring line; int count = 0; size_t len = 0;
  // The blank line counts and so does the last one without a newline, giving 4 lines and 3 + 7 + 0
  // + 5 = 15 characters.
  while (std::getline(lines, line)) { ++count; len += line.size(); }
  printf("getline %d %u\n", count, (unsigned)len);
  counting_buf<up_traits> cb;
  std::basic_ostream<char, up_traits> os(&cb);
  os << "x=" << 12 << ' ' << 3.5 << ustring(" tail");
  os.flush();
  printf("ostream over buf [%s] %d\n", cb.out.c_str(), cb.overflows > 0);
  counting_buf<std::char_traits<char>> cb2;
  std::ostream os2(&cb2);
  // std::dec must come back before -7, or it would be printed in hexadecimal; the result is
  // "ff/-7".
  os2 << std::hex << 255 << std::dec << '/' << -7;
  printf("plain buf [%s]\n", cb2.out.c_str());
  auto r = std::make_shared<Registry<int>>();
  r->makers["one"] = [] { return 1; };
  r->makers["two"] = [] { return 2; };
  r->children.push_back(std::make_shared<Registry<int>>());
  // The use count is 2: r and the temporary returned by self().
  printf("registry %d %d %d use %ld\n", r->make("one"), r->make("two"), r->make("none"), r->self().use_count());
  Stack<std::string> st; st.push("a"); st.push("bb"); st.push("ccc");
  std::string top = st.pop();
  // After "ccc" is popped, two elements remain with "bb" on top.
  printf("stack %s %u %s\n", top.c_str(), (unsigned)st.size(), st.back().c_str());
  Index<std::string> idx; Index<long long> idl;
  // add returns true only for a new key, so the repeated x and y add nothing: 3 here and 3 from
  // the numbers make 6.
  int added = 0; for (auto s : {"x", "y", "x", "z", "y"}) added += idx.add(s);
  for (long long v : {1ll, 1ll << 40, 1ll, 3ll}) added += idl.add(v);
  printf("index %d\n", added);
  std::basic_ostringstream<char, up_traits> uo;
  uo << std::showbase << std::hex << 48879 << ' ' << std::boolalpha << true;
  printf("uo %s %d\n", uo.str().c_str(), (int)(uo.str() == ustring("0XBEEF TRUE")));
  std::basic_stringstream<char, up_traits> io;
  io << "7 8 9";
  int x, y, z; io >> x >> y >> z;
  printf("io %d\n", x * 100 + y * 10 + z);
  return 0;
}
