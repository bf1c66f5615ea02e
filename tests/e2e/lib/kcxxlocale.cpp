// The "C" locale of the C++ library, as its compiled part defines it: one
// locale (the classic one, global unless a program sets another) with the
// facets a stream and <regex> use: ctype<char>, collate<char>,
// numpunct<char>, num_get<char> and num_put<char>, and those of other
// units a program takes (kcxxfacets.h); a program's locale made of another
// and a facet of its own (a numpunct that groups) copies it. Its facets are never destroyed (a
// count that does not reach zero). Floating values are
// written by the C library's printf, which rounds them correctly.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <limits>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {
const size_t facet_slots = 32;
}

// The "C" locale is the only one: a thread's locale is never changed, and
// printf reads numbers as in the "C" locale.
namespace __gnu_cxx {
extern "C" __locale_t __uselocale(__locale_t) noexcept { return 0; }
}  // namespace __gnu_cxx

namespace std {
// ---- facets and their identities ----------------------------------------
locale::facet::~facet() {}
__c_locale locale::facet::_S_get_c_locale() { return 0; }
// The "C" locale has no record of the C library's to copy or free.
__c_locale locale::facet::_S_clone_c_locale(__c_locale &) throw() { return 0; }
void locale::facet::_S_destroy_c_locale(__c_locale &locale) { locale = 0; }
const char *locale::facet::_S_get_c_name() throw() { return "C"; }

_Atomic_word locale::id::_S_refcount;

// Each facet class gets its index at its first use.
size_t locale::id::_M_id() const throw() {
  if (!_M_index) _M_index = static_cast<size_t>(++_S_refcount);
  return _M_index - 1;
}

// ---- the classic locale ------------------------------------------------------
locale::_Impl *locale::_S_classic;
locale::_Impl *locale::_S_global;

locale::_Impl::_Impl(size_t refs) throw()
    : _M_refcount(refs ? 1 : 0), _M_facets(0), _M_facets_size(facet_slots), _M_caches(0), _M_names(0) {
  _M_facets = new const facet *[_M_facets_size]();
  _M_caches = new const facet *[_M_facets_size]();
  _M_names = new char *[_S_categories_size]();
  static char c_name[] = "C";
  _M_names[0] = c_name;
  // The facets hold a count of one that no locale drops.
  _M_init_facet(new std::ctype<char>(0, false, 1));
  _M_init_facet(new std::collate<char>(1));
  _M_init_facet(new std::numpunct<char>(1));
  _M_init_facet(new std::num_get<char>(1));
  _M_init_facet(new std::num_put<char>(1));
  __k_facet_entry more[6 * __k_facet_entries];
  unsigned n = 0;
  if (__k_more_facets) n += __k_more_facets(more + n);
  if (__k_file_facets) n += __k_file_facets(more + n);
  if (__k_wfile_facets) n += __k_wfile_facets(more + n);
  if (__k_utf_facets) n += __k_utf_facets(more + n);
  if (__k_time_facets) n += __k_time_facets(more + n);
  if (__k_wtime_facets) n += __k_wtime_facets(more + n);
  for (unsigned i = 0; i < n; ++i) _M_install_facet(more[i].id, more[i].facet);
}

// A copy that a facet of a program's own is installed in (locale(other,
// facet)): the other's facets, each with one more reference, and copies of
// its names, which the caller frees when it drops the name. The caches
// start empty: the facet replaced may have had one.
locale::_Impl::_Impl(const _Impl &other, size_t refs)
    : _M_refcount(refs), _M_facets(0), _M_facets_size(other._M_facets_size), _M_caches(0), _M_names(0) {
  _M_facets = new const facet *[_M_facets_size]();
  _M_caches = new const facet *[_M_facets_size]();
  for (size_t i = 0; i < _M_facets_size; ++i) {
    _M_facets[i] = other._M_facets[i];
    if (_M_facets[i]) _M_facets[i]->_M_add_reference();
  }
  _M_names = new char *[_S_categories_size]();
  for (size_t i = 0; i < _S_categories_size; ++i) {
    if (!other._M_names[i]) continue;
    const size_t length = strlen(other._M_names[i]);
    _M_names[i] = new char[length + 1];
    memcpy(_M_names[i], other._M_names[i], length + 1);
  }
}

locale::_Impl::~_Impl() throw() {}

void locale::_Impl::_M_install_facet(const locale::id *which, const facet *f) {
  if (!f) return;
  size_t index = which->_M_id();
  if (index >= _M_facets_size) abort();
  f->_M_add_reference();
  _M_facets[index] = f;
  // A cache belongs to the facet it was made from.
  _M_caches[index] = 0;
}

void locale::_Impl::_M_install_cache(const facet *cache, size_t index) {
  if (_M_caches[index]) {
    delete cache;
    return;
  }
  _M_caches[index] = cache;
}

locale::locale(_Impl *impl) throw() : _M_impl(impl) { _M_impl->_M_add_reference(); }

// The classic locale is made at its first use: a static object's
// constructor may need it.
locale::locale() throw() : _M_impl(_S_global ? _S_global : classic()._M_impl) { _M_impl->_M_add_reference(); }

locale::locale(const locale &other) throw() : _M_impl(other._M_impl) { _M_impl->_M_add_reference(); }

locale::~locale() throw() { _M_impl->_M_remove_reference(); }

const locale &locale::operator=(const locale &other) throw() {
  other._M_impl->_M_add_reference();
  _M_impl->_M_remove_reference();
  _M_impl = other._M_impl;
  return *this;
}

const locale &locale::classic() {
  if (!_S_classic) _S_classic = new _Impl(1);
  static const locale made(_S_classic);
  return made;
}

locale locale::global(const locale &other) {
  locale old;
  other._M_impl->_M_add_reference();
  if (_S_global) _S_global->_M_remove_reference();
  _S_global = other._M_impl;
  return old;
}

bool locale::operator==(const locale &other) const throw() { return _M_impl == other._M_impl; }

namespace {
bool is_c_name(const char *name) { return strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0; }

// The locale a name gives: "C" and "POSIX" are the classic one; "" is the
// one the environment names (LC_ALL, else every category's variable, else
// LANG; none set is "C"). There is no other: a name of one throws, as a
// system without that locale's data does.
void check_name(const char *name) {
  if (!name) __throw_runtime_error("locale::locale null not valid");
  if (is_c_name(name)) return;
  if (*name == 0) {
    const char *all = getenv("LC_ALL");
    if (all && *all) {
      check_name(all);
      return;
    }
    static const char *const categories[] = {"LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES"};
    for (const char *category : categories) {
      const char *value = getenv(category);
      if (value && *value && !is_c_name(value)) __throw_runtime_error("locale::facet::_S_create_c_locale name not valid");
    }
    const char *lang = getenv("LANG");
    if (!lang || !*lang || is_c_name(lang)) return;
  }
  __throw_runtime_error("locale::facet::_S_create_c_locale name not valid");
}
}  // namespace

locale::locale(const char *name) : _M_impl(0) {
  check_name(name);
  _M_impl = classic()._M_impl;
  _M_impl->_M_add_reference();
}

// The categories of base named by name: "C" is all there is, so base's
// own facets stay.
locale::locale(const locale &base, const char *name, category) : _M_impl(0) {
  check_name(name);
  _M_impl = base._M_impl;
  _M_impl->_M_add_reference();
}

// The classic locale is named "C"; a locale without a name of its whole
// ("*" in the library) has no first name.
string locale::name() const {
  const char *first = _M_impl->_M_names ? _M_impl->_M_names[0] : 0;
  return first ? first : "*";
}

// ---- ctype<char>: the classic table ---------------------------------------------
locale::id ctype<char>::id;

const ctype_base::mask *ctype<char>::classic_table() throw() {
  static mask table[table_size];
  static bool made;
  if (!made) {
    for (int c = 0; c < 128; ++c) {
      mask m = 0;
      const bool upper_c = c >= 'A' && c <= 'Z', lower_c = c >= 'a' && c <= 'z', digit_c = c >= '0' && c <= '9';
      if (upper_c) m |= upper | alpha;
      if (lower_c) m |= lower | alpha;
      if (digit_c) m |= digit;
      if (digit_c || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) m |= xdigit;
      if (c == ' ' || (c >= '\t' && c <= '\r')) m |= space;
      if (c == ' ' || c == '\t') m |= blank;
      if (c < 32 || c == 127) m |= cntrl;
      if (c >= 32 && c < 127) m |= print;
      if (c > 32 && c < 127 && !upper_c && !lower_c && !digit_c) m |= punct;
      table[c] = m;
    }
    made = true;
  }
  return table;
}

ctype<char>::ctype(const mask *table, bool del, size_t refs)
    : facet(refs), _M_c_locale_ctype(0), _M_del(table != 0 && del), _M_toupper(0), _M_tolower(0),
      _M_table(table ? table : classic_table()), _M_widen_ok(0), _M_narrow_ok(0) {
  memset(_M_widen, 0, sizeof _M_widen);
  memset(_M_narrow, 0, sizeof _M_narrow);
}

ctype<char>::~ctype() {
  if (_M_del) delete[] _M_table;
}

char ctype<char>::do_toupper(char c) const { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
const char *ctype<char>::do_toupper(char *lo, const char *hi) const {
  for (; lo < hi; ++lo) *lo = do_toupper(*lo);
  return hi;
}
char ctype<char>::do_tolower(char c) const { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
const char *ctype<char>::do_tolower(char *lo, const char *hi) const {
  for (; lo < hi; ++lo) *lo = do_tolower(*lo);
  return hi;
}

// The tables of widen and narrow: 1 when they are the identity, 2 when a
// derived facet changes them.
void ctype<char>::_M_widen_init() const {
  char from[table_size];
  for (size_t i = 0; i < table_size; ++i) from[i] = static_cast<char>(i);
  do_widen(from, from + table_size, _M_widen);
  _M_widen_ok = memcmp(from, _M_widen, table_size) ? 2 : 1;
}

void ctype<char>::_M_narrow_init() const {
  char from[table_size];
  for (size_t i = 0; i < table_size; ++i) from[i] = static_cast<char>(i);
  do_narrow(from, from + table_size, 0, _M_narrow);
  _M_narrow_ok = memcmp(from, _M_narrow, table_size) ? 2 : 1;
}

// ---- collate<char>: the order of the bytes ----------------------------------------
template <>
int collate<char>::_M_compare(const char *one, const char *two) const throw() {
  int r = strcmp(one, two);
  return r < 0 ? -1 : r > 0;
}

template <>
size_t collate<char>::_M_transform(char *to, const char *from, size_t n) const throw() {
  size_t length = strlen(from);
  if (length < n) memcpy(to, from, length + 1);
  return length;
}

template class collate<char>;

// ---- numbers ---------------------------------------------------------------------------
const char *__num_base::_S_atoms_out = "-+xX0123456789abcdef0123456789ABCDEF";
const char *__num_base::_S_atoms_in = "-+xX0123456789abcdefABCDEF";

template <>
void numpunct<char>::_M_initialize_numpunct(__c_locale) {
  if (!_M_data) _M_data = new __numpunct_cache<char>;
  _M_data->_M_grouping = "";
  _M_data->_M_grouping_size = 0;
  _M_data->_M_use_grouping = false;
  _M_data->_M_decimal_point = '.';
  _M_data->_M_thousands_sep = ',';
  _M_data->_M_truename = "true";
  _M_data->_M_truename_size = 4;
  _M_data->_M_falsename = "false";
  _M_data->_M_falsename_size = 5;
  for (size_t i = 0; i < __num_base::_S_oend; ++i) _M_data->_M_atoms_out[i] = __num_base::_S_atoms_out[i];
  for (size_t i = 0; i < __num_base::_S_iend; ++i) _M_data->_M_atoms_in[i] = __num_base::_S_atoms_in[i];
}

template <>
numpunct<char>::~numpunct() {
  delete _M_data;
}

template class numpunct<char>;

// Text to a floating value, as strtod reads it in the "C" locale. A value
// too large for the type is its largest finite value, with failbit.
template <class T>
static void text_to_float(T (*conv)(const char *, char **), const char *text, T &value, ios_base::iostate &state) {
  char *end;
  value = conv(text, &end);
  if (end == text || *end) {
    value = 0;
    state = ios_base::failbit;
  } else if (value == numeric_limits<T>::infinity() || value == -numeric_limits<T>::infinity()) {
    value = value > 0 ? numeric_limits<T>::max() : -numeric_limits<T>::max();
    state = ios_base::failbit;
  }
}
template <>
void __convert_to_v(const char *text, float &value, ios_base::iostate &state, const __c_locale &) throw() {
  text_to_float(strtof, text, value, state);
}
template <>
void __convert_to_v(const char *text, double &value, ios_base::iostate &state, const __c_locale &) throw() {
  text_to_float(strtod, text, value, state);
}
template <>
void __convert_to_v(const char *text, long double &value, ios_base::iostate &state, const __c_locale &) throw() {
  text_to_float(strtold, text, value, state);
}

// The "C" locale groups no digits: any grouping read is as good as none.
bool __verify_grouping(const char *, size_t grouping_size, const string &) throw() {
  (void)grouping_size;
  return true;
}

template class num_get<char>;

// The printf format of a floating value under the stream's flags: a
// precision unless it is hexadecimal, the length modifier mod ('L' for
// long double, else none).
void __num_base::_S_format_float(const ios_base &io, char *format, char mod) throw() {
  const ios_base::fmtflags flags = io.flags();
  const ios_base::fmtflags field = flags & ios_base::floatfield;
  const bool upper = flags & ios_base::uppercase;
  *format++ = '%';
  if (flags & ios_base::showpos) *format++ = '+';
  if (flags & ios_base::showpoint) *format++ = '#';
  if (field != ios_base::floatfield) {
    *format++ = '.';
    *format++ = '*';
  }
  if (mod) *format++ = mod;
  if (field == ios_base::fixed)
    *format++ = 'f';
  else if (field == ios_base::scientific)
    *format++ = upper ? 'E' : 'e';
  else if (field == ios_base::floatfield)
    *format++ = upper ? 'A' : 'a';
  else
    *format++ = upper ? 'G' : 'g';
  *format = 0;
}

template class num_put<char>;

template bool has_facet<ctype<char> >(const locale &);
template const ctype<char> &use_facet<ctype<char> >(const locale &);
template bool has_facet<collate<char> >(const locale &);
template const collate<char> &use_facet<collate<char> >(const locale &);
template bool has_facet<numpunct<char> >(const locale &);
template const numpunct<char> &use_facet<numpunct<char> >(const locale &);
template bool has_facet<num_get<char> >(const locale &);
template const num_get<char> &use_facet<num_get<char> >(const locale &);
template bool has_facet<num_put<char> >(const locale &);
template const num_put<char> &use_facet<num_put<char> >(const locale &);
}  // namespace std
