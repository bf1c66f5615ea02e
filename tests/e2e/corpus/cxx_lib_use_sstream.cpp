// Library use: ostringstream and istringstream with manipulators, user
// inserters and extractors, getline with a delimiter, failures.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <sstream>
#include <string>
#include <iomanip>
#include <vector>
// Formats values into string streams and parses them back, printing each result with printf. V's
// inserter and extractor share the form "(x,y)", so a V plugs into longer << and >> chains.
// Manipulators stay set on their own stream, which is why later output depends on earlier calls.
struct V { int x, y; };
std::ostream& operator<<(std::ostream& o, const V& v) { return o << '(' << v.x << ',' << v.y << ')'; }
std::istream& operator>>(std::istream& i, V& v) { char c; return i >> c >> v.x >> c >> v.y >> c; }
int main() {
  std::ostringstream os;
  os << "n=" << 42 << " f=" << std::fixed << std::setprecision(3) << 3.14159 << " h=" << std::hex << 255 << std::dec << " v=" << V{1, 2};
  // setw covers only the next field, so "ab" is padded to six but "]" is not; 42 becomes 00042.
  os << " w=[" << std::setw(6) << std::left << "ab" << "]" << std::right << std::setfill('0') << std::setw(5) << 42;
  printf("%s\n", os.str().c_str());
  std::istringstream is("10 20 abc 3.5 (7,8) rest of line\nnext");
  int a, b; std::string w; double d; V v; std::string rest, nx;
  is >> a >> b >> w >> d >> v; std::getline(is, rest); std::getline(is, nx);
  printf("%d %d %s %g %d %d [%s] [%s]\n", a, b, w.c_str(), d, v.x, v.y, rest.c_str(), nx.c_str());
  // q takes 12 and stops at x, which c reads. The last read finds no input and fails before
  // parsing, so r keeps 5.
  std::istringstream bad("12x"); int q = 0; bad >> q; char c; bad >> c; int r = 5; bad >> r;
  printf("%d %c %d fail=%d\n", q, c, r, bad.fail());
  // The text is "0,1,4,9,16,"; after the final comma getline extracts nothing and fails, so no
  // empty token reaches stoi.
  std::stringstream ss; for (int i = 0; i < 5; ++i) ss << i * i << ','; std::string tok; std::vector<int> vals;
  while (std::getline(ss, tok, ',')) vals.push_back(std::stoi(tok));
  printf("%u %d\n", (unsigned)vals.size(), vals[4]);
  std::ostringstream o2; o2 << std::showpos << 5 << ' ' << std::noshowpos << std::scientific << 12345.678 << ' ' << std::boolalpha << true;
  printf("%s\n", o2.str().c_str());
  std::ostringstream o3; o3 << std::oct << std::showbase << 8 << ' ' << std::hex << std::uppercase << 0xabc; printf("%s\n", o3.str().c_str());
  std::istringstream hx("ff 0x10"); int h1, h2; hx >> std::hex >> h1 >> h2; printf("%d %d\n", h1, h2);
  return 0;
}
