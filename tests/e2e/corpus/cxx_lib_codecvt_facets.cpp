// The Unicode conversion facets, each driven through in, out, length,
// unshift and its properties over a table of byte strings (ASCII, two-,
// three- and four-byte UTF-8, byte order marks, sequences cut short,
// continuation bytes alone, overlong forms, an encoded surrogate, code
// points past U+10FFFF, UTF-16 pairs in either order, an odd last byte)
// with room for one and for four characters, and of code points (surrogate
// pairs, one alone, U+FFFF, U+10FFFF and past): codecvt<char16_t> and
// codecvt<char32_t> of the locale, codecvt_utf8, codecvt_utf16 and
// codecvt_utf8_utf16 over char16_t and char32_t with headers consumed and
// generated, little-endian order and a smaller largest code point.
// (wchar_t is 16 bits here and 32 in the reference: its facets are left to
// cxx_lib_wstring_convert.cpp.)
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string.h>
#include <locale>
#include <codecvt>
#include <string>
typedef std::codecvt_base::result R;
template <class C> void show(const char *name, const C &cv) {
  typedef typename C::intern_type I;
  printf("%s enc=%d noconv=%d max=%d\n", name, cv.encoding(), (int)cv.always_noconv(), cv.max_length());
  static const char *ins[] = {"", "A", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbb\xbfhi", "\xc3", "\xe2\x82", "\xf0\x9f\x98",
    "\x80", "\xc0\x80", "\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xef\xbf\xbf", "a\xf0\x9f\x98\x80z", "\xfe\xff\x00\x41", "\xff\xfe\x41\x00", "\xd8\x3d\xde\x00", "\x3d\xd8\x00\xde", "\x00\x41\xd8\x3d", "\xdc\x00", "\x00"};
  static const int inl[] = {0,1,2,3,4,5,1,2,3,1,2,3,3,4,5,3,6,4,4,4,4,4,2,1};
  for (unsigned k = 0; k < sizeof inl / sizeof inl[0]; ++k) {
    for (int room = 1; room <= 4; room += 3) {
      std::mbstate_t st{}; I out[8]; for (int i = 0; i < 8; ++i) out[i] = (I)0x77;
      const char *fn; I *tn;
      R r = cv.in(st, ins[k], ins[k] + inl[k], fn, out, out + room, tn);
      printf(" in%u/%d r=%d used=%d made=%d:", k, room, (int)r, (int)(fn - ins[k]), (int)(tn - out));
      for (I *p = out; p < tn; ++p) printf(" %lx", (unsigned long)*p);
      std::mbstate_t st2{};
      printf(" len=%d,%d\n", cv.length(st2, ins[k], ins[k] + inl[k], 1), cv.length(st2, ins[k], ins[k] + inl[k], 8));
    }
  }
  static const unsigned long outs[][3] = {{0x41,0,0},{0xe9,0,0},{0x20ac,0,0},{0x1f600,0,0},{0xd83d,0xde00,0},{0xd83d,0,0},{0xde00,0x41,0},{0xffff,0,0},{0x10ffff,0,0},{0x110000,0,0},{0xd800,0,0},{0x10000,0,0},{0,0,0}};
  static const int outl[] = {1,1,1,1,2,1,2,1,1,1,1,1,1};
  for (unsigned k = 0; k < sizeof outl / sizeof outl[0]; ++k) {
    I src[3]; for (int i = 0; i < 3; ++i) src[i] = (I)outs[k][i];
    for (int room = 1; room <= 8; room += 7) {
      std::mbstate_t st{}; char buf[16]; memset(buf, 0x77, sizeof buf);
      const I *fn; char *tn;
      R r = cv.out(st, src, src + outl[k], fn, buf, buf + room, tn);
      printf(" out%u/%d r=%d used=%d made=%d:", k, room, (int)r, (int)(fn - src), (int)(tn - buf));
      for (char *p = buf; p < tn; ++p) printf(" %02x", (unsigned char)*p);
      printf("\n");
    }
  }
  std::mbstate_t st{}; char u[4]; char *un;
  printf(" unshift r=%d n=%d\n", (int)cv.unshift(st, u, u + 4, un), (int)(un - u));
}
template <class F> struct D : F { D() : F() {} };
int main() {
  show("c16", D<std::codecvt<char16_t, char, std::mbstate_t> >());
  show("c32", D<std::codecvt<char32_t, char, std::mbstate_t> >());
  show("u8_16", std::codecvt_utf8<char16_t>());
  show("u8_32", std::codecvt_utf8<char32_t>());
  show("u8_32_hdr", std::codecvt_utf8<char32_t, 0x10ffff, std::codecvt_mode(std::consume_header | std::generate_header)>());
  show("u8_32_max", std::codecvt_utf8<char32_t, 0xff>());
  show("u16_16", std::codecvt_utf16<char16_t>());
  show("u16_32", std::codecvt_utf16<char32_t>());
  show("u16_32_le", std::codecvt_utf16<char32_t, 0x10ffff, std::little_endian>());
  show("u16_32_hdr", std::codecvt_utf16<char32_t, 0x10ffff, std::codecvt_mode(std::consume_header | std::generate_header)>());
  show("u16_16_hdrle", std::codecvt_utf16<char16_t, 0x10ffff, std::codecvt_mode(std::consume_header | std::little_endian)>());
  show("u816_16", std::codecvt_utf8_utf16<char16_t>());
  show("u816_32", std::codecvt_utf8_utf16<char32_t>());
  show("u816_32_hdr", std::codecvt_utf8_utf16<char32_t, 0x10ffff, std::codecvt_mode(std::consume_header | std::generate_header)>());
  show("u816_16_max", std::codecvt_utf8_utf16<char16_t, 0xffff>());
  return 0;
}
