// std::string from the cross g++'s C++ library headers: construction,
// append, compare, find, substr, c_str and operator+.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
int main() {
  std::string a("hello");
  std::string b(3, 'x');
  std::string c = a + ", " + "world";
  a.append(" there");
  a += '!';
  b.append(a, 0, 2);
  std::string d = c.substr(7, 5);
  printf("%s|%s|%s|%s\n", a.c_str(), b.c_str(), c.c_str(), d.c_str());
  printf("%u %u %u\n", (unsigned)a.size(), (unsigned)c.find("world"), (unsigned)c.find('z'));
  printf("%d %d %d\n", a.compare(c) < 0, d == "world", c.compare(0, 5, "hello"));
  std::string e(c.begin() + 1, c.begin() + 4);
  std::string f;
  for (int i = 0; i < 40; ++i) f += (char)('a' + i % 26);
  printf("%s %u %s %u\n", e.c_str(), (unsigned)f.size(), f.c_str() + 30, (unsigned)f.rfind('a'));
  return 0;
}
