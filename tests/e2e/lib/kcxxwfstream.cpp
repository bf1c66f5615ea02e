// The wchar_t file streams of the C++ library: the "C" locale's
// codecvt<wchar_t, char, mbstate_t> (one byte a character, as btowc and
// wctob of the test C library convert them: a character past ASCII is a
// conversion error either way), installed in the classic locale through
// __k_wfile_facets when a program takes this unit, and the instances of
// basic_filebuf, basic_ifstream, basic_ofstream and basic_fstream for
// wchar_t over kcxxfstream.cpp's file.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <fstream>
#include <stdio.h>
#include <wchar.h>

extern "C" unsigned __k_wfile_facets(__k_facet_entry *to) {
  to[0].id = &std::codecvt<wchar_t, char, std::mbstate_t>::id;
  to[0].facet = new std::codecvt<wchar_t, char, std::mbstate_t>(1);
  return 1;
}

namespace std {
locale::id codecvt<wchar_t, char, mbstate_t>::id;

codecvt<wchar_t, char, mbstate_t>::codecvt(size_t refs)
    : __codecvt_abstract_base<wchar_t, char, mbstate_t>(refs), _M_c_locale_codecvt(_S_get_c_locale()) {}

codecvt<wchar_t, char, mbstate_t>::codecvt(__c_locale, size_t refs)
    : __codecvt_abstract_base<wchar_t, char, mbstate_t>(refs), _M_c_locale_codecvt(_S_get_c_locale()) {}

codecvt<wchar_t, char, mbstate_t>::~codecvt() {}

// Stops at the first character with no byte (error) or when the bytes
// have no more room (partial).
codecvt_base::result codecvt<wchar_t, char, mbstate_t>::do_out(state_type &, const wchar_t *from,
                                                               const wchar_t *from_end, const wchar_t *&from_next,
                                                               char *to, char *to_end, char *&to_next) const {
  result r = ok;
  for (; from < from_end; ++from, ++to) {
    const int byte = wctob(static_cast<wint_t>(*from));
    if (byte == EOF) {
      r = error;
      break;
    }
    if (to == to_end) {
      r = partial;
      break;
    }
    *to = static_cast<char>(byte);
  }
  from_next = from;
  to_next = to;
  return r;
}

codecvt_base::result codecvt<wchar_t, char, mbstate_t>::do_unshift(state_type &, char *to, char *,
                                                                   char *&to_next) const {
  to_next = to;
  return noconv;
}

codecvt_base::result codecvt<wchar_t, char, mbstate_t>::do_in(state_type &, const char *from,
                                                              const char *from_end, const char *&from_next,
                                                              wchar_t *to, wchar_t *to_end, wchar_t *&to_next) const {
  result r = ok;
  for (; from < from_end; ++from, ++to) {
    const wint_t c = btowc(static_cast<unsigned char>(*from));
    if (c == WEOF) {
      r = error;
      break;
    }
    if (to == to_end) {
      r = partial;
      break;
    }
    *to = static_cast<wchar_t>(c);
  }
  from_next = from;
  to_next = to;
  return r;
}

int codecvt<wchar_t, char, mbstate_t>::do_encoding() const throw() { return 1; }

bool codecvt<wchar_t, char, mbstate_t>::do_always_noconv() const throw() { return false; }

// The bytes that make at most `most` characters, up to the first byte
// that is none.
int codecvt<wchar_t, char, mbstate_t>::do_length(state_type &, const char *from, const char *end,
                                                 size_t most) const {
  int n = 0;
  for (; from < end && static_cast<size_t>(n) < most; ++from, ++n)
    if (btowc(static_cast<unsigned char>(*from)) == WEOF) break;
  return n;
}

int codecvt<wchar_t, char, mbstate_t>::do_max_length() const throw() { return 1; }

template bool has_facet<codecvt<wchar_t, char, mbstate_t> >(const locale &);
template const codecvt<wchar_t, char, mbstate_t> &use_facet<codecvt<wchar_t, char, mbstate_t> >(const locale &);

// ---- the instances ------------------------------------------------------------
template class basic_filebuf<wchar_t>;
template class basic_ifstream<wchar_t>;
template class basic_ofstream<wchar_t>;
template class basic_fstream<wchar_t>;
}  // namespace std
