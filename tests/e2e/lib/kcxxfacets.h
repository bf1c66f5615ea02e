// The facets of the "C" locale that another unit of the C++ library adds
// (kcxxwlocale.cpp: the wchar_t ones). kcxxlocale.cpp refers to the hook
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
#endif
