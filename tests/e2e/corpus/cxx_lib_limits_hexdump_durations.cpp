// CXX_LIBRARY
// A report of the data model and a hex dump, as a porting check would
// print them: std::numeric_limits of the integer and floating types
// (min, max, lowest, digits, digits10, epsilon, is_signed, radix,
// has_infinity, quiet_NaN compared with itself), iomanip's hex, oct,
// showbase, uppercase, setfill, setw, internal and left; a hex dump of a
// struct's bytes (the target's byte order); and std::chrono durations
// without clocks: casts between units, arithmetic, ratios, comparisons
// and count().
#include <chrono>
#include <cstddef>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

// Prints a size and range row for each listed arithmetic type, then integers in several bases, a
// byte dump of a filled struct and the results of duration arithmetic. main drives it all in
// sequence, and nearly everything goes through std::cout, whose base, fill, alignment and
// precision persist between insertions. The row printers, hexdump and the base table therefore put
// back the settings that later output relies on. Sizes, limits and byte order come from the
// target, so those parts of the output differ between platforms.
template <typename T>
static void int_row(const char* name) {
  typedef std::numeric_limits<T> L;
  // Unary plus promotes the char types to int, so their limits print as numbers and not as raw
  // characters. The width applies to one insertion only, hence a setw before each column.
  std::cout << std::left << std::setw(20) << name << std::right << std::setw(3) << sizeof(T)
            << std::setw(3) << L::digits << std::setw(3) << L::digits10 << ' '
            << (L::is_signed ? 's' : 'u') << ' ' << +L::min() << " .. " << +L::max() << '\n';
}

template <typename T>
static void float_row(const char* name) {
  typedef std::numeric_limits<T> L;
  // Scientific format puts one digit before the point, so digits10 - 1 decimals show digits10
  // significant digits: 14 decimals give 15 for an IEEE double.
  std::cout << std::left << std::setw(12) << name << std::right << std::setw(3) << sizeof(T)
            << " digits " << L::digits << " digits10 " << L::digits10 << " exp "
            << L::min_exponent << ".." << L::max_exponent << std::scientific
            << std::setprecision(L::digits10 - 1) << " eps " << L::epsilon() << " min "
            << L::min() << " max " << L::max() << " lowest " << L::lowest()
            << std::defaultfloat << std::setprecision(6) << " inf " << L::has_infinity
            << " nan==nan " << (L::quiet_NaN() == L::quiet_NaN()) << '\n';
}

// With a 4-byte int and 2-byte short, the first four members fill eight bytes, so stamp and scale
// each get their own row in the dump.
struct Header {
  unsigned int magic;
  unsigned short version;
  unsigned char flags;
  signed char level;
  long long stamp;
  double scale;
};

static void hexdump(const void* p, std::size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (std::size_t off = 0; off < n; off += 8) {
    std::cout << std::hex << std::setfill('0') << std::setw(4) << off << ": ";
    std::string ascii;
    for (std::size_t i = off; i < off + 8; ++i) {
      if (i < n) {
        // The cast makes the stream print a number; an unsigned char would come out as a
        // character.
        std::cout << std::setw(2) << static_cast<unsigned>(b[i]) << ' ';
        ascii += (b[i] >= 32 && b[i] < 127) ? static_cast<char>(b[i]) : '.';
      } else {
        // Blanks as wide as a printed byte keep the text column aligned when n is not a multiple
        // of 8.
        std::cout << "   ";
      }
    }
    std::cout << std::dec << std::setfill(' ') << '|' << ascii << "|\n";
  }
}

