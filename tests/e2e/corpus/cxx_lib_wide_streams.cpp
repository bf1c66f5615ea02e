// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// The wchar_t string streams over the "C" locale's wchar_t facets:
// std::wostringstream writing integers, floating values, bools, wide and
// narrow characters and strings with setw, setfill, left/right/internal,
// hex/oct with showbase and uppercase, fixed/scientific precision, str()
// reset and seekp; std::wistringstream reading numbers in each base,
// words, lines, characters, with ws, noskipws, ignore, get/peek/unget and
// the failures of bad and overflowing text; a wstringstream read back
// after writing, stream buffers copied by << and >>; ctype<wchar_t>
// classifying, converting, widening and narrowing. wchar_t is 16 bits here
// and 32 in the reference, so the results are printed narrowly, one
// character at a time.
#include <stdio.h>
#include <wchar.h>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

static void show(const char *label, const std::wstring &s) {
  printf("%s [", label);
  for (std::wstring::size_type i = 0; i < s.size(); ++i) {
    const unsigned c = static_cast<unsigned>(s[i]);
    if (c >= 32 && c < 127)
      putchar(static_cast<int>(c));
    else
      printf("\\x%x", c);
  }
  printf("] %u\n", static_cast<unsigned>(s.size()));
}

static void state(const char *label, const std::wios &s) {
  printf("%s good %d eof %d fail %d bad %d\n", label, s.good(), s.eof(), s.fail(), s.bad());
}

static void writing() {
  std::wostringstream wos;
  wos << L"x" << 42 << L' ' << 1.5;
  show("first", wos.str());
  wos.str(L"");
  wos << -17 << L',' << 4000000000u << L',' << -1234567890123LL << L',' << 18446744073709551615ULL;
  show("integers", wos.str());
  wos.str(L"");
  wos << true << L' ' << std::boolalpha << false << L' ' << true << std::noboolalpha;
  show("bools", wos.str());
  wos.str(L"");
  wos << L'[' << std::setw(6) << 42 << L"][" << std::left << std::setw(6) << 42 << L"][" << std::right
      << std::setfill(L'*') << std::setw(6) << -42 << L"][" << std::internal << std::setw(6) << -42 << L']';
  show("widths", wos.str());
  wos.str(L"");
  wos << std::setfill(L' ') << std::hex << 255 << L' ' << std::showbase << 255 << L' ' << std::uppercase << 48879
      << L' ' << std::oct << 8 << L' ' << std::noshowbase << std::nouppercase << std::dec << 99;
  show("bases", wos.str());
  wos.str(L"");
  wos << std::setfill(L'0') << std::hex << std::setw(8) << 0xbeefu << std::dec << std::setfill(L' ');
  show("hex fill", wos.str());
  wos.str(L"");
  wos << 3.14159265 << L' ' << std::fixed << std::setprecision(3) << 2.0 / 3 << L' ' << std::scientific
      << 12345.678 << L' ' << std::defaultfloat << std::setprecision(6) << 1e21 << L' ' << 0.1f << L' ' << -0.0;
  show("floats", wos.str());
  wos.str(L"");
  wos << std::showpos << 5 << L' ' << 2.5 << std::noshowpos << L' ' << std::setw(8) << std::left << 1.25 << L'|';
  show("showpos", wos.str());
  wos.str(L"");
  wos << "narrow " << 'c' << L' ' << std::wstring(L"wide string") << L' ' << L'\u00e9' << L'\u4e2d' << std::ends;
  show("strings", wos.str());
  std::wostringstream lines(L"start", std::ios_base::ate);
  lines << L" more" << std::endl << std::setw(4) << L"ab" << std::flush;
  show("ate", lines.str());
  printf("tellp %d\n", static_cast<int>(lines.tellp()));
  lines.seekp(2);
  lines << L"XY";
  show("seekp", lines.str());
  std::wostringstream wide_word;
  wide_word << std::setw(8) << std::setfill(L'.') << std::wstring(L"\u00e9t\u00e9") << std::setw(3) << L'z';
  show("padded", wide_word.str());
}

