// std::wstring_convert over the <codecvt> facets: UTF-8 to UTF-32 and
// back (whole strings, ranges, one character, converted()), UTF-8 and
// UTF-16 with a surrogate pair, UCS-2 refusing a character past the BMP
// (range_error), the error strings given in place of the exception, a
// string cut short, UTF-16 with a byte order mark generated and consumed in
// either order, a largest code point of 0xff, wchar_t (16 bits here, so
// only characters of the BMP), a UTF-8 mark consumed; the classic locale's
// codecvt<char16_t> and codecvt<char32_t>.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <locale>
#include <codecvt>
#include <stdexcept>
#include <sstream>
template <class S> void units(const char *what, const S &s) {
  printf("%s [%u]", what, (unsigned)s.size());
  for (size_t i = 0; i < s.size(); ++i) printf(" %lx", (unsigned long)s[i]);
  printf("\n");
}
void bytes(const char *what, const std::string &s) {
  printf("%s [%u]", what, (unsigned)s.size());
  for (size_t i = 0; i < s.size(); ++i) printf(" %02x", (unsigned char)s[i]);
  printf("\n");
}
int main() {
  const std::string text = "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80!";
  std::wstring_convert<std::codecvt_utf8<char32_t>, char32_t> u32;
  std::u32string w32 = u32.from_bytes(text);
  units("utf32", w32);
  printf("converted %u\n", (unsigned)u32.converted());
  bytes("back", u32.to_bytes(w32));
  bytes("one", u32.to_bytes(U'\x20ac'));
  units("char", u32.from_bytes('Z'));
  std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> u16;
  std::u16string w16 = u16.from_bytes(text.data(), text.data() + text.size());
  units("utf16", w16);
  bytes("back16", u16.to_bytes(w16));
  std::wstring_convert<std::codecvt_utf8<char16_t>, char16_t> ucs2;
  try { ucs2.from_bytes(text); } catch (const std::range_error &e) { printf("ucs2: %s after %u\n", e.what(), (unsigned)ucs2.converted()); }
  units("ucs2 bmp", ucs2.from_bytes("\xe2\x82\xac\xc3\xa9"));
  std::wstring_convert<std::codecvt_utf8<char32_t>, char32_t> quiet("<bad>", U"<BAD>");
  bytes("bad bytes", quiet.to_bytes(std::u32string(1, char32_t(0x110000))));
  units("bad wide", quiet.from_bytes("ok\xff"));
  try { u32.from_bytes("\xc3"); } catch (const std::range_error &e) { printf("cut: %s\n", e.what()); }
  try { u32.to_bytes(std::u32string(1, char32_t(0x110000))); } catch (const std::range_error &e) { printf("big: %s\n", e.what()); }
  std::wstring_convert<std::codecvt_utf16<char32_t, 0x10ffff, std::generate_header>, char32_t> be;
  bytes("utf16be", be.to_bytes(U"A\x1f600"));
  std::wstring_convert<std::codecvt_utf16<char32_t, 0x10ffff, std::consume_header>, char32_t> any;
  units("from le", any.from_bytes(std::string("\xff\xfe\x41\x00\x3d\xd8\x00\xde", 8)));
  units("from be", any.from_bytes(std::string("\xfe\xff\x00\x41", 4)));
  std::wstring_convert<std::codecvt_utf8<char32_t, 0xff>, char32_t> latin1("?");
  bytes("latin1", latin1.to_bytes(U"a\xe9\x20ac"));
  std::wstring_convert<std::codecvt_utf8<wchar_t> > wide;
  std::wstring ws = wide.from_bytes("\xce\xb1\xce\xb2\xce\xb3 x");
  units("wchar", ws);
  bytes("wchar back", wide.to_bytes(ws));
  std::wstring_convert<std::codecvt_utf8<char32_t, 0x10ffff, std::consume_header>, char32_t> bom;
  units("bom", bom.from_bytes("\xef\xbb\xbfhi"));
  // The classic locale's own UTF-16 and UTF-32 conversions.
  const std::codecvt<char16_t, char, std::mbstate_t> &c16 = std::use_facet<std::codecvt<char16_t, char, std::mbstate_t> >(std::locale::classic());
  std::mbstate_t st = std::mbstate_t();
  char16_t out[8]; const char *fn; char16_t *tn;
  std::codecvt_base::result r = c16.in(st, text.data(), text.data() + text.size(), fn, out, out + 8, tn);
  printf("c16 r=%d used=%d made=%d max=%d\n", (int)r, (int)(fn - text.data()), (int)(tn - out), c16.max_length());
  printf("has32 %d\n", (int)std::has_facet<std::codecvt<char32_t, char, std::mbstate_t> >(std::locale()));
  return 0;
}
