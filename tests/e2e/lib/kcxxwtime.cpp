// The wchar_t time facets of the "C" locale, for std::put_time and
// std::get_time on wide streams: __timepunct<wchar_t> (the texts of
// kcxxtime.cpp's, widened; a time written by the C library's wcsftime),
// time_put<wchar_t> and time_get<wchar_t>. The classic locale of
// kcxxlocale.cpp installs them through __k_wtime_facets when a program
// takes this unit.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <time.h>
#include <wchar.h>

// Hands the caller's table the wide time facets and returns the number of entries written, which
// must match the pairs filled in. The time_put and time_get facets look up __timepunct for the
// names and formats of the locale, so it is installed along with them. Its cache is filled with
// fixed English texts, and the actual formatting of a time goes to wcsftime. As each facet starts
// with a reference count of 1, the locale does not delete it.
extern "C" unsigned __k_wtime_facets(__k_facet_entry *to) {
  to[0].id = &std::__timepunct<wchar_t>::id;
  to[0].facet = new std::__timepunct<wchar_t>(1);
  to[1].id = &std::time_put<wchar_t>::id;
  to[1].facet = new std::time_put<wchar_t>(1);
  to[2].id = &std::time_get<wchar_t>::id;
  to[2].facet = new std::time_get<wchar_t>(1);
  return 3;
}

namespace std {
// Parsing finds a zone name by its position, so the order matters; CST stands at both index 5 and
// index 12.
template <>
const wchar_t *__timepunct_cache<wchar_t>::_S_timezones[14] = {L"GMT", L"HST", L"AKST", L"PST", L"MST",
                                                                L"CST", L"EST", L"AST", L"NST", L"CET",
                                                                L"IST", L"EET", L"CST", L"JST"};

template <>
void __timepunct<wchar_t>::_M_initialize_timepunct(__c_locale) {
  // Allocates only when no cache exists yet. The members below point at string literals, which
  // live as long as the program and must not be freed.
  if (!_M_data) _M_data = new __timepunct_cache<wchar_t>;
  __timepunct_cache<wchar_t> &d = *_M_data;
  d._M_date_format = L"%m/%d/%y";
  // The era formats repeat the plain ones, as this locale has no eras.
  d._M_date_era_format = L"%m/%d/%y";
  d._M_time_format = L"%H:%M:%S";
  d._M_time_era_format = L"%H:%M:%S";
  // %e pads the day with a space where %d uses a zero: day 5 gives " 5" here and "05" in the date
  // format.
  d._M_date_time_format = L"%a %b %e %H:%M:%S %Y";
  d._M_date_time_era_format = L"%a %b %e %H:%M:%S %Y";
  d._M_am = L"AM";
  d._M_pm = L"PM";
  // The 12-hour form: 13:05:09 becomes 01:05:09 PM.
  d._M_am_pm_format = L"%I:%M:%S %p";
  // Days start at Sunday to agree with tm_wday, where Sunday is 0; the short names below keep the
  // same order.
  d._M_day1 = L"Sunday";
  d._M_day2 = L"Monday";
  d._M_day3 = L"Tuesday";
  d._M_day4 = L"Wednesday";
  d._M_day5 = L"Thursday";
  d._M_day6 = L"Friday";
  d._M_day7 = L"Saturday";
  d._M_aday1 = L"Sun";
  d._M_aday2 = L"Mon";
  d._M_aday3 = L"Tue";
  d._M_aday4 = L"Wed";
  d._M_aday5 = L"Thu";
  d._M_aday6 = L"Fri";
  d._M_aday7 = L"Sat";
  // January is month01 but tm_mon 0, so the member numbers run one ahead of the tm field.
  d._M_month01 = L"January";
  d._M_month02 = L"February";
  d._M_month03 = L"March";
  d._M_month04 = L"April";
  d._M_month05 = L"May";
  d._M_month06 = L"June";
  d._M_month07 = L"July";
  d._M_month08 = L"August";
  d._M_month09 = L"September";
  d._M_month10 = L"October";
  d._M_month11 = L"November";
  d._M_month12 = L"December";
  d._M_amonth01 = L"Jan";
  d._M_amonth02 = L"Feb";
  d._M_amonth03 = L"Mar";
  d._M_amonth04 = L"Apr";
  d._M_amonth05 = L"May";
  d._M_amonth06 = L"Jun";
  d._M_amonth07 = L"Jul";
  d._M_amonth08 = L"Aug";
  d._M_amonth09 = L"Sep";
  d._M_amonth10 = L"Oct";
  d._M_amonth11 = L"Nov";
  d._M_amonth12 = L"Dec";
}

// A text that does not fit is written as none.
template <>
void __timepunct<wchar_t>::_M_put(wchar_t *s, size_t maxlen, const wchar_t *format, const tm *t) const throw() {
  // wcsftime returns 0 when the text and its terminator exceed maxlen, and the buffer's contents
  // are then unspecified, so it is ended at once. With maxlen 0 there is no element to write,
  // hence the second test.
  if (wcsftime(s, maxlen, format, t) == 0 && maxlen) s[0] = L'\0';
}

// These instances come after the specializations above, because a member must be specialized
// before its first implicit or explicit instantiation.
template class __timepunct<wchar_t>;
template class time_put<wchar_t>;
template class time_get<wchar_t>;
template bool has_facet<__timepunct<wchar_t> >(const locale &);
template const __timepunct<wchar_t> &use_facet<__timepunct<wchar_t> >(const locale &);
template bool has_facet<time_put<wchar_t> >(const locale &);
template const time_put<wchar_t> &use_facet<time_put<wchar_t> >(const locale &);
template bool has_facet<time_get<wchar_t> >(const locale &);
template const time_get<wchar_t> &use_facet<time_get<wchar_t> >(const locale &);
}  // namespace std
