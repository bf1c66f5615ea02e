// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::cout and std::cerr writing to standard output and standard error,
// interleaved with printf (the streams keep stdio's order), std::endl and
// std::flush, formatting flags kept on std::cout between statements, a
// static object's constructor and destructor writing through std::cout
// (the streams exist before and after main), std::clog, cin tied to
// cout, and std::cin reading a file put under stdin: words, numbers and
// lines, get, read and putback with unget after each, seekg and tellg.
// Standard error is not compared; the program checks the stream's state
// after writing there.
#include <stdio.h>
#include <iomanip>
#include <iostream>
#include <string>

struct Announcer {
  const char *name;
  explicit Announcer(const char *n) : name(n) { std::cout << "made " << name << std::endl; }
  ~Announcer() { std::cout << "gone " << name << '\n'; }
};

static Announcer first("static");

static void state(const char *label, const std::istream &in) {
  printf("%s good %d eof %d fail %d bad %d\n", label, in.good(), in.eof(), in.fail(), in.bad());
}

static void reading() {
  char name[L_tmpnam];
  FILE *f = tmpnam(name) ? fopen(name, "w") : 0;
  if (!f) return;
  fputs("abc def 42\nthe next line\nxy", f);
  fclose(f);
  if (!freopen(name, "r", stdin)) return;
  char c = 0;
  std::cin.get(c);
  std::cin.unget();
  state("unget after get", std::cin);
  std::string word;
  std::cin >> word;
  char three[3];
  std::cin.read(three, 3);
  std::cin.unget();
  printf("word [%s] read [%.3s] ", word.c_str(), three);
  state("unget after read", std::cin);
  printf("peek '%c'\n", std::cin.peek());
  int n = 0;
  std::cin >> word >> n;
  std::cin.ignore();
  std::string line;
  std::getline(std::cin, line);
  printf("[%s] %d line [%s]\n", word.c_str(), n, line.c_str());
  std::cin.get(c);
  std::cin.putback(c);
  std::cin >> word;
  printf("putback [%s] ", word.c_str());
  state("at the end", std::cin);
  std::cin.clear();
  std::cin.unget();
  std::cin.unget();
  state("unget twice", std::cin);
  std::cin.clear();
  std::cin.seekg(4);
  std::cin >> word;
  printf("seekg 4 [%s] tellg %d\n", word.c_str(), static_cast<int>(std::cin.tellg()));
  std::cin.seekg(-2, std::ios_base::end);
  std::cin >> word;
  printf("from the end [%s] ", word.c_str());
  state("", std::cin);
  remove(name);
}

int main() {
  std::cout << "hello " << 42 << ' ' << 2.5 << ' ' << std::string("str") << ' ' << true << std::endl;
  printf("printf between\n");
  std::cout << "after printf" << '\n';
  printf("and again ");
  std::cout << std::flush << "(flushed)" << std::endl;
  std::cout << std::hex << std::showbase << 255 << ' ';
  std::cout << 16 << std::dec << std::noshowbase << ' ' << 16 << '\n';
  std::cout << std::fixed << std::setprecision(2);
  for (int i = 1; i <= 4; ++i) std::cout << std::setw(8) << 1.0 / i << (i == 4 ? '\n' : '|');
  std::cout.unsetf(std::ios_base::floatfield);
  std::cout << std::setprecision(6) << 1.0 / 3 << '\n';
  std::cerr << "to standard error " << 7 << std::endl;
  std::clog << "to the log " << 8 << '\n';
  printf("cerr good %d unitbuf %d tied %d\n", (int)std::cerr.good(), (int)((std::cerr.flags() & std::ios_base::unitbuf) != 0),
         (int)(std::cerr.tie() == &std::cout));
  printf("cin tied %d cout tied %d\n", (int)(std::cin.tie() == &std::cout), (int)(std::cout.tie() == 0));
  std::cout.put('p').write("written\n", 8);
  std::cout << std::left << std::setfill('.') << std::setw(10) << "left" << '|' << std::right << std::setw(10)
            << "right" << '|' << std::setfill(' ') << '\n';
  reading();
  static Announcer second("local static");
  std::cout << "end of main" << std::endl;
  return 0;
}
