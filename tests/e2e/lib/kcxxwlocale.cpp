// The wchar_t facets of the "C" locale that the wide streams use:
// ctype<wchar_t>, numpunct<wchar_t>, num_get<wchar_t> and num_put<wchar_t>,
// and collate<wchar_t>, which std::wregex's traits use.
// The classic locale of kcxxlocale.cpp installs them through
// __k_more_facets when a program takes this unit (any use of a wide stream
// does). Wide characters past ASCII have no class and no narrow form, as
// btowc and wctob of the test C library treat them.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <wchar.h>

// Fills the caller's table with pairs of a facet's id and a new facet object, and returns how many
// entries it wrote, so the return value must grow with every pair added. Character classification
// goes through the narrow classic table, while conversions between narrow and wide rest on btowc
// and wctob. Number formatting and parsing take their texts and digit atoms from the cache that
// numpunct fills. The explicit instances at the end give the linker the template code, and stand
// after the specializations they must pick up.
extern "C" unsigned __k_more_facets(__k_facet_entry *to) {
  to[0].id = &std::ctype<wchar_t>::id;
  // A reference count of 1 at construction keeps the locale machinery from deleting the facet when
  // the last locale using it goes away.
  to[0].facet = new std::ctype<wchar_t>(1);
  to[1].id = &std::numpunct<wchar_t>::id;
  to[1].facet = new std::numpunct<wchar_t>(1);
  to[2].id = &std::num_get<wchar_t>::id;
  to[2].facet = new std::num_get<wchar_t>(1);
  to[3].id = &std::num_put<wchar_t>::id;
  to[3].facet = new std::num_put<wchar_t>(1);
  to[4].id = &std::collate<wchar_t>::id;
  to[4].facet = new std::collate<wchar_t>(1);
  return 5;
}

