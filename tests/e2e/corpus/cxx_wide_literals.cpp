// Wide, UTF-16 and UTF-32 literals in C++11: char16_t and char32_t are
// distinct types (overloads and templates tell them from wchar_t and the
// integers), literals' types and sizes, surrogate pairs, concatenation,
// user-defined literals of each character type, and std::u16string and
// std::u32string from the C++ library headers. Wide characters stay below
// 0x10000 (wchar_t is 16 bits here, 32 in the reference).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
static const char *kind(char) { return "char"; }
static const char *kind(wchar_t) { return "wchar_t"; }
static const char *kind(char16_t) { return "char16_t"; }
static const char *kind(char32_t) { return "char32_t"; }
static const char *kind(int) { return "int"; }
static const char *kind(unsigned short) { return "unsigned short"; }
static const char *kind(unsigned int) { return "unsigned int"; }
template <typename T> struct traits { static const char *name() { return "other"; } };
template <> struct traits<char16_t> { static const char *name() { return "char16_t"; } };
template <> struct traits<char32_t> { static const char *name() { return "char32_t"; } };
template <typename C, unsigned N> unsigned length(const C (&)[N]) { return N - 1; }
template <typename C> void dump(const char *what, const C *s) {
  printf("%s %s:", what, traits<C>::name());
  for (; *s; ++s) printf(" %lx", (unsigned long)*s);
  printf("\n");
}
struct count { unsigned n; const char *type; };
static count operator"" _n(const char16_t *, size_t n) { count c = {(unsigned)n, "u16"}; return c; }
static count operator"" _n(const char32_t *, size_t n) { count c = {(unsigned)n, "u32"}; return c; }
static count operator"" _n(const wchar_t *, size_t n) { count c = {(unsigned)n, "wide"}; return c; }
static unsigned long operator"" _cp(char32_t c) { return c; }
int main() {
  printf("%s %s %s %s %s\n", kind(L'a'), kind(u'a'), kind(U'a'), kind(u"a"[0]), kind(U"a"[0]));
  printf("%s %s %s\n", kind((unsigned short)1), kind(u'a' + 1), kind(U'a' + 0u));
  printf("sizes %u %u %u %u\n", (unsigned)sizeof(char16_t), (unsigned)sizeof(char32_t), (unsigned)sizeof u"ab",
         (unsigned)sizeof U"ab");
  printf("lengths %u %u %u\n", length(u"\U0001F600x"), length(U"\U0001F600x"), length(L"\u00e9t\u00e9"));
  dump("pair", u"a\U0001F600\u00e9");
  dump("utf32", U"a\U0001F600\u00e9" "z");
  dump("concat", u"x" "y" u"\u263a");
  const char *u8 = u8"\u00e9\u20ac";
  printf("u8:");
  for (; *u8; ++u8) printf(" %x", (unsigned)(unsigned char)*u8);
  printf("\n");
  count a = u"h\u00e9llo"_n, b = U"\U0001F600"_n, c = L"wide"_n;
  printf("udl %u %s %u %s %u %s %lx\n", a.n, a.type, b.n, b.type, c.n, c.type, U'\U0010FFFF'_cp);
  std::u16string s16(u"caf\u00e9");
  s16 += u'!';
  s16.insert(0, u"\U0001F600");
  std::u32string s32(U"\U0001F600");
  s32.append(3, U'z');
  printf("u16string %u %x %x %u | u32string %u %lx %u %d\n", (unsigned)s16.size(), (unsigned)s16[0],
         (unsigned)s16[1], (unsigned)s16.find(u'\u00e9'), (unsigned)s32.size(), (unsigned long)s32[0],
         (unsigned)s32.rfind(U'z'), s32 == std::u32string(U"\U0001F600zzz"));
  char16_t arr[5] = u"ab";
  char32_t neg = U'\xffffffff';
  printf("arr %x %x %x | %d %d %d\n", (unsigned)arr[1], (unsigned)arr[2], (unsigned)arr[4], neg > 0, char16_t(-1) > 0,
         u'\xffff' == 0xffff);
  return 0;
}
