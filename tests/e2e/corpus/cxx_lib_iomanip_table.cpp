// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A price table formatted with <iomanip>: setw with left, right and
// internal adjustment, setfill, setprecision under fixed, scientific and
// the default notation, hex and oct with showbase and uppercase, showpos,
// boolalpha, resetiosflags, and the width applying to one item only;
// written to std::ostringstream and to std::cout.
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// Prints a price table and then works through number formatting on string streams and std::cout.
// row formats each item in a stream of its own, so its flags do not reach std::cout, while main
// adds up the total separately. Flags, fill and precision persist on a stream and only the width
// resets after an insertion, so much of the code sets or restores state before the next value.
struct Item { std::string name; int qty; double price; };

static std::string row(const Item& it) {
  std::ostringstream os;
  // The fill of dots covers only the last column; apple ends in 12 * 0.35 as ......4.20.
  os << std::left << std::setw(10) << it.name << '|'
     << std::right << std::setw(5) << it.qty << '|'
     << std::fixed << std::setprecision(2) << std::setw(9) << it.price << '|'
     << std::setw(10) << std::setfill('.') << it.qty * it.price << std::setfill(' ');
  return os.str();
}

int main() {
  std::vector<Item> items = {{"apple", 12, 0.35}, {"melon", 3, 2.5}, {"kiwi", 144, 0.125}, {"durian", 1, 17.999}};
  double total = 0;
  for (const Item& it : items) {
    std::cout << row(it) << '\n';
    total += it.qty * it.price;
  }
  std::cout << std::setfill('-') << std::setw(38) << "" << std::setfill(' ') << '\n';
  std::cout << std::left << std::setw(26) << "total" << std::right << std::fixed << std::setprecision(3)
            << std::setw(12) << total << '\n';

  std::ostringstream os;
  double values[] = {0.0, 1.5, -123.456789, 6.02214076e23, 1.0e-7, 100.0};
  for (double v : values) {
    // str replaces the text but not the flags or precision, so the next line sets both again for
    // each value.
    os.str("");
    os << std::defaultfloat << std::setprecision(6) << v << ' ';
    os << std::fixed << std::setprecision(3) << v << ' ';
    os << std::scientific << std::setprecision(4) << v << ' ';
    os << std::uppercase << v << std::nouppercase << ' ';
    // Clearing floatfield returns to the default notation, where precision counts significant
    // digits, so 1.5 with showpoint and precision 3 prints 1.50.
    os.unsetf(std::ios_base::floatfield);
    os << std::setprecision(10) << v << ' ' << std::showpoint << std::setprecision(3) << v << std::noshowpoint;
    std::cout << os.str() << '\n';
  }

  int ints[] = {0, 7, 255, -42, 4096, 0x7fffffff};
  for (int v : ints) {
    std::ostringstream s;
    // Hex and octal show a negative int as its unsigned bit pattern, so -42 gives ffffffd6.
    // Internal adjustment puts the zeros after the sign: -0000042.
    s << std::dec << std::setw(11) << v << ' '
      << std::hex << std::setw(8) << v << ' '
      << std::showbase << std::setw(10) << v << ' '
      << std::uppercase << v << std::nouppercase << ' '
      << std::oct << v << ' ' << std::noshowbase << v << ' '
      << std::dec << std::showpos << v << std::noshowpos << ' '
      << std::internal << std::setfill('0') << std::setw(8) << v;
    std::cout << s.str() << '\n';
  }

  std::cout << std::boolalpha << true << ' ' << false << ' ' << std::noboolalpha << true << '\n';
  std::cout << std::setiosflags(std::ios_base::hex | std::ios_base::showbase);
  // setiosflags adds hex without clearing dec, and with both set the number would print in
  // decimal. Clearing dec makes 48879 print as 0xbeef.
  std::cout.unsetf(std::ios_base::dec);
  std::cout << 48879 << ' ' << std::resetiosflags(std::ios_base::showbase) << 48879 << std::dec << ' ' << 48879 << '\n';
  std::cout << std::setw(6) << 1 << std::setw(6) << std::left << 22 << 333 << std::right << '\n';
  // Width is a minimum, so toolong is not cut to 2 characters.
  std::cout << std::setw(8) << 'c' << std::setw(8) << "str" << std::setw(2) << "toolong" << '\n';
  std::cout << std::internal << std::showpos << std::setw(9) << std::fixed << std::setprecision(1) << 3.25
            << std::noshowpos << '\n';
  std::cout << std::setprecision(0) << 2.5 << ' ' << 3.5 << ' ' << std::scientific << 12345.0 << '\n';
  long long big = 1234567890123456789LL;
  unsigned long long ubig = 18446744073709551615ULL;
  std::cout << std::hex << big << ' ' << ubig << std::dec << ' ' << big << ' ' << ubig << '\n';
  // Flushing first lets a failed write show in the stream state that decides the exit code.
  std::cout << std::flush;
  return std::cout.good() ? 0 : 1;
}
