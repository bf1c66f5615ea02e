// The standard streams of the C++ library: std::cin, std::cout, std::cerr
// and std::clog over the C library's stdin, stdout and stderr, made by the
// first std::ios_base::Init (each unit that includes <iostream> has one,
// which may run before this unit's own static objects are made, so the
// streams and their buffers live in storage no constructor touches). Their
// buffers (kcxxstdiobuf.h) keep no characters, so std::endl's flush
// reaches file descriptors 1 and 2. The wide streams are made with them
// when a program takes kcxxwiostream.cpp.
// CXX_LIBRARY
#include "kcxxstdiobuf.h"
#include "kcxxstdstreams.h"
#include <istream>
#include <new>
#include <ostream>

namespace {
typedef __k_streams::stdio_buffer<char> stdio_buffer;

alignas(stdio_buffer) unsigned char in_buffer[sizeof(stdio_buffer)];
alignas(stdio_buffer) unsigned char out_buffer[sizeof(stdio_buffer)];
alignas(stdio_buffer) unsigned char error_buffer[sizeof(stdio_buffer)];
}  // namespace

// The streams under the names <iostream> declares (this unit does not
// include it: the objects here are storage, made streams by Init).
alignas(std::istream) unsigned char k_cin[sizeof(std::istream)] __asm__("_ZSt3cin");
alignas(std::ostream) unsigned char k_cout[sizeof(std::ostream)] __asm__("_ZSt4cout");
alignas(std::ostream) unsigned char k_cerr[sizeof(std::ostream)] __asm__("_ZSt4cerr");
alignas(std::ostream) unsigned char k_clog[sizeof(std::ostream)] __asm__("_ZSt4clog");

namespace std {
_Atomic_word ios_base::Init::_S_refcount;
bool ios_base::Init::_S_synced_with_stdio = true;

ios_base::Init::Init() {
  if (_S_refcount++ != 0) return;
  streambuf *in = new (in_buffer) stdio_buffer(stdin);
  streambuf *out = new (out_buffer) stdio_buffer(stdout);
  streambuf *error = new (error_buffer) stdio_buffer(stderr);
  istream *cin = new (k_cin) istream(in);
  ostream *cout = new (k_cout) ostream(out);
  ostream *cerr = new (k_cerr) ostream(error);
  new (k_clog) ostream(error);
  cin->tie(cout);
  cerr->setf(ios_base::unitbuf);
  cerr->tie(cout);
  if (__k_wide_streams) __k_wide_streams(true);
}

// The last one flushes what the streams hold; they are never destroyed
// (a static object's destructor run later may still write).
ios_base::Init::~Init() {
  if (--_S_refcount != 0) return;
  reinterpret_cast<ostream *>(k_cout)->flush();
  reinterpret_cast<ostream *>(k_cerr)->flush();
  reinterpret_cast<ostream *>(k_clog)->flush();
  if (__k_wide_streams) __k_wide_streams(false);
}

// The buffers write through the C library's streams either way.
bool ios_base::sync_with_stdio(bool sync) {
  const bool was = Init::_S_synced_with_stdio;
  Init::_S_synced_with_stdio = sync;
  return was;
}
}  // namespace std
