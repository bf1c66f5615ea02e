// Run-time pieces of the C++ library a program meets in passing: a stream's
// exceptions() (ios_base::failure from >> and from a failed open), the
// hash of long double (the test library lacked it; its values are the
// library's), to_string and stold of long double, std::align, a temporary
// buffer, the error categories and their messages, call_once,
// condition_variable_any, the classic locale's name (the test library
// lacked locale::name), uncaught_exception and a kept exception_ptr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <string>
#include <sstream>
#include <fstream>
#include <random>
#include <memory>
#include <system_error>
#include <functional>
#include <exception>
#include <thread>
#include <mutex>
#include <condition_variable>
#include <locale>
#include <ios>
int main() {
  std::istringstream in("12 x");
  in.exceptions(std::ios::failbit | std::ios::badbit);
  int a = 0, b = 0;
  try { in >> a >> b; } catch (const std::ios_base::failure& e) { printf("failure caught a=%d code=%d\n", a, e.code() == std::io_errc::stream); }
  std::ifstream missing;
  missing.exceptions(std::ios::failbit);
  try { missing.open("/no/such/file/here"); } catch (const std::exception& e) { printf("open failure\n"); }
  const long double lds[] = {0.0L, -0.0L, 1.5L, -2.25L, 1e300L, 3.0e-310L, 123456789.0L};
  for (long double x : lds) printf("hash ld %lu\n", (unsigned long)std::hash<long double>()(x));
  printf("%s %.3Lf\n", std::to_string(2.5L).c_str(), std::stold("3.25"));
  char buf[64]; void* p = buf + 1; std::size_t space = 60;
  void* al = std::align(16, 8, p, space);
  printf("align %d %d\n", (int)((reinterpret_cast<std::uintptr_t>(al) & 15) == 0), (int)(space <= 60));
  auto tb = std::get_temporary_buffer<int>(100);
  printf("tempbuf %d\n", (int)(tb.second > 0));
  std::return_temporary_buffer(tb.first);
  printf("categories %s | %s | %s\n", std::generic_category().name(), std::system_category().name(), std::iostream_category().name());
  printf("messages %s | %s\n", std::generic_category().message(2).c_str(), std::make_error_code(std::io_errc::stream).message().c_str());
  std::error_condition ec = std::system_category().default_error_condition(13);
  printf("cond %d %s\n", ec.value(), ec.category().name());
  std::once_flag once; int calls = 0;
  for (int i = 0; i < 3; ++i) std::call_once(once, [&] { ++calls; });
  std::mutex m; std::condition_variable_any cva; std::unique_lock<std::mutex> lk(m);
  bool ready = true; cva.wait(lk, [&] { return ready; });
  printf("once %d cv ok\n", calls);
  std::locale loc;
  printf("locale %s %s %d\n", loc.name().c_str(), std::locale::classic().name().c_str(), (int)std::isalpha('x', loc));
  printf("uncaught %d\n", (int)std::uncaught_exception());
  std::exception_ptr ep;
  try { throw std::runtime_error("kept"); } catch (...) { ep = std::current_exception(); }
  try { std::rethrow_exception(ep); } catch (const std::runtime_error& e) { printf("rethrown %s\n", e.what()); }
  return 0;
}
