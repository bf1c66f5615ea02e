// The facets of the "C" locale that other units of the C++ library add
// (kcxxwlocale.cpp: the wchar_t ones; kcxxfstream.cpp and kcxxwfstream.cpp:
// the conversions of the file streams; kcxxcodecvt.cpp: the UTF-16 and
// UTF-32 conversions; kcxxtime.cpp and
// kcxxwtime.cpp: the time facets). kcxxlocale.cpp refers to the hooks
// weakly, so a program takes those facets only when it uses them. Not a
// public header.
#ifndef _KTEST_KCXXFACETS_H
#define _KTEST_KCXXFACETS_H
#include <locale>

struct __k_facet_entry {
  const std::locale::id *id;
  const std::locale::facet *facet;
};

enum { __k_facet_entries = 8 };

// Fills to with at most __k_facet_entries facets, each with a count of one
// no locale drops; gives their number.
extern "C" unsigned __k_more_facets(__k_facet_entry *to) __attribute__((weak));
extern "C" unsigned __k_file_facets(__k_facet_entry *to) __attribute__((weak));
extern "C" unsigned __k_wfile_facets(__k_facet_entry *to) __attribute__((weak));
extern "C" unsigned __k_utf_facets(__k_facet_entry *to) __attribute__((weak));
extern "C" unsigned __k_time_facets(__k_facet_entry *to) __attribute__((weak));
extern "C" unsigned __k_wtime_facets(__k_facet_entry *to) __attribute__((weak));
#endif
