// The wide standard streams of the C++ library: std::wcin, std::wcout,
// std::wcerr and std::wclog over the C library's stdin, stdout and stderr
// through its wide character functions (so the first use orients the C
// stream wide, and a character with no byte in the "C" locale is written
// as the C library writes it). std::ios_base::Init of kcxxiostream.cpp
// makes them with the narrow ones, in storage no constructor touches, and
// flushes them at the end; their buffers (kcxxstdiobuf.h) keep no
// characters, as the narrow ones.
// CXX_LIBRARY
#include "kcxxstdiobuf.h"
#include "kcxxstdstreams.h"
#include <istream>
#include <new>
#include <ostream>

namespace {
typedef __k_streams::stdio_buffer<wchar_t> wide_stdio_buffer;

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
