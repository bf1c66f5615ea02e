// The wchar_t string streams of the C++ library, as kcxxsstream.cpp defines
// the char ones: the explicit instances of basic_ios, basic_streambuf,
// basic_stringbuf, basic_istream, basic_ostream, basic_iostream and the
// string streams for wchar_t that the headers declare extern, with the
// inserters and extractors of characters, strings and std::wstring, and the
// members the headers specialize for wchar_t (their bodies shared with char
// in kcxxistream.h). Numbers are read and written
// by the wchar_t facets of kcxxwlocale.cpp.
// CXX_LIBRARY
#include "kcxxistream.h"
#include <sstream>

namespace std {
template <>
streamsize __copy_streambufs_eof(basic_streambuf<wchar_t> *in, basic_streambuf<wchar_t> *out, bool &ended) {
  return __k_streams::copy_until_end(in, out, ended);
}

template <>
wistream &wistream::getline(wchar_t *to, streamsize n, wchar_t delim) {
  __k_streams::get_line(*this, _M_gcount, to, n, delim);
  return *this;
}

template <>
wistream &wistream::ignore(streamsize n, int_type delim) {
  __k_streams::ignore(*this, _M_gcount, n, delim);
  return *this;
}

template <>
wistream &wistream::ignore(streamsize n) {
  return ignore(n, char_traits<wchar_t>::eof());
}

template <>
wistream &getline(wistream &in, wstring &to, wchar_t delim) {
  return __k_streams::getline_string(in, to, delim);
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
