// The stream buffer of the standard streams (kcxxiostream.cpp for char,
// kcxxwiostream.cpp for wchar_t) over a C library stream. It keeps no
// characters: each one goes to the C library's stream at once, so that
// output through printf and through the C++ stream keeps its order.
// Reading looks at a character by taking it and giving it back. Not a
// public header.
#ifndef _KTEST_KCXXSTDIOBUF_H
#define _KTEST_KCXXSTDIOBUF_H
#include <stdio.h>
#include <wchar.h>
#include <streambuf>

namespace __k_streams {
// The C library's calls for one character type; their end of file is the
// character traits' one.
template <class C>
struct stdio_calls;

template <>
struct stdio_calls<char> {
  static int get(FILE *f) { return getc(f); }
  static int unget(int c, FILE *f) { return ungetc(c, f); }
  static bool put(char c, FILE *f) { return putc(c, f) != EOF; }
  static std::streamsize write(const char *s, std::streamsize n, FILE *f) { return fwrite(s, 1, n, f); }
  static std::streamsize read(char *s, std::streamsize n, FILE *f) { return fread(s, 1, n, f); }
};

template <>
struct stdio_calls<wchar_t> {
  static wint_t get(FILE *f) { return getwc(f); }
  static wint_t unget(wint_t c, FILE *f) { return ungetwc(c, f); }
  static bool put(wchar_t c, FILE *f) { return putwc(c, f) != WEOF; }
  static std::streamsize write(const wchar_t *s, std::streamsize n, FILE *f) {
    std::streamsize written = 0;
    while (written < n && put(s[written], f)) ++written;
    return written;
  }
  static std::streamsize read(wchar_t *s, std::streamsize n, FILE *f) {
    std::streamsize got = 0;
    for (wint_t c; got < n && (c = getwc(f)) != WEOF; ++got) s[got] = static_cast<wchar_t>(c);
    return got;
  }
};

template <class C>
struct stdio_buffer final : std::basic_streambuf<C> {
  typedef std::char_traits<C> traits;
  typedef typename traits::int_type int_type;
  typedef typename traits::pos_type pos_type;
  typedef typename traits::off_type off_type;
  typedef stdio_calls<C> calls;

  FILE *file;
  // The character uflow or xsgetn took last, for an unget with nothing in
  // hand.
  int_type taken;
  explicit stdio_buffer(FILE *f) : file(f), taken(traits::eof()) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits::eq_int_type(c, traits::eof())) return fflush(file) ? traits::eof() : traits::not_eof(c);
    return calls::put(traits::to_char_type(c), file) ? c : traits::eof();
  }
  std::streamsize xsputn(const C *s, std::streamsize n) override { return calls::write(s, n, file); }
  int sync() override { return fflush(file); }
  int_type underflow() override {
    const int_type c = calls::get(file);
    return traits::eq_int_type(c, traits::eof()) ? c : calls::unget(c, file);
  }
  int_type uflow() override {
    taken = calls::get(file);
    return taken;
  }
  int_type pbackfail(int_type c) override {
    const int_type back = traits::eq_int_type(c, traits::eof()) ? taken : c;
    taken = traits::eof();
    return traits::eq_int_type(back, traits::eof()) ? back : calls::unget(back, file);
  }
  std::streamsize xsgetn(C *s, std::streamsize n) override {
    const std::streamsize got = calls::read(s, n, file);
    taken = got > 0 ? traits::to_int_type(s[got - 1]) : traits::eof();
    return got;
  }
  pos_type seekoff(off_type off, std::ios_base::seekdir way, std::ios_base::openmode) override {
    const int whence = way == std::ios_base::beg ? SEEK_SET : way == std::ios_base::cur ? SEEK_CUR : SEEK_END;
    if (off != static_cast<long>(off) || fseek(file, static_cast<long>(off), whence)) return pos_type(off_type(-1));
    return pos_type(ftell(file));
  }
  pos_type seekpos(pos_type at, std::ios_base::openmode mode) override {
    return seekoff(off_type(at), std::ios_base::beg, mode);
  }
};
}  // namespace __k_streams
#endif