static void reading() {
  std::wistringstream in(L"  42 -7 0x1f ff 017 3.25 -1e3 word\tsecond\nrest of line\n!");
  int a = 0, b = 0, c = 0, d = 0, e = 0;
  double f = 0, g = 0;
  in >> a >> b >> std::hex >> c >> d >> std::oct >> e >> std::dec >> f >> g;
  printf("numbers %d %d %d %d %d %g %g\n", a, b, c, d, e, f, g);
  std::wstring w1, w2, line;
  in >> w1 >> w2;
  show("word", w1);
  show("word", w2);
  std::getline(in, line);
  show("line rest", line);
  std::getline(in, line);
  show("line", line);
  wchar_t ch = 0;
  in >> ch;
  printf("char %u\n", static_cast<unsigned>(ch));
  state("end", in);
  in >> a;
  state("past end", in);

  std::wistringstream bad(L"abc 12");
  int x = 99;
  bad >> x;
  printf("bad x %d\n", x);
  state("bad", bad);
  bad.clear();
  std::wstring token;
  bad >> token >> x;
  show("after clear", token);
  printf("x %d\n", x);

  std::wistringstream over(L"70000 4294967296 -5");
  short s = 1;
  over >> s;
  printf("short %d\n", s);
  state("overflow", over);
  over.clear();
  unsigned u = 1;
  over >> u;
  printf("unsigned %u\n", u);
  state("overflow", over);
  over.clear();
  long long ll = 0;
  over >> ll;
  printf("long long %lld\n", ll);

  std::wistringstream flags(L"true 1 false x");
  bool t = false, one = false, fl = true;
  flags >> std::boolalpha >> t >> std::noboolalpha >> one >> std::boolalpha >> fl;
  printf("bools %d %d %d\n", t, one, fl);
  flags >> t;
  state("bool x", flags);

  std::wistringstream chars(L"a b\tc;skip;kept");
  wchar_t c1, c2, c3, c4;
  chars >> std::noskipws >> c1 >> c2 >> c3 >> std::skipws >> c4;
  printf("noskipws %c %u %c %c\n", static_cast<char>(c1), static_cast<unsigned>(c2), static_cast<char>(c3),
         static_cast<char>(c4));
  chars.ignore(std::numeric_limits<std::streamsize>::max(), L';');
  printf("peek %c get %c\n", static_cast<char>(chars.peek()), static_cast<char>(chars.get()));
  chars.unget();
  wchar_t buffer[16];
  chars.getline(buffer, 16, L';');
  printf("getline gcount %d:", static_cast<int>(chars.gcount()));
  for (wchar_t *p = buffer; *p; ++p) printf(" %c", static_cast<char>(*p));
  printf("\n");
  chars >> std::ws;
  std::wstring last;
  chars >> std::setw(3) >> last;
  show("setw word", last);
  chars >> last;
  show("after setw", last);
  state("chars", chars);

  std::wistringstream width(L"abcdefgh");
  wchar_t part[8];
  width >> std::setw(4) >> part;
  printf("array %c%c%c %d\n", static_cast<char>(part[0]), static_cast<char>(part[1]), static_cast<char>(part[2]),
         static_cast<int>(std::wcslen(part)));
}

static void round_trip() {
  std::wstringstream ss;
  for (int i = 1; i <= 5; ++i) ss << i * i * 37 << L' ' << std::hex << i * 4096 << std::dec << L' ';
  ss << 6.02e23 << L' ' << L"tail";
  show("written", ss.str());
  long sum = 0;
  for (int i = 0; i < 5; ++i) {
    long v = 0, h = 0;
    ss >> v >> std::hex >> h >> std::dec;
    sum += v + h;
  }
  double big = 0;
  std::wstring tail;
  ss >> big >> tail;
  printf("sum %ld big %g\n", sum, big);
  show("tail", tail);
  ss.clear();
  ss.str(L"9 8 7");
  int p = 0, q = 0, r = 0;
  ss >> p >> q >> r;
  printf("reset %d %d %d\n", p, q, r);
  std::wistringstream source(L"copied whole\nbuffer");
  source.get();
  std::wostringstream sink;
  sink << source.rdbuf();
  show("rdbuf out", sink.str());
  std::wistringstream again(L"through >>");
  std::wstringbuf target;
  again >> &target;
  show("rdbuf in", target.str());
  state("rdbuf", again);
}

static void facets() {
  std::wostringstream wos;
  const std::ctype<wchar_t> &ct = std::use_facet<std::ctype<wchar_t> >(wos.getloc());
  const wchar_t sample[] = L"aZ5 \t,\u00e9";
  for (int i = 0; sample[i]; ++i)
    printf("is %u: alpha %d upper %d digit %d space %d punct %d xdigit %d\n", static_cast<unsigned>(sample[i]),
           ct.is(std::ctype_base::alpha, sample[i]), ct.is(std::ctype_base::upper, sample[i]),
           ct.is(std::ctype_base::digit, sample[i]), ct.is(std::ctype_base::space, sample[i]),
           ct.is(std::ctype_base::punct, sample[i]), ct.is(std::ctype_base::xdigit, sample[i]));
  std::wstring mixed(L"Hello, World 42");
  ct.toupper(&mixed[0], &mixed[0] + mixed.size());
  show("upper", mixed);
  ct.tolower(&mixed[0], &mixed[0] + mixed.size());
  show("lower", mixed);
  const wchar_t *found = ct.scan_is(std::ctype_base::digit, mixed.c_str(), mixed.c_str() + mixed.size());
  const wchar_t *not_alpha = ct.scan_not(std::ctype_base::alpha, mixed.c_str(), mixed.c_str() + mixed.size());
  printf("scan %d %d\n", static_cast<int>(found - mixed.c_str()), static_cast<int>(not_alpha - mixed.c_str()));
  char narrow[8];
  const wchar_t to_narrow[] = L"ok!\u00e9";
  ct.narrow(to_narrow, to_narrow + 4, '?', narrow);
  narrow[4] = 0;
  printf("narrow %s widen %u %u\n", narrow, static_cast<unsigned>(ct.widen('A')), static_cast<unsigned>(ct.widen('~')));
  const std::numpunct<wchar_t> &np = std::use_facet<std::numpunct<wchar_t> >(wos.getloc());
  show("truename", np.truename());
  printf("point %c sep %c grouping %u\n", static_cast<char>(np.decimal_point()), static_cast<char>(np.thousands_sep()),
         static_cast<unsigned>(np.grouping().size()));
}

int main() {
  writing();
  reading();
  round_trip();
  facets();
  return 0;
}
