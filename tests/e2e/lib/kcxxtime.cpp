// The time facets of the "C" locale that std::put_time and std::get_time
// (and a program's own use_facet of them) need: __timepunct<char>, which
// holds the "C" locale's day and month names and formats and writes a
// time by the C library's strftime, time_put<char> and time_get<char>. The
// classic locale of kcxxlocale.cpp installs them through __k_time_facets
// when a program takes this unit.
// CXX_LIBRARY
#include "kcxxfacets.h"
#include <time.h>

extern "C" unsigned __k_time_facets(__k_facet_entry *to) {
  to[0].id = &std::__timepunct<char>::id;
  to[0].facet = new std::__timepunct<char>(1);
  to[1].id = &std::time_put<char>::id;
  to[1].facet = new std::time_put<char>(1);
  to[2].id = &std::time_get<char>::id;
  to[2].facet = new std::time_get<char>(1);
  return 3;
}

namespace std {
template <>
const char *__timepunct_cache<char>::_S_timezones[14] = {"GMT", "HST", "AKST", "PST", "MST", "CST", "EST",
                                                          "AST", "NST", "CET", "IST", "EET", "CST", "JST"};

// The "C" locale's texts, as its strftime writes them.
template <>
void __timepunct<char>::_M_initialize_timepunct(__c_locale) {
  if (!_M_data) _M_data = new __timepunct_cache<char>;
  __timepunct_cache<char> &d = *_M_data;
  d._M_date_format = "%m/%d/%y";
  d._M_date_era_format = "%m/%d/%y";
  d._M_time_format = "%H:%M:%S";
  d._M_time_era_format = "%H:%M:%S";
  d._M_date_time_format = "%a %b %e %H:%M:%S %Y";
  d._M_date_time_era_format = "%a %b %e %H:%M:%S %Y";
  d._M_am = "AM";
  d._M_pm = "PM";
  d._M_am_pm_format = "%I:%M:%S %p";
  d._M_day1 = "Sunday";
  d._M_day2 = "Monday";
  d._M_day3 = "Tuesday";
  d._M_day4 = "Wednesday";
  d._M_day5 = "Thursday";
  d._M_day6 = "Friday";
  d._M_day7 = "Saturday";
  d._M_aday1 = "Sun";
  d._M_aday2 = "Mon";
  d._M_aday3 = "Tue";
  d._M_aday4 = "Wed";
  d._M_aday5 = "Thu";
  d._M_aday6 = "Fri";
  d._M_aday7 = "Sat";
  d._M_month01 = "January";
  d._M_month02 = "February";
  d._M_month03 = "March";
  d._M_month04 = "April";
  d._M_month05 = "May";
  d._M_month06 = "June";
  d._M_month07 = "July";
  d._M_month08 = "August";
  d._M_month09 = "September";
  d._M_month10 = "October";
  d._M_month11 = "November";
  d._M_month12 = "December";
  d._M_amonth01 = "Jan";
  d._M_amonth02 = "Feb";
  d._M_amonth03 = "Mar";
  d._M_amonth04 = "Apr";
  d._M_amonth05 = "May";
  d._M_amonth06 = "Jun";
  d._M_amonth07 = "Jul";
  d._M_amonth08 = "Aug";
  d._M_amonth09 = "Sep";
  d._M_amonth10 = "Oct";
  d._M_amonth11 = "Nov";
  d._M_amonth12 = "Dec";
}

// A text that does not fit is written as none.
template <>
void __timepunct<char>::_M_put(char *s, size_t maxlen, const char *format, const tm *t) const throw() {
  if (strftime(s, maxlen, format, t) == 0 && maxlen) s[0] = '\0';
}

namespace {
bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
// Days of the year before each month's first.
const int month_start[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};
// The weekday of the year's first day (0 a Sunday).
int first_wday(int year) {
  const int y = year - 1;
  return (1 + 365 * y + y / 4 - y / 100 + y / 400) % 7;
}
}  // namespace

// What the fields read leave to work out: the hour of a 12-hour clock in
// the afternoon, the year of a century and its last two digits, and the
// day of the week and of the year from a date (or the date from the day of
// the year, or the day of the year from a week and its day).
void __time_get_state::_M_finalize_state(tm *t) {
  if (_M_have_I && _M_is_pm) t->tm_hour += 12;
  if (_M_have_century) {
    if (_M_want_century)
      t->tm_year = t->tm_year % 100 + (_M_century - 19) * 100;
    else
      t->tm_year = (t->tm_year % 100 + _M_century * 100) - 1900;
  }
  if (!_M_want_xday) return;
  const int year = t->tm_year + 1900;
  // No weekday is worked out before the common era.
  if (year < 1) return;
  const int *starts = month_start[leap(year) ? 1 : 0];
  if (!_M_have_yday && (_M_have_uweek || _M_have_wweek) && _M_have_wday) {
    // Week 1 starts at the year's first Sunday (%U) or Monday (%W).
    const int week_start = _M_have_uweek ? 0 : 1;
    const int first = first_wday(year);
    const int first_week_day = (7 + week_start - first) % 7;
    const int offset = (7 + t->tm_wday - week_start) % 7;
    t->tm_yday = first_week_day + (static_cast<int>(_M_week_no) - 1) * 7 + offset;
    _M_have_yday = 1;
  }
  if (_M_have_yday && !(_M_have_mon && _M_have_mday) && t->tm_yday >= 0 && t->tm_yday < starts[12]) {
    int month = 0;
    while (t->tm_yday >= starts[month + 1]) ++month;
    if (!_M_have_mon) t->tm_mon = month;
    if (!_M_have_mday) t->tm_mday = t->tm_yday - starts[month] + 1;
  }
  if (t->tm_mon < 0 || t->tm_mon > 11) return;
  if (!_M_have_yday) t->tm_yday = starts[t->tm_mon] + t->tm_mday - 1;
  // A day 0 of the month is the last of the one before.
  if (!_M_have_wday) t->tm_wday = ((first_wday(year) + t->tm_yday) % 7 + 7) % 7;
}

template class __timepunct<char>;
template class time_put<char>;
template class time_get<char>;
template bool has_facet<__timepunct<char> >(const locale &);
template const __timepunct<char> &use_facet<__timepunct<char> >(const locale &);
template bool has_facet<time_put<char> >(const locale &);
template const time_put<char> &use_facet<time_put<char> >(const locale &);
template bool has_facet<time_get<char> >(const locale &);
template const time_get<char> &use_facet<time_get<char> >(const locale &);
}  // namespace std
