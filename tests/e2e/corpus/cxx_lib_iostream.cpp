// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::cout and std::cerr writing to standard output and standard error,
// interleaved with printf (the streams keep stdio's order), std::endl and
// std::flush, formatting flags kept on std::cout between statements, a
// static object's constructor and destructor writing through std::cout
// (the streams exist before and after main), std::clog, and cin tied to
// cout. Standard error is not compared; the program checks the stream's
// state after writing there.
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
  static Announcer second("local static");
  std::cout << "end of main" << std::endl;
  return 0;
}