namespace std {
// ---- ctype<wchar_t> ----------------------------------------------------------------
locale::id ctype<wchar_t>::id;

namespace {
// The cast to unsigned turns a negative value into a large one, so a single comparison keeps the
// table index within 0 to 127. Any other character gets the empty mask and therefore fails every
// class test.
ctype_base::mask classify(wchar_t c) {
  return static_cast<unsigned>(c) < 128 ? ctype<char>::classic_table()[c] : ctype_base::mask();
}
}  // namespace

ctype<wchar_t>::ctype(size_t refs) : __ctype_abstract_base<wchar_t>(refs), _M_c_locale_ctype(0), _M_narrow_ok(false) {
  _M_initialize_ctype();
}

ctype<wchar_t>::ctype(__c_locale, size_t refs)
    : __ctype_abstract_base<wchar_t>(refs), _M_c_locale_ctype(0), _M_narrow_ok(false) {
  _M_initialize_ctype();
}

ctype<wchar_t>::~ctype() {}

// The tables of narrow and widen for the characters below 128 and the bytes.
void ctype<wchar_t>::_M_initialize_ctype() throw() {
  // Stays true only if each of the 128 characters narrows to itself; a single mismatch clears it.
  _M_narrow_ok = true;
  for (int c = 0; c < 128; ++c) {
    const int narrow = wctob(static_cast<wint_t>(c));
    _M_narrow[c] = static_cast<char>(narrow);
    if (narrow != c) _M_narrow_ok = false;
  }
  // Indexed by the byte as unsigned, which is why do_widen casts its char first: a signed char of
  // -1 must read entry 255, not the one before the table.
  for (int c = 0; c <= 255; ++c) _M_widen[c] = btowc(c);
  for (int i = 0; i < 16; ++i) {
    _M_bit[i] = static_cast<mask>(1u << i);
    // The wide masks stay zero because the class tests here use classify's mask bits directly.
    _M_wmask[i] = 0;
  }
}

// True if the character has at least one of the classes in m, not necessarily all of them.
bool ctype<wchar_t>::do_is(mask m, wchar_t c) const { return (classify(c) & m) != 0; }

// Writes one mask per character, so vec needs room for hi - lo entries.
const wchar_t *ctype<wchar_t>::do_is(const wchar_t *lo, const wchar_t *hi, mask *vec) const {
  for (; lo < hi; ++lo) *vec++ = classify(*lo);
  return hi;
}

// Returns hi when no character matches; do_scan_not does the same when all of them match.
const wchar_t *ctype<wchar_t>::do_scan_is(mask m, const wchar_t *lo, const wchar_t *hi) const {
  while (lo < hi && !(classify(*lo) & m)) ++lo;
  return lo;
}

const wchar_t *ctype<wchar_t>::do_scan_not(mask m, const wchar_t *lo, const wchar_t *hi) const {
  while (lo < hi && (classify(*lo) & m)) ++lo;
  return lo;
}

// Only the ASCII letters change: L'b' is 98 - 97 + 65 = 66, L'B'. Everything else comes back as it
// was.
wchar_t ctype<wchar_t>::do_toupper(wchar_t c) const { return c >= L'a' && c <= L'z' ? c - L'a' + L'A' : c; }
const wchar_t *ctype<wchar_t>::do_toupper(wchar_t *lo, const wchar_t *hi) const {
  for (; lo < hi; ++lo) *lo = do_toupper(*lo);
  return hi;
}
wchar_t ctype<wchar_t>::do_tolower(wchar_t c) const { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }
const wchar_t *ctype<wchar_t>::do_tolower(wchar_t *lo, const wchar_t *hi) const {
  for (; lo < hi; ++lo) *lo = do_tolower(*lo);
  return hi;
}

wchar_t ctype<wchar_t>::do_widen(char c) const { return static_cast<wchar_t>(_M_widen[static_cast<unsigned char>(c)]); }
const char *ctype<wchar_t>::do_widen(const char *lo, const char *hi, wchar_t *to) const {
  for (; lo < hi; ++lo) *to++ = do_widen(*lo);
  return hi;
}

char ctype<wchar_t>::do_narrow(wchar_t c, char dfault) const {
  // wctob answers an int so that EOF stays distinct from every byte; it must be tested before the
  // cast to char.
  const int narrow = wctob(static_cast<wint_t>(c));
  return narrow == EOF ? dfault : static_cast<char>(narrow);
}
const wchar_t *ctype<wchar_t>::do_narrow(const wchar_t *lo, const wchar_t *hi, char dfault, char *to) const {
  for (; lo < hi; ++lo) *to++ = do_narrow(*lo, dfault);
  return hi;
}

// ---- numbers ---------------------------------------------------------------------------
template <>
void numpunct<wchar_t>::_M_initialize_numpunct(__c_locale) {
  // Reuses a cache that is already there, so a repeated call refills it instead of leaking it. The
  // facet owns it and its destructor deletes it.
  if (!_M_data) _M_data = new __numpunct_cache<wchar_t>;
  _M_data->_M_grouping = "";
  _M_data->_M_grouping_size = 0;
  // With grouping off, the thousands separator below is not inserted into numbers.
  _M_data->_M_use_grouping = false;
  _M_data->_M_decimal_point = L'.';
  _M_data->_M_thousands_sep = L',';
  _M_data->_M_truename = L"true";
  // The sizes are stored beside the texts and must be kept equal to their lengths, without the
  // terminator.
  _M_data->_M_truename_size = 4;
  _M_data->_M_falsename = L"false";
  _M_data->_M_falsename_size = 5;
  // The atoms are widened one by one in the order of the narrow tables, since digits and signs are
  // found by their position there.
  for (size_t i = 0; i < __num_base::_S_oend; ++i)
    _M_data->_M_atoms_out[i] = static_cast<wchar_t>(btowc(__num_base::_S_atoms_out[i]));
  for (size_t i = 0; i < __num_base::_S_iend; ++i)
    _M_data->_M_atoms_in[i] = static_cast<wchar_t>(btowc(__num_base::_S_atoms_in[i]));
}

template <>
numpunct<wchar_t>::~numpunct() {
  delete _M_data;
}

// ---- collate<wchar_t>: the order of the code points -------------------------------
template <>
int collate<wchar_t>::_M_compare(const wchar_t *one, const wchar_t *two) const throw() {
  int r = wcscmp(one, two);
  // Reduces whatever sign wcscmp gives to exactly -1, 0 or 1: -7 becomes -1 and 7 becomes 1.
  return r < 0 ? -1 : r > 0;
}

template <>
size_t collate<wchar_t>::_M_transform(wchar_t *to, const wchar_t *from, size_t n) const throw() {
  size_t length = wcslen(from);
  // Copies only if the terminator fits too. For L"abc", n = 4 copies four characters, while n = 3
  // copies nothing and still returns 3, which tells the caller the room it needs.
  if (length < n) wmemcpy(to, from, length + 1);
  return length;
}

template class collate<wchar_t>;
template class numpunct<wchar_t>;
template class num_get<wchar_t>;
template class num_put<wchar_t>;

template bool has_facet<ctype<wchar_t> >(const locale &);
template const ctype<wchar_t> &use_facet<ctype<wchar_t> >(const locale &);
template bool has_facet<numpunct<wchar_t> >(const locale &);
template const numpunct<wchar_t> &use_facet<numpunct<wchar_t> >(const locale &);
template bool has_facet<num_get<wchar_t> >(const locale &);
template const num_get<wchar_t> &use_facet<num_get<wchar_t> >(const locale &);
template bool has_facet<num_put<wchar_t> >(const locale &);
template const num_put<wchar_t> &use_facet<num_put<wchar_t> >(const locale &);
template bool has_facet<collate<wchar_t> >(const locale &);
template const collate<wchar_t> &use_facet<collate<wchar_t> >(const locale &);
}  // namespace std