int main() {
  int_row<char>("char");
  int_row<signed char>("signed char");
  int_row<unsigned char>("unsigned char");
  int_row<short>("short");
  int_row<int>("int");
  int_row<long>("long");
  int_row<unsigned long>("unsigned long");
  int_row<long long>("long long");
  int_row<unsigned long long>("unsigned long long");
  std::cout << "bool digits " << std::numeric_limits<bool>::digits << ", pointer bytes "
            << sizeof(void*) << ", size_t max " << std::numeric_limits<std::size_t>::max() << '\n';
  float_row<float>("float");
  float_row<double>("double");
  float_row<long double>("long double");
  std::cout << "radix " << std::numeric_limits<double>::radix << ", round_style "
            << std::numeric_limits<double>::round_style << ", is_iec559 "
            << std::numeric_limits<double>::is_iec559 << ", int is_exact "
            << std::numeric_limits<int>::is_exact << ", traps " << std::numeric_limits<int>::traps
            << '\n';

  // Number bases and fills.
  int values[] = {0, 255, -255, 4096, 0x7fffffff};
  for (std::size_t i = 0; i < sizeof values / sizeof *values; ++i) {
    int v = values[i];
    // For 255 the columns read 255, 0xff, 0XFF, 0377, 000000ff, and +255 with the padding between
    // sign and digits. Negative values show their two's complement bits in hex and octal, so -255
    // ends in ffffff01.
    std::cout << std::setw(11) << std::dec << v << " | " << std::showbase << std::hex
              << std::setw(10) << v << " | " << std::uppercase << std::setw(10) << v
              << std::nouppercase << " | " << std::oct << std::setw(12) << v << std::noshowbase
              << " | " << std::hex << std::setfill('0') << std::setw(8) << v << std::setfill(' ')
              << std::dec << " | " << std::internal << std::setw(8) << std::showpos << v
              << std::noshowpos << std::left << std::setw(6) << "<" << std::right << "|\n";
  }
  std::ostringstream mac;
  unsigned char addr[6] = {0x00, 0x1b, 0xa9, 0x0c, 0xff, 0x42};
  for (int i = 0; i < 6; ++i)
    mac << (i ? ":" : "") << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
        << static_cast<int>(addr[i]);
  std::cout << "mac " << mac.str() << '\n';

  Header h;
  // Clears any padding too, so the dump never shows indeterminate bytes.
  std::memset(&h, 0, sizeof h);
  // A little-endian target stores this as 56 52 4f 4b, so the text column reads VROK.
  h.magic = 0x4b4f5256;  // "KORV"
  h.version = 0x0102;
  h.flags = 0x80;
  h.level = -2;
  h.stamp = 0x0123456789abcdefLL;
  h.scale = 1.5;
  std::cout << "Header " << sizeof h << " bytes, stamp at " << offsetof(Header, stamp) << '\n';
  hexdump(&h, sizeof h);

  // Durations: no clock, only arithmetic on counts and ratios.
  using namespace std::chrono;
  // Implicit conversion between integer durations is allowed only towards finer units, where
  // nothing is lost: 165 min, then 9930 s, then 9930250 ms.
  hours h2(2);
  minutes m = h2 + minutes(45);
  seconds s = m + seconds(30);
  milliseconds ms = s + milliseconds(250);
  std::cout << "2h45m30.25s = " << m.count() << " min = " << s.count() << " s = " << ms.count()
            << " ms = " << duration_cast<microseconds>(ms).count() << " us\n";
  // duration_cast truncates towards zero, so -9930250 ms becomes -9930 s, not -9931.
  std::cout << "truncated to hours " << duration_cast<hours>(ms).count() << ", to minutes "
            << duration_cast<minutes>(ms).count() << ", -ms to seconds "
            << duration_cast<seconds>(-ms).count() << '\n';
  // A floating-point count accepts the coarser unit without a cast and keeps the fraction, about
  // 165.5042 minutes.
  duration<double, std::ratio<60> > fm = ms;
  duration<double> fs = ms;
  std::cout << std::fixed << std::setprecision(4) << "as double minutes " << fm.count()
            << ", seconds " << fs.count() << std::defaultfloat << '\n';
  // One tick is 1/30 s: 3500 ms is exactly 105 frames, while 100 frames is 3333.33 ms and
  // truncates to 3333.
  typedef duration<int, std::ratio<1, 30> > frames;
  frames f = duration_cast<frames>(seconds(3) + milliseconds(500));
  std::cout << "3.5 s = " << f.count() << " frames; 100 frames = "
            << duration_cast<milliseconds>(frames(100)).count() << " ms\n";
  // Dividing two durations yields a plain number, here 165, whereas the remainder is still a
  // duration and needs count(): 9930 % 7 is 4.
  std::cout << "compare: " << (seconds(60) == minutes(1)) << (milliseconds(999) < seconds(1))
            << (hours(1) > minutes(59)) << "; s % 7 = " << (s % 7).count() << ", s / 60s = "
            << s / seconds(60) << ", ms * 3 = " << (ms * 3).count() << '\n';
  std::cout << "ratio " << std::milli::num << '/' << std::milli::den << ", minutes period "
            << minutes::period::num << '/' << minutes::period::den << ", zero "
            << seconds::zero().count() << ", max hours > 0 " << (hours::max().count() > 0) << '\n';
  return 0;
}
