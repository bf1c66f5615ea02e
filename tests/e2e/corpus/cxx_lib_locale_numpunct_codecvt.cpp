// CXX_LIBRARY
// EXCEPTIONS
// Locale facets: a locale made of the classic one and a numpunct of the
// program's own (grouping, decimal point, the names of bool) for output and
// input, the ctype<char> of the classic locale, the conversions of
// wstring_convert (UTF-8 with wchar_t, UTF-8 and UTF-16 with char16_t,
// UTF-16 little-endian with char32_t), its error strings and range_error,
// collate<char>, and a locale's name and facets.
#include <stdio.h>
#include <locale>
#include <codecvt>
#include <string>
#include <sstream>
#include <iostream>
#include <cwchar>
// Exercises locale facets through streams, direct facet calls and wstring_convert, printing each
// result with printf. comma_punct changes how numbers and bool values are written and read, but
// only in the locales built with it; the global locale stays as it was. The conversion part chains
// its data: the UTF-8 bytes made first are decoded again, extended by one character and passed
// through UTF-16 and back.
struct comma_punct : std::numpunct<char> {
  char do_thousands_sep() const override { return '\''; }
  // The string holds a byte of value 3, not the digit '3'. The last group size repeats, so 1234567
  // is written 1'234'567.
  std::string do_grouping() const override { return "\3"; }
  char do_decimal_point() const override { return ','; }
  std::string do_truename() const override { return "yes"; }
  std::string do_falsename() const override { return "no"; }
};
struct upper_ctype : std::ctype<char> {
  upper_ctype() : std::ctype<char>(nullptr, false, 0) {}
};
int main() {
  std::ostringstream os;
  // The locale owns the facet through its reference count and deletes it with the last locale
  // using it, so there is no delete here.
  os.imbue(std::locale(std::locale::classic(), new comma_punct));
  os << 1234567 << ' ' << 3.5 << ' ' << std::boolalpha << true << ' ' << false << ' ' << -9876543210LL;
  printf("%s\n", os.str().c_str());
  std::istringstream is("1'234'567 2,25 yes");
  is.imbue(std::locale(std::locale::classic(), new comma_punct));
  // Extraction uses the same facet: the separators are dropped, 2,25 reads as 2.25 and "yes"
  // matches the name of true.
  long n; double d; bool b;
  is >> n >> d >> std::boolalpha >> b;
  printf("%ld %.2f %d fail=%d\n", n, d, (int)b, (int)is.fail());
  const std::ctype<char> &ct = std::use_facet<std::ctype<char>>(std::locale::classic());
  std::string s = "Hello, World 42";
  ct.toupper(&s[0], &s[0] + s.size());
  printf("%s is_alpha(H)=%d is_digit(4)=%d narrow=%c widen=%c\n", s.c_str(), (int)ct.is(std::ctype_base::alpha, 'H'),
         (int)ct.is(std::ctype_base::digit, '4'), ct.narrow('x', '?'), ct.widen('y'));
  printf("isspace %d isupper %d tolower %c\n", (int)std::isspace(' ', std::locale()), (int)std::isupper('Q', std::locale()), std::tolower('Q', std::locale()));
  std::wstring_convert<std::codecvt_utf8<wchar_t>> conv;
  // The four characters take 1, 2, 3 and 3 bytes, 9 in total.
  std::string utf8 = conv.to_bytes(L"a\u00e9\u4e2d\uffe5");
  printf("utf8 len %d:", (int)utf8.size());
  for (unsigned char c : utf8) printf(" %02x", c);
  printf("\n");
  std::wstring back = conv.from_bytes(utf8);
  printf("wide len %d %x %x\n", (int)back.size(), (unsigned)back[1], (unsigned)back[3]);
  std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> c16;
  // The added four bytes encode U+1F600, which lies above U+FFFF and becomes the surrogate pair
  // d83d de00, so the length is 6 and index 4 holds d83d.
  std::u16string u16 = c16.from_bytes(utf8 + "\xf0\x9f\x98\x80");
  printf("utf16 len %d %04x %04x %04x\n", (int)u16.size(), (unsigned)u16[2], (unsigned)u16[3], (unsigned)u16[4]);
  std::string again = c16.to_bytes(u16);
  printf("roundtrip %d\n", (int)(again == utf8 + "\xf0\x9f\x98\x80"));
  std::wstring_convert<std::codecvt_utf16<char32_t, 0x10ffff, std::little_endian>, char32_t> c32;
  // No byte order mark is requested, so the bytes are 3d d8 00 de 7a 00.
  std::string le = c32.to_bytes(U"\U0001F600z");
  printf("utf16le:");
  for (unsigned char c : le) printf(" %02x", c);
  printf("\n");
  // The byte ff cannot occur in UTF-8, and a converter built without error strings throws, here
  // with nothing converted.
  try { conv.from_bytes("\xff\xfe"); printf("no throw\n"); } catch (const std::range_error &) { printf("range_error converted %d\n", (int)conv.converted()); }
  // With error strings supplied, a failed conversion returns the matching one instead of throwing:
  // the lone c0 below yields WERR, of length 4.
  std::wstring_convert<std::codecvt_utf8<wchar_t>> conv2("ERR", L"WERR");
  printf("err string %s\n", conv2.to_bytes(L"\x7ff").c_str());
  printf("err wide %d\n", (int)conv2.from_bytes("\xc0").size());
  const std::collate<char> &col = std::use_facet<std::collate<char>>(std::locale::classic());
  printf("compare %d %d hash eq %d\n", col.compare("abc", "abc" + 3, "abd", "abd" + 3), col.compare("b", "b" + 1, "a", "a" + 1),
         (int)(col.hash("xyz", "xyz" + 3) == col.hash("xyz", "xyz" + 3)));
  printf("locale name %s has numpunct %d\n", std::locale::classic().name().c_str(), (int)std::has_facet<std::numpunct<char>>(std::locale()));
  std::locale loc(std::locale::classic(), new comma_punct);
  // The cast prints the group size as the number 3; as a character it would be a control code.
  printf("facet thousands %c grouping %d\n", std::use_facet<std::numpunct<char>>(loc).thousands_sep(), (int)std::use_facet<std::numpunct<char>>(loc).grouping()[0]);
  return 0;
}
