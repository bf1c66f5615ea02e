// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::wcout, std::wcerr, std::wclog and std::wcin over stdout, stderr and
// stdin: a static object's constructor and destructor writing through
// std::wcout (the streams exist before and after main), integers, floats,
// bools, characters, wide and narrow strings with setw, setfill and the
// base and float flags kept between statements, std::endl and std::flush,
// characters past ASCII written as '?' by the C library's wide functions in
// the "C" locale (the stream stays good), the ties and unitbuf of the
// standard streams, std::wcin reading numbers, words, lines and characters
// from a file put under stdin, stopping at a byte past ASCII and at the
// end, and sync_with_stdio. Everything on standard output goes through
// std::wcout (stdout is wide once it wrote); standard error is not
// compared, so the program checks the stream's state after writing there.
#include <stdio.h>
#include <iomanip>
#include <iostream>
#include <string>

struct Announcer {
  const wchar_t *name;
  explicit Announcer(const wchar_t *n) : name(n) { std::wcout << L"made " << name << std::endl; }
  ~Announcer() { std::wcout << L"gone " << name << L'\n'; }
};

static Announcer first(L"static");

static void state(const char *label, const std::wios &s) {
  std::wcout << label << L" good " << s.good() << L" eof " << s.eof() << L" fail " << s.fail() << L" bad "
             << s.bad() << L'\n';
}

static void writing() {
  std::wcout << L"hello " << 42 << L' ' << 2.5 << L' ' << std::wstring(L"wstr") << L' ' << true << std::endl;
  std::wcout << "narrow " << 'c' << L' ' << -17 << L',' << 4000000000u << L',' << -1234567890123LL << L'\n';
  std::wcout << std::hex << std::showbase << 255 << L' ';
  std::wcout << 16 << std::dec << std::noshowbase << L' ' << 16 << L'\n';
  std::wcout << L'[' << std::setw(6) << 42 << L"][" << std::left << std::setw(6) << L"ab" << L"][" << std::right
             << std::setfill(L'*') << std::setw(6) << -42 << L"][" << std::internal << std::setw(6) << -42 << L']'
             << std::setfill(L' ') << std::right << L'\n';
  std::wcout << std::fixed << std::setprecision(3) << 2.0 / 3 << L' ' << std::scientific << 12345.678 << L' '
             << std::defaultfloat << std::setprecision(6) << 1e21 << L' ' << 0.1f << L' ' << std::boolalpha << false
             << std::noboolalpha << std::flush << L'\n';
  std::wcout << L"caf\u00e9 \u4e2d|" << L'\u00ff' << L'|' << std::setw(4) << L"\u00e9" << L'|' << std::endl;
  state("past ascii", std::wcout);
}

static void others() {
  std::wcout << L"wcin tied " << (std::wcin.tie() == &std::wcout) << L" wcerr tied "
             << (std::wcerr.tie() == &std::wcout) << L" wclog tied " << (std::wclog.tie() != 0) << L" wcout tied "
             << (std::wcout.tie() != 0) << L'\n';
  std::wcout << L"wcerr unitbuf " << ((std::wcerr.flags() & std::ios_base::unitbuf) != 0) << L" wclog unitbuf "
             << ((std::wclog.flags() & std::ios_base::unitbuf) != 0) << L'\n';
  std::wcerr << L"to standard error " << 7 << L" caf\u00e9" << std::endl;
  state("wcerr", std::wcerr);
  std::wclog << L"logged " << 3.25 << L'\n';
  state("wclog", std::wclog);
}

// The lines go to a file that becomes standard input.
static bool input_from(const char *name, const char *text) {
  FILE *f = fopen(name, "w");
  if (!f) return false;
  fputs(text, f);
  fclose(f);
  return freopen(name, "r", stdin) != 0;
}

static void reading() {
  char name[L_tmpnam];
  if (!tmpnam(name) || !input_from(name, "  12 -7 0x1f 2.5e3 word\nsecond line here\nxyz\tq 99 caf\xe9 tail\n")) {
    std::wcout << L"no input file\n";
    return;
  }
  int a = 0, b = 0, h = 0;
  double d = 0;
  std::wstring word, line;
  std::wcin >> a >> b >> std::hex >> h >> std::dec >> d >> word;
  std::wcout << L"read " << a << L' ' << b << L' ' << h << L' ' << d << L" [" << word << L"]\n";
  std::wcin.ignore(10, L'\n');
  std::getline(std::wcin, line);
  std::wcout << L"line [" << line << L"] " << std::wcin.gcount() << L'\n';
  wchar_t c1 = 0, c2 = 0;
  std::wcin.get(c1);
  std::wcin >> std::noskipws >> c2 >> std::skipws;
  const std::wistream::int_type peeked = std::wcin.peek();
  std::wcout << L"chars " << c1 << c2 << L" peek " << static_cast<int>(peeked) << L'\n';
  std::wcin.unget();
  wchar_t arr[8];
  std::wcin.get(arr, 8, L' ');
  std::wcout << L"get [" << arr << L"] " << std::wcin.gcount() << L'\n';
  int n = 0;
  std::wcin >> n >> word;
  std::wcout << L"n " << n << L" word [" << word << L"] ";
  state("at the byte", std::wcin);
  std::wcin.clear();
  std::wstring rest;
  std::getline(std::wcin, rest);
  std::wcout << L"rest [" << rest << L"] ";
  state("after", std::wcin);
  std::wcin.clear();
  int after_end = 5;
  std::wcin >> after_end;
  std::wcout << L"after end " << after_end << L' ';
  state("end", std::wcin);
  remove(name);
}

int main() {
  std::wcout << L"main starts\n";
  writing();
  others();
  reading();
  const bool was = std::ios_base::sync_with_stdio(true);
  std::wcout << L"synced " << was << L'\n';
  std::wcout << L"last line";
  return 0;
}
