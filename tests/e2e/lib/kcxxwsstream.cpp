// The wchar_t string streams of the C++ library, as kcxxsstream.cpp defines
// the char ones: the explicit instances of basic_ios, basic_streambuf,
// basic_stringbuf, basic_istream, basic_ostream, basic_iostream and the
// string streams for wchar_t that the headers declare extern, with the
// inserters and extractors of characters, strings and std::wstring, and the
// members the headers specialize for wchar_t. Numbers are read and written
// by the wchar_t facets of kcxxwlocale.cpp.
// CXX_LIBRARY
#include <sstream>
#include <limits>

namespace std {
typedef char_traits<wchar_t> wtraits;

// Copies the characters of in to out until in ends; *ended tells whether it did.
template <>
streamsize __copy_streambufs_eof(basic_streambuf<wchar_t> *in, basic_streambuf<wchar_t> *out, bool &ended) {
  streamsize copied = 0;
  ended = true;
  for (wtraits::int_type c = in->sgetc(); !wtraits::eq_int_type(c, wtraits::eof()); c = in->snextc()) {
    if (wtraits::eq_int_type(out->sputc(wtraits::to_char_type(c)), wtraits::eof())) {
      ended = false;
      break;
    }
    ++copied;
  }
  return copied;
}

// Up to n - 1 characters before delim (taken, not stored), then a null.
template <>
wistream &wistream::getline(wchar_t *to, streamsize n, wchar_t delim) {
  _M_gcount = 0;
  ios_base::iostate state = ios_base::goodbit;
  sentry ok(*this, true);
  if (ok) {
    wstreambuf *in = this->rdbuf();
    int_type c = in->sgetc();
    while (true) {
      if (wtraits::eq_int_type(c, wtraits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      if (wtraits::eq(wtraits::to_char_type(c), delim)) {
        ++_M_gcount;
        in->sbumpc();
        break;
      }
      if (_M_gcount + 1 >= n) {
        state |= ios_base::failbit;
        break;
      }
      *to++ = wtraits::to_char_type(c);
      ++_M_gcount;
      c = in->snextc();
    }
  }
  if (n > 0) *to = 0;
  if (!_M_gcount) state |= ios_base::failbit;
  if (state) this->setstate(state);
  return *this;
}

// Skips n characters (any number when n is the largest streamsize), or
// to delim (taken too).
template <>
wistream &wistream::ignore(streamsize n, int_type delim) {
  _M_gcount = 0;
  ios_base::iostate state = ios_base::goodbit;
  sentry ok(*this, true);
  if (ok && n > 0) {
    wstreambuf *in = this->rdbuf();
    const bool unbounded = n == numeric_limits<streamsize>::max();
    for (int_type c = in->sgetc();; c = in->snextc()) {
      if (wtraits::eq_int_type(c, wtraits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      if (!unbounded && _M_gcount >= n) break;
      ++_M_gcount;
      if (wtraits::eq_int_type(c, delim)) {
        in->sbumpc();
        break;
      }
    }
  }
  if (state) this->setstate(state);
  return *this;
}

template <>
wistream &wistream::ignore(streamsize n) {
  return ignore(n, wtraits::eof());
}

// The characters before delim into a string (delim taken, not stored).
template <>
wistream &getline(wistream &in, wstring &to, wchar_t delim) {
  streamsize taken = 0;
  ios_base::iostate state = ios_base::goodbit;
  wistream::sentry ok(in, true);
  if (ok) {
    to.erase();
    wstreambuf *buffer = in.rdbuf();
    for (wtraits::int_type c = buffer->sgetc();; c = buffer->snextc()) {
      if (wtraits::eq_int_type(c, wtraits::eof())) {
        state |= ios_base::eofbit;
        break;
      }
      ++taken;
      if (wtraits::eq(wtraits::to_char_type(c), delim)) {
        buffer->sbumpc();
        break;
      }
      if (to.size() == to.max_size()) {
        --taken;
        state |= ios_base::failbit;
        break;
      }
      to.push_back(wtraits::to_char_type(c));
    }
  }
  if (!taken) state |= ios_base::failbit;
  if (state) in.setstate(state);
  return in;
}

// ---- the instances ------------------------------------------------------------
template class basic_ios<wchar_t>;
template class basic_streambuf<wchar_t>;
template class basic_istream<wchar_t>;
template class basic_ostream<wchar_t>;
template class basic_iostream<wchar_t>;
template wistream &ws(wistream &);
template wistream &operator>>(wistream &, wchar_t &);
template void __istream_extract(wistream &, wchar_t *, streamsize);
template wistream &wistream::_M_extract(bool &);
template wistream &wistream::_M_extract(unsigned short &);
template wistream &wistream::_M_extract(unsigned int &);
template wistream &wistream::_M_extract(long &);
template wistream &wistream::_M_extract(unsigned long &);
template wistream &wistream::_M_extract(long long &);
template wistream &wistream::_M_extract(unsigned long long &);
template wistream &wistream::_M_extract(float &);
template wistream &wistream::_M_extract(double &);
template wistream &wistream::_M_extract(long double &);
template wistream &wistream::_M_extract(void *&);
template wistream &operator>>(wistream &, wstring &);
template wistream &getline(wistream &, wstring &);
template wostream &endl(wostream &);
template wostream &ends(wostream &);
template wostream &flush(wostream &);
template wostream &operator<<(wostream &, wchar_t);
template wostream &operator<<(wostream &, char);
template wostream &operator<<(wostream &, const wchar_t *);
template wostream &operator<<(wostream &, const char *);
template wostream &operator<<(wostream &, const wstring &);
template wostream &__ostream_insert(wostream &, const wchar_t *, streamsize);
template wostream &wostream::_M_insert(long);
template wostream &wostream::_M_insert(unsigned long);
template wostream &wostream::_M_insert(bool);
template wostream &wostream::_M_insert(long long);
template wostream &wostream::_M_insert(unsigned long long);
template wostream &wostream::_M_insert(double);
template wostream &wostream::_M_insert(long double);
template wostream &wostream::_M_insert(const void *);
template class __cxx11::basic_stringbuf<wchar_t>;
template class __cxx11::basic_istringstream<wchar_t>;
template class __cxx11::basic_ostringstream<wchar_t>;
template class __cxx11::basic_stringstream<wchar_t>;
}  // namespace std
