// The string streams of the C++ library as its compiled part defines them
// for char: std::ios_base (its state, callbacks and words, and the
// exception it throws), the explicit instances of basic_ios, basic_streambuf,
// basic_stringbuf, basic_istream, basic_ostream, basic_iostream and the
// string streams the headers declare extern (with the inserters and
// extractors of characters, C strings and std::string), and the error
// category of the streams. Reading and writing numbers uses the "C" locale
// of kcxxlocale.cpp.
// CXX_LIBRARY
#include "kcxxistream.h"
#include <sstream>
#include <string.h>

namespace {
struct iostream_error_category final : std::error_category {
  const char *name() const noexcept override { return "iostream"; }
  std::string message(int number) const override {
    return number == static_cast<int>(std::io_errc::stream) ? "iostream error" : "Unknown error";
  }
};
}  // namespace

namespace std {
// ---- ios_base --------------------------------------------------------------------
const error_category &iostream_category() noexcept {
  static const iostream_error_category instance{};
  return instance;
}

ios_base::failure::failure(const string &what) : system_error(io_errc::stream, what) {}
ios_base::failure::failure(const string &what, const error_code &code) : system_error(code, what) {}
ios_base::failure::failure(const char *what, const error_code &code) : system_error(code, what) {}
ios_base::failure::~failure() throw() {}
const char *ios_base::failure::what() const throw() { return system_error::what(); }

void __throw_ios_failure(const char *what) { throw ios_base::failure(what); }
void __throw_ios_failure(const char *what, int number) {
  throw ios_base::failure(what, error_code(number, generic_category()));
}

ios_base::ios_base() throw() : _M_callbacks(0), _M_word_size(_S_local_word_size), _M_word(_M_local_word) {}

ios_base::~ios_base() {
  _M_call_callbacks(erase_event);
  _M_dispose_callbacks();
  if (_M_word != _M_local_word) delete[] _M_word;
}

// A stream's state before basic_ios::init gives it its buffer.
void ios_base::_M_init() throw() {
  _M_precision = 6;
  _M_width = 0;
  _M_flags = skipws | dec;
  _M_ios_locale = locale();
}

locale ios_base::imbue(const locale &which) throw() {
  locale old = _M_ios_locale;
  _M_ios_locale = which;
  _M_call_callbacks(imbue_event);
  return old;
}

void ios_base::register_callback(event_callback function, int index) {
  _M_callbacks = new _Callback_list(function, index, _M_callbacks);
}

void ios_base::_M_call_callbacks(event which) throw() {
  for (_Callback_list *p = _M_callbacks; p; p = p->_M_next) (*p->_M_fn)(which, *this, p->_M_index);
}

void ios_base::_M_dispose_callbacks() throw() {
  _Callback_list *p = _M_callbacks;
  while (p && p->_M_remove_reference() == 0) {
    _Callback_list *next = p->_M_next;
    delete p;
    p = next;
  }
  _M_callbacks = 0;
}

// The word of index (iword or pword), the array grown to hold it; an index
// out of reach sets badbit and gives a word that is zero each time.
ios_base::_Words &ios_base::_M_grow_words(int index, bool iword) {
  if (index < 0 || index >= 0x10000) {
    _M_streambuf_state |= badbit;
    if (_M_streambuf_state & _M_exception)
      __throw_ios_failure(iword ? "ios_base::_M_grow_words is not valid" : "ios_base::_M_grow_words is not valid");
    _M_word_zero._M_pword = 0;
    _M_word_zero._M_iword = 0;
    return _M_word_zero;
  }
  if (index >= _M_word_size) {
    int size = index + 1;
    _Words *words = new _Words[size];
    for (int i = 0; i < size; ++i) words[i] = i < _M_word_size ? _M_word[i] : _Words();
    if (_M_word != _M_local_word) delete[] _M_word;
    _M_word = words;
    _M_word_size = size;
  }
  return _M_word[index];
}

// The state of a stream moved or swapped (basic_ios handles the buffer).
void ios_base::_M_move(ios_base &other) noexcept {
  _M_precision = other._M_precision;
  _M_width = other._M_width;
  _M_flags = other._M_flags;
  _M_exception = other._M_exception;
  _M_streambuf_state = other._M_streambuf_state;
  _M_callbacks = other._M_callbacks;
  other._M_callbacks = 0;
  if (other._M_word == other._M_local_word) {
    for (int i = 0; i < _S_local_word_size; ++i) _M_local_word[i] = other._M_local_word[i];
    _M_word = _M_local_word;
    _M_word_size = _S_local_word_size;
  } else {
    _M_word = other._M_word;
    _M_word_size = other._M_word_size;
    other._M_word = other._M_local_word;
    other._M_word_size = _S_local_word_size;
  }
  _M_ios_locale = other._M_ios_locale;
}

void ios_base::_M_swap(ios_base &other) noexcept {
  std::swap(_M_precision, other._M_precision);
  std::swap(_M_width, other._M_width);
  std::swap(_M_flags, other._M_flags);
  std::swap(_M_exception, other._M_exception);
  std::swap(_M_streambuf_state, other._M_streambuf_state);
  std::swap(_M_callbacks, other._M_callbacks);
  _Words *mine = _M_word == _M_local_word ? 0 : _M_word;
  _Words *theirs = other._M_word == other._M_local_word ? 0 : other._M_word;
  const int my_size = _M_word_size, their_size = other._M_word_size;
  for (int i = 0; i < _S_local_word_size; ++i) std::swap(_M_local_word[i], other._M_local_word[i]);
  _M_word = theirs ? theirs : _M_local_word;
  _M_word_size = theirs ? their_size : _S_local_word_size;
  other._M_word = mine ? mine : other._M_local_word;
  other._M_word_size = mine ? my_size : _S_local_word_size;
  locale kept = _M_ios_locale;
  _M_ios_locale = other._M_ios_locale;
  other._M_ios_locale = kept;
}

int ios_base::xalloc() throw() {
  static int next = 4;
  return next++;
}

// ---- what the headers specialize for char ------------------------------------
template <>
streamsize __copy_streambufs_eof(basic_streambuf<char> *in, basic_streambuf<char> *out, bool &ended) {
  return __k_streams::copy_until_end(in, out, ended);
}

template <>
istream &istream::getline(char *to, streamsize n, char delim) {
  __k_streams::get_line(*this, _M_gcount, to, n, delim);
  return *this;
}

template <>
istream &istream::ignore(streamsize n, int delim) {
  __k_streams::ignore(*this, _M_gcount, n, delim);
  return *this;
}

template <>
istream &istream::ignore(streamsize n) {
  return ignore(n, char_traits<char>::eof());
}

// ---- reading words and lines ------------------------------------------------------
namespace {
bool is_space(const istream &in, int c) {
  return use_facet<ctype<char> >(in.getloc()).is(ctype_base::space, char_traits<char>::to_char_type(c));
}
}  // namespace

// A word after white space into to: at most n - 1 characters (width() - 1
// when the width is smaller), then a null; the width is used up.
void __istream_extract(istream &in, char *to, streamsize n) {
  streamsize taken = 0;
  ios_base::iostate state = ios_base::goodbit;
  istream::sentry ok(in, false);
  if (ok) {
    const streamsize width = in.width();
    if (width > 0 && width < n) n = width;
    streambuf *buffer = in.rdbuf();
    int c = buffer->sgetc();
    for (; taken < n - 1 && c != char_traits<char>::eof() && !is_space(in, c); ++taken) {
      *to++ = char_traits<char>::to_char_type(c);
      c = buffer->snextc();
    }
    if (taken < n - 1 && c == char_traits<char>::eof()) state |= ios_base::eofbit;
    *to = 0;
    in.width(0);
  }
  if (!taken) state |= ios_base::failbit;
  if (state) in.setstate(state);
}

// A word after white space into a string: up to width() characters when
// the width is positive; the width is used up.
template <>
istream &operator>>(istream &in, string &to) {
  streamsize taken = 0;
  ios_base::iostate state = ios_base::goodbit;
  istream::sentry ok(in, false);
  if (ok) {
    to.erase();
    const streamsize width = in.width();
    const streamsize most = width > 0 ? width : static_cast<streamsize>(to.max_size());
    streambuf *buffer = in.rdbuf();
    int c = buffer->sgetc();
    for (; taken < most && c != char_traits<char>::eof() && !is_space(in, c); ++taken) {
      to.push_back(char_traits<char>::to_char_type(c));
      c = buffer->snextc();
    }
    if (c == char_traits<char>::eof()) state |= ios_base::eofbit;
    in.width(0);
  }
  if (!taken) state |= ios_base::failbit;
  if (state) in.setstate(state);
  return in;
}

template <>
istream &getline(istream &in, string &to, char delim) {
  return __k_streams::getline_string(in, to, delim);
}

// ---- the instances ------------------------------------------------------------
template class basic_ios<char>;
template class basic_streambuf<char>;
template class basic_istream<char>;
template class basic_ostream<char>;
template class basic_iostream<char>;
template istream &ws(istream &);
template istream &operator>>(istream &, char &);
template istream &operator>>(istream &, unsigned char &);
template istream &operator>>(istream &, signed char &);
template istream &istream::_M_extract(bool &);
template istream &istream::_M_extract(unsigned short &);
template istream &istream::_M_extract(unsigned int &);
template istream &istream::_M_extract(long &);
template istream &istream::_M_extract(unsigned long &);
template istream &istream::_M_extract(long long &);
template istream &istream::_M_extract(unsigned long long &);
template istream &istream::_M_extract(float &);
template istream &istream::_M_extract(double &);
template istream &istream::_M_extract(long double &);
template istream &istream::_M_extract(void *&);
template istream &getline(istream &, string &);
template ostream &endl(ostream &);
template ostream &ends(ostream &);
template ostream &flush(ostream &);
template ostream &operator<<(ostream &, char);
template ostream &operator<<(ostream &, unsigned char);
template ostream &operator<<(ostream &, signed char);
template ostream &operator<<(ostream &, const char *);
template ostream &operator<<(ostream &, const unsigned char *);
template ostream &operator<<(ostream &, const signed char *);
template ostream &operator<<(ostream &, const string &);
template ostream &__ostream_insert(ostream &, const char *, streamsize);
template ostream &ostream::_M_insert(long);
template ostream &ostream::_M_insert(unsigned long);
template ostream &ostream::_M_insert(bool);
template ostream &ostream::_M_insert(long long);
template ostream &ostream::_M_insert(unsigned long long);
template ostream &ostream::_M_insert(double);
template ostream &ostream::_M_insert(long double);
template ostream &ostream::_M_insert(const void *);
template class __cxx11::basic_stringbuf<char>;
template class __cxx11::basic_istringstream<char>;
template class __cxx11::basic_ostringstream<char>;
template class __cxx11::basic_stringstream<char>;
}  // namespace std
