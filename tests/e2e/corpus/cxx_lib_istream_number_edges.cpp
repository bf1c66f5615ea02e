// Numbers read back from string streams at their edges: integers of each
// width in, at and past their ranges (the largest value with failbit), in
// decimal, octal, hexadecimal and the base the text gives; floating values
// of every form, beyond the type's range (the largest finite value with
// failbit) and below it; booleans as digits and words; the state and the
// text left after each read.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <sstream>
#include <iomanip>
#include <limits>
template <class T> void rd(const char *txt, std::ios_base &(*m)(std::ios_base &) = std::dec) {
  std::istringstream in(txt); T v = T(7); in >> m >> v;
  std::string rest; std::getline(in, rest);
  std::ostringstream o; o << std::setprecision(17) << v;
  printf("'%s' -> %s fail=%d eof=%d rest='%s'\n", txt, o.str().c_str(), (int)in.fail(), (int)in.eof(), rest.c_str());
}
std::ios_base &autobase(std::ios_base &s) { s.setf(std::ios_base::fmtflags(0), std::ios_base::basefield); return s; }
int main() {
  const char *ints[] = {"42", "-42", "+7", "0x1A", "012", "1e3", "-", "", "  9x", "2147483647", "2147483648", "-2147483649", "99999999999999999999", "1,234", "0", "-0", "00009"};
  for (const char *t : ints) rd<int>(t);
  for (const char *t : ints) rd<int>(t, autobase);
  for (const char *t : ints) rd<unsigned>(t);
  const char *shorts[] = {"32767", "32768", "-32769", "65535"};
  for (const char *t : shorts) { rd<short>(t); rd<unsigned short>(t); }
  const char *dbls[] = {"1.5", ".5", "5.", "-.e1", "1e", "1e+", "1e-400", "1e400", "-1e400", "0x1p3", "inf", "nan", "+3.25e+02x", "1.7976931348623157e308", "2.2250738585072014e-308", "4.9e-324", "123456789012345678901234567890", "--1"};
  for (const char *t : dbls) rd<double>(t);
  for (const char *t : dbls) rd<float>(t);
  rd<long long>("-9223372036854775808"); rd<long long>("9223372036854775808"); rd<unsigned long long>("18446744073709551615"); rd<unsigned long long>("18446744073709551616"); rd<unsigned long long>("-1");
  rd<long>("-2147483648"); rd<unsigned long>("4294967296");
  std::istringstream b("1 0 true false 2"); bool x1, x2, x3; b >> x1 >> x2; printf("%d %d ", x1, x2); b >> x3; printf("%d %d ", x3, (int)b.fail()); b.clear(); b >> std::boolalpha >> x3; printf("%d %d\n", x3, (int)b.fail());
  std::istringstream b2("true false tru 2"); b2 >> std::boolalpha; bool y1, y2, y3 = true; b2 >> y1 >> y2 >> y3; printf("%d %d %d %d\n", y1, y2, y3, (int)b2.fail());
  std::istringstream c("x"); char ch; int n = 5; c >> ch >> n; printf("%c %d %d %d\n", ch, n, (int)c.fail(), (int)c.eof());
  std::istringstream p("0x10 0X1f ff"); p >> std::hex; int h1, h2, h3; p >> h1 >> h2 >> h3; printf("%d %d %d\n", h1, h2, h3);
  std::istringstream q("077 08"); q >> std::oct; int o1, o2 = 3; q >> o1 >> o2; printf("%d %d %d\n", o1, o2, (int)q.fail());
  void *vp = 0; std::istringstream pv("0x1234"); pv >> vp; printf("%p\n", vp);
  std::ostringstream w; w << std::setiosflags(std::ios::showpos | std::ios::uppercase) << std::hex << 255 << " " << 1.5e10 << std::resetiosflags(std::ios::showpos) << " " << 3 << " " << std::setbase(8) << 64 << " " << std::setbase(10) << 10;
  w << "|" << std::setw(5) << 'c' << "|" << std::left << std::setw(5) << std::string("ab") << "|" << std::setw(0) << "z" << "|";
  printf("%s\n", w.str().c_str());
  return 0;
}
