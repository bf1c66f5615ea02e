// The wide standard streams of the C++ library: std::wcin, std::wcout,
// std::wcerr and std::wclog over the C library's stdin, stdout and stderr
// through its wide character functions (so the first use orients the C
// stream wide, and a character with no byte in the "C" locale is written
// as the C library writes it). std::ios_base::Init of kcxxiostream.cpp
// makes them with the narrow ones, in storage no constructor touches, and
// flushes them at the end; their buffers keep no characters, as the
// narrow ones.
// CXX_LIBRARY
#include "kcxxstdstreams.h"
#include <istream>
#include <new>
#include <ostream>
#include <stdio.h>
#include <wchar.h>

namespace {
struct wide_stdio_buffer final : std::wstreambuf {
  FILE *file;
  // The character uflow took last, for an unget with nothing in hand.
  int_type taken;
  explicit wide_stdio_buffer(FILE *f) : file(f), taken(traits_type::eof()) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return fflush(file) ? traits_type::eof() : traits_type::not_eof(c);
    return putwc(traits_type::to_char_type(c), file) == WEOF ? traits_type::eof() : c;
  }
  std::streamsize xsputn(const wchar_t *s, std::streamsize n) override {
    std::streamsize written = 0;
    while (written < n && putwc(s[written], file) != WEOF) ++written;
    return written;
  }
  int sync() override { return fflush(file); }
  // Reading looks at a character by taking it and giving it back.
  int_type underflow() override {
    const wint_t c = getwc(file);
    return c == WEOF ? traits_type::eof() : ungetwc(c, file);
  }
  int_type uflow() override {
    const wint_t c = getwc(file);
    taken = c == WEOF ? traits_type::eof() : c;
    return taken;
  }
  int_type pbackfail(int_type c) override {
    const int_type back = traits_type::eq_int_type(c, traits_type::eof()) ? taken : c;
    taken = traits_type::eof();
    if (traits_type::eq_int_type(back, traits_type::eof())) return traits_type::eof();
    return ungetwc(back, file) == WEOF ? traits_type::eof() : back;
  }
  std::streamsize xsgetn(wchar_t *s, std::streamsize n) override {
    std::streamsize got = 0;
    for (wint_t c; got < n && (c = getwc(file)) != WEOF; ++got) s[got] = static_cast<wchar_t>(c);
    taken = got ? traits_type::to_int_type(s[got - 1]) : traits_type::eof();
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

alignas(wide_stdio_buffer) unsigned char in_buffer[sizeof(wide_stdio_buffer)];
alignas(wide_stdio_buffer) unsigned char out_buffer[sizeof(wide_stdio_buffer)];
alignas(wide_stdio_buffer) unsigned char error_buffer[sizeof(wide_stdio_buffer)];
}  // namespace

// The streams under the names <iostream> declares.
alignas(std::wistream) unsigned char k_wcin[sizeof(std::wistream)] __asm__("_ZSt4wcin");
alignas(std::wostream) unsigned char k_wcout[sizeof(std::wostream)] __asm__("_ZSt5wcout");
alignas(std::wostream) unsigned char k_wcerr[sizeof(std::wostream)] __asm__("_ZSt5wcerr");
alignas(std::wostream) unsigned char k_wclog[sizeof(std::wostream)] __asm__("_ZSt5wclog");

extern "C" void __k_wide_streams(bool make) {
  if (!make) {
    reinterpret_cast<std::wostream *>(k_wcout)->flush();
    reinterpret_cast<std::wostream *>(k_wcerr)->flush();
    reinterpret_cast<std::wostream *>(k_wclog)->flush();
    return;
  }
  std::wstreambuf *in = new (in_buffer) wide_stdio_buffer(stdin);
  std::wstreambuf *out = new (out_buffer) wide_stdio_buffer(stdout);
  std::wstreambuf *error = new (error_buffer) wide_stdio_buffer(stderr);
  std::wistream *wcin = new (k_wcin) std::wistream(in);
  std::wostream *wcout = new (k_wcout) std::wostream(out);
  std::wostream *wcerr = new (k_wcerr) std::wostream(error);
  new (k_wclog) std::wostream(error);
  wcin->tie(wcout);
  wcerr->setf(std::ios_base::unitbuf);
  wcerr->tie(wcout);
}
