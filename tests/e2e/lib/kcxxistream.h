// The bodies of the members and functions that the C++ library headers
// specialize for char and for wchar_t (kcxxsstream.cpp, kcxxwsstream.cpp):
// copying a stream buffer, getline into an array or a string, ignore. Not
// a public header.
#ifndef _KTEST_KCXXISTREAM_H
#define _KTEST_KCXXISTREAM_H
#include <istream>
#include <limits>
#include <string>

namespace __k_streams {
using std::ios_base;
using std::streamsize;

// Copies the characters of in to out until in ends; ended tells whether it did.
template <class C>
streamsize copy_until_end(std::basic_streambuf<C> *in, std::basic_streambuf<C> *out, bool &ended) {
  typedef std::char_traits<C> traits;
  streamsize copied = 0;
  ended = true;
  for (typename traits::int_type c = in->sgetc(); !traits::eq_int_type(c, traits::eof()); c = in->snextc()) {
    if (traits::eq_int_type(out->sputc(traits::to_char_type(c)), traits::eof())) {
      ended = false;
      break;
    }
    ++copied;
  }
  return copied;
}

// Up to n - 1 characters before delim (taken, not stored), then a null;
// count is the stream's count of characters taken.
template <class C>
void get_line(std::basic_istream<C> &in, streamsize &count, C *to, streamsize n, C delim) {
  typedef std::char_traits<C> traits;
  count = 0;
  ios_base::iostate state = ios_base::goodbit;
  typename std::basic_istream<C>::sentry ok(in, true);
  if (ok) {
    std::basic_streambuf<C> *buffer = in.rdbuf();
    typename traits::int_type c = buffer->sgetc();
    while (true) {
      if (traits::eq_int_type(c, traits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      if (traits::eq(traits::to_char_type(c), delim)) {
        ++count;
        buffer->sbumpc();
        break;
      }
      if (count + 1 >= n) {
        state |= ios_base::failbit;
        break;
      }
      *to++ = traits::to_char_type(c);
      ++count;
      c = buffer->snextc();
    }
  }
  if (n > 0) *to = C();
  if (!count) state |= ios_base::failbit;
  if (state) in.setstate(state);
}

// Skips n characters (any number when n is the largest streamsize), or
// to delim (taken too).
template <class C>
void ignore(std::basic_istream<C> &in, streamsize &count, streamsize n, typename std::char_traits<C>::int_type delim) {
  typedef std::char_traits<C> traits;
  count = 0;
  ios_base::iostate state = ios_base::goodbit;
  typename std::basic_istream<C>::sentry ok(in, true);
  if (ok && n > 0) {
    std::basic_streambuf<C> *buffer = in.rdbuf();
    const bool unbounded = n == std::numeric_limits<streamsize>::max();
    for (typename traits::int_type c = buffer->sgetc();; c = buffer->snextc()) {
      if (traits::eq_int_type(c, traits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      if (!unbounded && count >= n) break;
      ++count;
      if (traits::eq_int_type(c, delim)) {
        buffer->sbumpc();
        break;
      }
    }
  }
  if (state) in.setstate(state);
}

// The characters before delim into a string (delim taken, not stored).
template <class C>
std::basic_istream<C> &getline_string(std::basic_istream<C> &in, std::basic_string<C> &to, C delim) {
  typedef std::char_traits<C> traits;
  streamsize taken = 0;
  ios_base::iostate state = ios_base::goodbit;
  typename std::basic_istream<C>::sentry ok(in, true);
  if (ok) {
    to.erase();
    std::basic_streambuf<C> *buffer = in.rdbuf();
    for (typename traits::int_type c = buffer->sgetc();; c = buffer->snextc()) {
      if (traits::eq_int_type(c, traits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      ++taken;
      if (traits::eq(traits::to_char_type(c), delim)) {
        buffer->sbumpc();
        break;
      }
      if (to.size() == to.max_size()) {
        --taken;
        state |= ios_base::failbit;
        break;
      }
      to.push_back(traits::to_char_type(c));
    }
  }
  if (!taken) state |= ios_base::failbit;
  if (state) in.setstate(state);
  return in;
}
}  // namespace __k_streams
#endif
