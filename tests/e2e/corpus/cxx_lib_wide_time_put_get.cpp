// CXX_LIBRARY
// EXCEPTIONS
// std::put_time and std::get_time on wide streams, and the wchar_t
// time_put and time_get facets of the "C" locale.
#include <iostream>
#include <sstream>
#include <iomanip>
#include <locale>
#include <string>
#include <ctime>
#include <iterator>

static std::string narrow(const std::wstring& w) {
  std::string s;
  for (wchar_t c : w) s += c < 128 ? static_cast<char>(c) : '?';
  return s;
}

int main() {
  std::tm t = std::tm();
  t.tm_year = 99; t.tm_mon = 11; t.tm_mday = 31; t.tm_hour = 23; t.tm_min = 59; t.tm_sec = 58; t.tm_wday = 5; t.tm_yday = 364;
  const wchar_t* formats[] = {L"%Y-%m-%d %H:%M:%S", L"%a %A %b %B", L"%c", L"%x %X %p %I", L"%j %e %y %%", L""};
  for (const wchar_t* f : formats) {
    std::wostringstream os;
    os << std::put_time(&t, f);
    std::cout << "put [" << narrow(f) << "] [" << narrow(os.str()) << "]\n";
  }
  std::wostringstream padded;
  padded << L'|' << std::setw(12) << std::put_time(&t, L"%H:%M") << L'|';
  std::cout << narrow(padded.str()) << "\n";
  const std::time_put<wchar_t>& tp = std::use_facet<std::time_put<wchar_t> >(std::locale());
  std::wostringstream one;
  tp.put(std::ostreambuf_iterator<wchar_t>(one), one, L' ', &t, 'A');
  std::cout << "facet [" << narrow(one.str()) << "]\n";

  const wchar_t* inputs[][2] = {{L"2024-02-29 06:07:08", L"%Y-%m-%d %H:%M:%S"}, {L"Mon Jan 1 2018", L"%a %b %d %Y"},
                                {L"December 25, 1990", L"%B %d, %Y"}, {L"10/03/05", L"%D"}, {L"99:00", L"%H:%M"}};
  for (auto& in : inputs) {
    std::wistringstream is(in[0]);
    std::tm r = std::tm();
    is >> std::get_time(&r, in[1]);
    std::cout << "get [" << narrow(in[0]) << "] " << r.tm_year + 1900 << "-" << r.tm_mon + 1 << "-" << r.tm_mday << " " << r.tm_hour << ":" << r.tm_min << ":" << r.tm_sec
              << " wday " << r.tm_wday << " yday " << r.tm_yday << (is.fail() ? " fail" : "") << "\n";
  }
  const std::time_get<wchar_t>& tg = std::use_facet<std::time_get<wchar_t> >(std::locale());
  std::wistringstream d(L"04/30/12");
  std::tm td = std::tm();
  std::ios_base::iostate err = std::ios_base::goodbit;
  tg.get_date(std::istreambuf_iterator<wchar_t>(d), std::istreambuf_iterator<wchar_t>(), d, err, &td);
  std::cout << "get_date " << td.tm_year + 1900 << "-" << td.tm_mon + 1 << "-" << td.tm_mday << " err " << err << "\n";
  return 0;
}
