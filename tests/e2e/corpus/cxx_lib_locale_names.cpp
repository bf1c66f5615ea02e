// CXX_LIBRARY
// EXCEPTIONS
// ENV: LANG=POSIX
// Locales by name as a program sets them up: std::locale("C"), "POSIX" and
// "" (the environment's, here POSIX), a string name, a category of a named
// locale, names of locales the system does not have (std::runtime_error),
// and a named locale made global and imbued in a stream.
#include <iostream>
#include <sstream>
#include <locale>
#include <string>
#include <stdexcept>

int main() {
  const char* names[] = {"C", "POSIX", "", "C.UTF-8", "en_US.UTF-8", "de_DE", "xx"};
  for (const char* n : names) {
    try {
      std::locale l(n);
      std::cout << "[" << n << "] " << l.name() << " classic " << (l == std::locale::classic()) << "\n";
    } catch (const std::runtime_error& e) {
      std::cout << "[" << n << "] refused: " << e.what() << "\n";
    }
  }
  std::locale fromString(std::string("POSIX"));
  std::cout << "string name " << fromString.name() << "\n";
  try {
    std::locale numeric(std::locale::classic(), "C", std::locale::numeric);
    std::cout << "category " << numeric.name() << " " << std::has_facet<std::numpunct<char> >(numeric) << "\n";
    std::locale bad(std::locale::classic(), "nowhere", std::locale::ctype);
    std::cout << "bad category accepted\n";
  } catch (const std::runtime_error& e) {
    std::cout << "category refused: " << e.what() << "\n";
  }
  std::locale env("");
  std::locale old = std::locale::global(env);
  std::ostringstream os;
  os.imbue(std::locale(""));
  os << 1234567 << " " << 2.5 << " " << std::use_facet<std::numpunct<char> >(os.getloc()).decimal_point();
  std::cout << os.str() << " old " << old.name() << " global " << std::locale().name() << "\n";
  std::cout << std::isalpha('x', env) << std::isdigit('7', env) << " " << std::toupper('m', env) << "\n";
  return 0;
}
