// std::wstring from the cross g++'s C++ library headers: construction,
// append, insert, erase, find and rfind, compare, substr, c_str, growth past
// the short-string buffer, iteration and operator+; printed through
// wprintf (%ls, %lc) and converted with wcstombs and swprintf. Characters
// stay below 0x10000 (wchar_t is 16 bits here, 32 in the reference).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdlib.h>
#include <wchar.h>
#include <string>
static void show(const wchar_t *what, const std::wstring &s) {
  wprintf(L"%ls [%ls] %u:", what, s.c_str(), (unsigned)s.size());
  for (std::wstring::const_iterator i = s.begin(); i != s.end(); ++i)
    if (*i >= 0x80) wprintf(L" %x@%d", (unsigned)*i, (int)(i - s.begin()));
  wprintf(L"\n");
}
int main() {
  std::wstring a(L"hello");
  std::wstring b(3, L'x');
  std::wstring c = a + L", " + L"world";
  a.append(L" there");
  a += L'!';
  b.append(a, 0, 2);
  show(L"a", a);
  show(L"b", b);
  show(L"c", c);
  std::wstring d = c.substr(7, 5);
  wprintf(L"find %u %u %d rfind %u\n", (unsigned)c.find(L"world"), (unsigned)c.find(L'o'),
          c.find(L'z') == std::wstring::npos, (unsigned)c.rfind(L'o'));
  wprintf(L"compare %d %d %d %d\n", a.compare(c) < 0, d == L"world", c.compare(0, 5, L"hello"),
          std::wstring(L"abc") < std::wstring(L"abd"));
  std::wstring u(L"caf\u00e9 \u263a \u4e2d");
  u.insert(0, L"<");
  u.push_back(L'>');
  show(L"u", u);
  wprintf(L"u find %u %u\n", (unsigned)u.find(L'\u263a'), (unsigned)u.find(L"\u4e2d>"));
  u.erase(1, 4);
  show(L"erased", u);
  u.replace(0, 1, L"[[");
  show(L"replaced", u);
  std::wstring grow;
  for (int i = 0; i < 50; ++i) grow += (wchar_t)(L'a' + i % 26);
  grow += L"\u0100";
  wprintf(L"grow %u %lc %lc %ls\n", (unsigned)grow.size(), (wint_t)grow[0], (wint_t)grow[49], grow.c_str() + 40);
  std::wstring copy(grow.begin() + 10, grow.begin() + 14);
  std::wstring moved(grow);
  grow.clear();
  show(L"copy", copy);
  wprintf(L"moved %u empty %d %u\n", (unsigned)moved.size(), grow.empty(), (unsigned)moved.find(L"xyz"));
  char narrow[64];
  size_t n = wcstombs(narrow, c.c_str(), sizeof narrow);
  wprintf(L"wcstombs %d [%s]\n", (int)n, narrow);
  n = wcstombs(narrow, u.c_str(), sizeof narrow);
  wprintf(L"unconvertible %d\n", (int)n);
  wchar_t buf[32];
  int r = swprintf(buf, 32, L"%ls=%d", d.c_str(), 42);
  std::wstring formatted(buf);
  show(L"swprintf", formatted);
  wprintf(L"swprintf %d %d\n", r, formatted == L"world=42");
  return 0;
}
