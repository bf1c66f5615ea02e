// CXX_LIBRARY
// EXCEPTIONS
// std::put_time and std::get_time, and the time_put and time_get facets of
// the "C" locale that they use.
#include <iostream>
#include <sstream>
#include <iomanip>
#include <locale>
#include <string>
#include <ctime>
#include <iterator>

// Formats one fixed time in many ways, then reads dates and times back from text and prints the
// fields with the stream state. Both directions are tried through the stream manipulators and by
// calling the locale facets directly, and a last step feeds written text back to the reader.
// Results of reading go through one printer, which turns the stored year and month offsets into
// calendar numbers and shows failure and end of input as words.
static void show(const char* what, const std::tm& t, std::ios_base::iostate st) {
  std::cout << what << ": " << t.tm_year + 1900 << "-" << t.tm_mon + 1 << "-" << t.tm_mday << " " << t.tm_hour << ":" << t.tm_min << ":" << t.tm_sec
            << " wday " << t.tm_wday << " yday " << t.tm_yday << ((st & std::ios_base::failbit) ? " fail" : "") << ((st & std::ios_base::eofbit) ? " eof" : "") << "\n";
}

static void parse(const char* text, const char* format) {
  std::istringstream in(text);
  // Zeroing first gives fields that the format doesn't name a defined value; an untouched year
  // prints as 1900.
  std::tm t = std::tm();
  in >> std::get_time(&t, format);
  std::cout << "[" << text << "] [" << format << "] ";
  show("got", t, in.rdstate());
}

int main() {
  std::tm t = std::tm();
  // This is Thursday 29 February 2024: years count from 1900, months from 0, and the day of the
  // year is 31 + 29 - 1 = 59.
  t.tm_year = 124; t.tm_mon = 1; t.tm_mday = 29; t.tm_hour = 13; t.tm_min = 5; t.tm_sec = 9; t.tm_wday = 4; t.tm_yday = 59;
  const char* formats[] = {"%Y-%m-%d %H:%M:%S", "%a %A %b %B", "%d/%e/%j", "%I %p %y", "%D %T %R", "%x|%X", "%c", "100%%", "", "%H%M%S%H%M%S%H%M%S%H%M%S"};
  for (const char* f : formats) std::cout << "put [" << f << "] [" << std::put_time(&t, f) << "]\n";
  std::ostringstream os;
  os << std::setw(25) << std::left << std::put_time(&t, "%H:%M") << "|";
  std::cout << os.str() << "\n";

  // The facet itself, one conversion at a time.
  const std::time_put<char>& tp = std::use_facet<std::time_put<char> >(std::cout.getloc());
  std::ostringstream one;
  // The stream serves twice, as the target of the iterator and as the source of the locale. Both
  // calls append to it, giving 2024February.
  tp.put(std::ostreambuf_iterator<char>(one), one, ' ', &t, 'Y');
  tp.put(std::ostreambuf_iterator<char>(one), one, ' ', &t, 'B');
  std::cout << "facet [" << one.str() << "] " << std::has_facet<std::time_get<char> >(std::locale()) << "\n";

  parse("2023-07-04 08:30", "%Y-%m-%d %H:%M");
  parse("1999-12-31 23:59:60", "%Y-%m-%d %H:%M:%S");
  parse("Tue Mar 5 2024", "%a %b %d %Y");
  parse("Saturday, January 1 2000", "%A, %B %d %Y");
  parse("07/04/76", "%m/%d/%y");
  parse("03/15/21", "%D");
  parse("12:10 AM", "%I:%M %p");
  parse("2023", "%Y");
  parse("1 31", "%m %d");
  // This input and the next two can't match: minute 61 and month 13 are out of range, and Foo is
  // no month name. Each sets failbit.
  parse("13:61", "%H:%M");
  parse("2023-13-01", "%Y-%m-%d");
  parse("Foo 3", "%b %d");
  parse("  2001-9-7", "%Y-%m-%d");
  parse("20 24-05-01", "%C %y-%m-%d");

  // time_get's own members.
  const std::time_get<char>& tg = std::use_facet<std::time_get<char> >(std::locale());
  std::istringstream d("10/31/22"); std::tm td = std::tm(); std::ios_base::iostate err = std::ios_base::goodbit;
  // The facet reports through err, not through the stream's own state, so err is what gets shown
  // and is reset before each later call.
  tg.get_date(std::istreambuf_iterator<char>(d), std::istreambuf_iterator<char>(), d, err, &td);
  show("get_date", td, err);
  std::istringstream ti("07:08:09"); std::tm tt = std::tm(); err = std::ios_base::goodbit;
  tg.get_time(std::istreambuf_iterator<char>(ti), std::istreambuf_iterator<char>(), ti, err, &tt);
  show("get_time", tt, err);
  std::istringstream mo("September"); std::tm tm2 = std::tm(); err = std::ios_base::goodbit;
  tg.get_monthname(std::istreambuf_iterator<char>(mo), std::istreambuf_iterator<char>(), mo, err, &tm2);
  std::istringstream wd("Fri"); err = std::ios_base::goodbit;
  // tm2 is deliberately not cleared here: the weekday joins the month already stored, so the line
  // below prints 8 for September and 5 for Friday.
  tg.get_weekday(std::istreambuf_iterator<char>(wd), std::istreambuf_iterator<char>(), wd, err, &tm2);
  std::cout << "month " << tm2.tm_mon << " wday " << tm2.tm_wday << " order " << tg.date_order() << "\n";

  // A round trip through both.
  std::ostringstream out; out << std::put_time(&t, "%A %d %B %Y %H:%M:%S");
  // Reading needs the same format that wrote the text, here Thursday 29 February 2024 13:05:09.
  std::istringstream back(out.str()); std::tm r = std::tm(); back >> std::get_time(&r, "%A %d %B %Y %H:%M:%S");
  show(out.str().c_str(), r, back.rdstate());
  return 0;
}
