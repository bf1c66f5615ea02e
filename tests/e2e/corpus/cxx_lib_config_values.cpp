// Configuration values with std::string and std::vector: a value class
// converting to bool, long, double and std::string (a conversion function
// template among functions), explicit constructors used only by direct-
// initialization, and aggregates whose members take values through
// conversions rather than by brace elision.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <vector>

struct Value {
  std::string text;
  explicit Value(const std::string& s) : text(s) {}
  explicit Value(const char* s) : text(s) {}
  template <class T> explicit Value(T n) : text(std::to_string(n)) {}
  operator std::string() const { return text; }
  operator long() const { return std::stol(text); }
  explicit operator bool() const { return !text.empty() && text != "0"; }
  // Any other arithmetic type goes through long.
  template <class T> operator T() const { return static_cast<T>(std::stol(text) * 2); }
};

struct Name { std::string s; };
struct Key {
  std::string k;
  operator Name() const { return Name{ "key:" + k }; }
};
struct Entry { Name name; Value value; int weight; };
struct Section { Entry entries[2]; int count; };

struct Setting {
  Name name;
  std::vector<int> values;
};

long as_long(long v) { return v; }
std::string as_text(const std::string& s) { return "<" + s + ">"; }
// Copy-initialization: the function to std::string beats the template's
// instance for it.
std::string text_of(const Value& v) { return v; }

int total(const std::vector<Entry>& es) {
  int t = 0;
  for (const Entry& e : es) t += static_cast<int>(static_cast<long>(e.value)) * e.weight;
  return t;
}

int main() {
  Value port("8080");
  Value depth(3);
  Value empty(std::string(""));
  long p = port;
  int d = depth;
  short s = depth;
  printf("%ld %d %d\n", p, d, s);
  printf("%s %s\n", as_text(port).c_str(), as_text(depth).c_str());
  printf("%ld %d %d\n", as_long(port), bool(port) ? 1 : 0, empty ? 1 : 0);

  Key key = { "alpha" };
  Entry e = { key, Value("12"), 2 };
  Entry f = { Name{ "plain" }, Value(5), 3 };
  printf("%s=%s*%d %s=%s*%d\n", e.name.s.c_str(), text_of(e.value).c_str(), e.weight, f.name.s.c_str(),
         text_of(f.value).c_str(), f.weight);

  Section sec = { { { key, Value("1"), 1 }, { Key{ "beta" }, Value("2"), 4 } }, 2 };
  for (int i = 0; i < sec.count; ++i)
    printf("%s:%ld ", sec.entries[i].name.s.c_str(), static_cast<long>(sec.entries[i].value));
  printf("\n");

  std::vector<Entry> all;
  all.push_back(e);
  all.push_back(f);
  all.push_back(sec.entries[1]);
  printf("total %d\n", total(all));

  Setting st = { Key{ "list" }, { 1, 2, 3 } };
  st.values.push_back(static_cast<int>(static_cast<long>(port) % 7));
  printf("%s:", st.name.s.c_str());
  for (int v : st.values) printf(" %d", v);
  printf("\n");

  std::vector<std::string> names;
  for (const Entry& x : all) names.push_back(x.value);
  std::string joined;
  for (const std::string& n : names) joined += n + ";";
  printf("%s %zu\n", joined.c_str(), names.size());
  return 0;
}
