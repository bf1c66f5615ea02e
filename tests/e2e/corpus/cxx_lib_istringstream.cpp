// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::istringstream reading ints, doubles, words, characters and lines:
// white space skipped (or not, with noskipws), a failed read leaving the
// value and setting failbit, eof at the end, bases (hex, oct, and 0 for a
// prefix), bools, reading into a C string with setw, std::ws, getline with
// delimiters, a std::stringstream written then read, clear() and str()
// to reuse a stream, and std::stoi/std::stod beside them.
#include <stdio.h>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

static void state(const char *what, const std::istream &in) {
  printf("%s: good %d eof %d fail %d bad %d\n", what, (int)in.good(), (int)in.eof(), (int)in.fail(), (int)in.bad());
}

int main() {
  {
    std::istringstream in("  42 -17\n\t+8 2147483647 -2147483648 99999999999 x");
    int a = 0, b = 0, c = 0, d = 0, e = 0, f = 5;
    in >> a >> b >> c >> d >> e;
    printf("ints %d %d %d %d %d\n", a, b, c, d, e);
    in >> f;
    printf("overflow %d\n", f);
    state("after overflow", in);
    in.clear();
    int g = 7;
    in >> g;
    printf("bad %d\n", g);
    state("after x", in);
  }
  {
    std::istringstream in("3.25 -0.1 1e10 .5 7 1e-320 2.2250738585072014e-308 0x1p3 nan 12abc");
    double v;
    while (in >> v) printf("%.17g ", v);
    printf("\n");
    state("doubles", in);
    float fl = 0;
    std::istringstream("0.1") >> fl;
    printf("float %.9g\n", fl);
  }
  {
    std::istringstream in("alpha  beta\tgamma\n\ndelta");
    std::string w;
    std::vector<std::string> words;
    while (in >> w) words.push_back(w);
    for (const std::string &s : words) printf("[%s]", s.c_str());
    printf(" %u\n", (unsigned)words.size());
    state("words", in);
  }
  {
    std::istringstream in("ff 0x1F 17 017 0x10 010 10");
    int a, b, c, d, e, f, g;
    in >> std::hex >> a >> b >> std::oct >> c >> d >> std::setbase(0) >> e >> f >> g;
    printf("bases %d %d %d %d %d %d %d\n", a, b, c, d, e, f, g);
    unsigned u;
    long long ll;
    unsigned long long ull;
    short sh;
    std::istringstream in2("4000000000 -9000000000000 18446744073709551615 -300 70000");
    in2 >> std::dec >> u >> ll >> ull >> sh;
    printf("wide %u %lld %llu %d\n", u, ll, ull, sh);
    in2 >> sh;
    printf("short overflow %d fail %d\n", sh, (int)in2.fail());
  }
  {
    std::istringstream in("1 0 true false 2");
    bool a, b, c = false, d = true, e = true;
    in >> a >> b >> std::boolalpha >> c >> d;
    printf("bools %d %d %d %d", a, b, c, d);
    in >> e;
    printf(" %d fail %d\n", e, (int)in.fail());
  }
  {
    std::istringstream in(" a b\tc");
    char x, y, z, w = '?';
    in >> x >> y >> std::noskipws >> z >> w;
    printf("chars [%c%c] [%c] [%c]\n", x, y, z, w == '\t' ? 'T' : w);
    char buf[8];
    std::istringstream words("  longerword short");
    words >> std::setw(5) >> buf;
    printf("setw [%s]", buf);
    words >> buf;
    printf(" [%s]", buf);
    words >> std::ws;
    words >> buf;
    printf(" [%s] eof %d\n", buf, (int)words.eof());
  }
  {
    std::istringstream in("first line\nsecond;third;\n\nlast");
    std::string line;
    std::getline(in, line);
    printf("line [%s]\n", line.c_str());
    while (std::getline(in, line, ';')) printf("field [%s]\n", line.c_str());
    state("getline", in);
    char cbuf[6];
    std::istringstream in2("abcdefgh\nxy");
    in2.getline(cbuf, sizeof cbuf);
    printf("getline chars [%s] gcount %d fail %d\n", cbuf, (int)in2.gcount(), (int)in2.fail());
    in2.clear();
    in2.ignore(100, '\n');
    in2.getline(cbuf, sizeof cbuf);
    printf("after ignore [%s] eof %d\n", cbuf, (int)in2.eof());
  }
  {
    std::stringstream io;
    io << 12 << ' ' << 3.5 << ' ' << "word" << ' ' << -7;
    int i;
    double dv;
    std::string s;
    long l;
    io >> i >> dv >> s >> l;
    printf("stringstream %d %g %s %ld [%s]\n", i, dv, s.c_str(), l, io.str().c_str());
    io.clear();
    io.str("5 6");
    int p, q;
    io >> p >> q;
    printf("reused %d %d\n", p, q);
    std::istringstream peek("xyz");
    const char first = (char)peek.peek();
    const char taken = (char)peek.get();
    const char second = (char)peek.get();
    peek.unget();
    printf("peek %c get %c %c unget ", first, taken, second);
    printf("%c tellg %d\n", (char)peek.get(), (int)peek.tellg());
  }
  {
    // Numbers separated by commas, summed as a parser would read them.
    std::istringstream in("10,20, 30 ,40");
    int total = 0, v;
    char comma;
    while (in >> v) {
      total += v;
      in >> comma;
    }
    printf("sum %d\n", total);
  }
  printf("stoi %d %ld stod %.17g %g\n", std::stoi(" -45xyz"), std::stol("0x7f", nullptr, 16),
         std::stod("2.718281828459045"), std::stod("1e-3"));
  return 0;
}
