// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// std::ostringstream writing every arithmetic type, strings, characters,
// bools and pointers through the "C" locale's num_put<char>: widths, fills
// and adjustment (left, right, internal), bases with showbase and
// uppercase, showpos, precision with fixed, scientific, the default and
// showpoint (doubles rounded as printf rounds them, halfway cases and
// carries into a new digit too), infinities and NaN, str() read and
// reset, a stream that starts with text, put/write/tellp/seekp, and
// std::to_string beside it.
#include <stdio.h>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

// Formats values into string streams and prints each finished text between brackets, so that
// padding at either end can be seen. Most blocks in main build their own stream, which keeps
// flags, fill and precision from leaking into the next block. Within a block those settings
// persist from one insertion to the next, so the order of the manipulators matters; the field
// width alone is used up by a single insertion. The text goes out through %s, which stops at a
// NUL, so the block that writes one prints a length and a position instead.
static void show(const char *what, const std::ostringstream &out) { printf("%s: [%s]\n", what, out.str().c_str()); }

int main() {
  {
    std::ostringstream o;
    o << 42 << ' ' << -17 << ' ' << 0 << ' ' << std::numeric_limits<int>::min() << ' '
      << std::numeric_limits<int>::max();
    show("int", o);
  }
  {
    std::ostringstream o;
    o << 4000000000u << ' ' << (unsigned short)65535 << ' ' << (short)-5 << ' ' << 123456789L << ' '
      << -987654321098765LL << ' ' << std::numeric_limits<long long>::min() << ' '
      << std::numeric_limits<unsigned long long>::max();
    show("integers", o);
  }
  {
    std::ostringstream o;
    std::string s = "text";
    const char *p = "chars";
    // Signed and unsigned char are inserted as characters, not numbers, and the empty string adds
    // nothing after the last bar.
    o << s << '|' << p << '|' << 'c' << '|' << (signed char)'s' << '|' << (unsigned char)'u' << '|' << std::string();
    show("strings", o);
  }
  {
    std::ostringstream o;
    o << true << ' ' << false << ' ' << std::boolalpha << true << ' ' << false << std::noboolalpha << ' ' << true;
    show("bool", o);
  }
  {
    std::ostringstream o;
    // Negative values in hex show the bit pattern of their own type, so the short -1 gives ffff
    // and not the wider pattern of an int.
    o << std::hex << 255 << ' ' << -1 << ' ' << (short)-1 << ' ' << 0xDEADBEEFCAFEull << std::dec << ' ' << 255;
    // With showbase, octal 8 becomes 010 and hex 255 becomes 0xff, but zero gets no prefix in
    // either base. Uppercase changes the prefix as well as the digits: 0XABC.
    o << ' ' << std::oct << 8 << ' ' << std::showbase << 8 << ' ' << 0 << ' ' << std::hex << 255 << ' ' << 0
      << ' ' << std::uppercase << 0xabc << std::nouppercase << std::noshowbase << std::dec;
    show("bases", o);
  }
  {
    std::ostringstream o;
    // The width applies to the number and then drops to zero, so the closing bracket is not
    // padded.
    o << '[' << std::setw(6) << 42 << ']' << '[' << std::left << std::setw(6) << 42 << ']' << std::right;
    // Right adjustment gives *****-42; internal puts the fill between sign and digits, -*****42.
    o << '[' << std::setw(8) << std::setfill('*') << -42 << ']' << '[' << std::internal << std::setw(8) << -42 << ']';
    // Internal adjustment is still in force and treats the base prefix like a sign: 0x******ff.
    o << '[' << std::setw(10) << std::showbase << std::hex << 255 << ']' << std::dec << std::noshowbase
      << std::setfill(' ') << std::right;
    // A width is a minimum, so toolong is written whole in a field of 2.
    o << '[' << std::setw(7) << "abc" << ']' << '[' << std::left << std::setw(7) << std::string("de") << ']'
      << std::right << '[' << std::setw(3) << 'x' << ']' << '[' << std::setw(2) << "toolong" << ']' << '[' << 5
      << ']';
    show("width", o);
  }
  {
    std::ostringstream o;
    // The plus sign is for signed and floating values, zero included; the unsigned 0u stays bare.
    o << std::showpos << 5 << ' ' << 0 << ' ' << -5 << ' ' << 2.5 << ' ' << 0u << std::noshowpos;
    show("showpos", o);
  }
  {
    std::ostringstream o;
    // At the default six digits, 123456.5 is an exact tie and goes to the even 123456, while
    // 999999.5 carries into a new digit and prints as 1e+06.
    const double values[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3, 2.0 / 3, 3.14159265358979, 100.0, 1e6, 1234567.0,
                             123456.5, 1e-5, 0.0001, 1e21, 1e300, 5e-324, 2.2250738585072014e-308,
                             1.7976931348623157e308, 0.5, 9.9999995, 999999.5, -0.0};
    for (double v : values) o << v << ' ';
    show("double", o);
    // This replaces the text but keeps flags and precision, which is why later steps set or clear
    // them explicitly.
    o.str("");
    for (double v : values) o << std::setprecision(17) << v << ' ';
    show("precision 17", o);
    o.str("");
    o << std::fixed;
    // The bound leaves out 1e300 and the largest double, which fixed notation would write with
    // hundreds of digits.
    for (double v : values)
      if (v < 1e30) o << std::setprecision(3) << v << ' ';
    // With no decimals, exact ties go to the even digit: 0.5 gives 0, and both 1.5 and 2.5 give 2.
    o << std::setprecision(0) << 0.5 << ' ' << 1.5 << ' ' << 2.5 << ' ' << 1e22 << ' ' << std::setprecision(20)
      << 0.1;
    show("fixed", o);
    o.str("");
    o << std::scientific;
    for (double v : values) o << std::setprecision(4) << v << ' ';
    o << std::uppercase << 12345.678 << std::nouppercase;
    show("scientific", o);
    o.str("");
    // Clearing the whole field drops scientific and returns to the default notation. The precision
    // is still 4 from the loop above, so 1.0 with showpoint prints as 1.000.
    o.unsetf(std::ios_base::floatfield);
    o << std::showpoint << 1.0 << ' ' << 100.0 << ' ' << 0.5 << ' ' << std::setprecision(2) << 1.0 << ' ' << 1e10
      << std::noshowpoint << ' ' << 1e10 << ' ' << std::setprecision(6);
    // In default notation a precision of 0 counts as 1 significant digit, so 17.0 becomes 2e+01.
    o << std::setprecision(0) << 1.25 << ' ' << 17.0 << std::setprecision(6);
    show("showpoint", o);
  }
  {
    std::ostringstream o;
    // The last field pads -2.50 to ten characters with zeros after the sign: -000002.50.
    o << 1.5f << ' ' << 0.1f << ' ' << 3.4028235e38f << ' ' << 1e-45f << ' ' << 2.0L / 3 << ' '
      << std::numeric_limits<double>::infinity() << ' ' << -std::numeric_limits<double>::infinity() << ' '
      << std::numeric_limits<double>::quiet_NaN() << ' ' << std::uppercase
      << std::numeric_limits<float>::infinity() << std::nouppercase << ' ' << std::setw(8) << std::left
      << std::numeric_limits<double>::infinity() << '|' << std::right << std::setw(12) << std::fixed
      << std::setprecision(2) << -3.14159 << '|' << std::internal << std::setfill('0') << std::setw(10) << -2.5
      << '|';
    show("float", o);
  }
  {
    std::ostringstream o;
    o << (void *)0 << ' ' << (const void *)0x1234 << ' ' << std::setw(10) << (void *)0xbeef << ' '
      << std::left << std::setw(10) << (void *)0xbeef << '|';
    show("pointer", o);
  }
  {
    // The ate mode puts the write position after the initial text, giving start+1.
    std::ostringstream o("start", std::ios_base::ate);
    o << '+' << 1;
    show("ate", o);
    // Without ate, writing begins at position 0 and overwrites in place, so the text becomes
    // XYerwrite.
    std::ostringstream p("overwrite");
    p << "XY";
    show("no ate", p);
    // One character at position 2 and three after it leave the position at 6 and the text as
    // XY!abcite.
    p.put('!').write("abcdef", 3);
    printf("tellp %d\n", (int)p.tellp());
    p.seekp(0);
    p << "__";
    show("seekp", p);
    // Writing resumes at position 2: a newline, a NUL at 3, then end up to position 6. The old
    // last two characters remain, so the length is still 9.
    p << std::endl << std::ends << "end" << std::flush;
    std::string s = p.str();
    printf("length %u, nul at %u\n", (unsigned)s.size(), (unsigned)s.find('\0'));
  }
  {
    std::ostringstream o;
    o.width(5);
    // An empty string is still padded, here to five spaces, and uses up the width, so it has to be
    // set again for the 7.
    o << "";
    o.width(4);
    o.fill('.');
    o << 7 << ' ' << o.width() << ' ' << o.precision() << ' ' << (o.flags() & std::ios_base::dec ? "dec" : "?");
    show("members", o);
  }
  {
    // A stream built up in a loop and read as it grows past its first buffer.
    std::ostringstream o;
    for (int i = 0; i < 200; ++i) o << i * i << (i % 20 == 19 ? '\n' : ',');
    std::string s = o.str();
    // The last ten squares have five digits and a separator each, so 60 characters are exactly the
    // final ten entries, 36100 to 39601, with the closing newline included.
    printf("grown %u %s", (unsigned)s.size(), s.substr(s.size() - 60).c_str());
  }
  printf("to_string %s %s %s %s %s\n", std::to_string(-12).c_str(), std::to_string(4294967295u).c_str(),
         std::to_string(-9000000000LL).c_str(), std::to_string(3.25).c_str(), std::to_string(1e20).c_str());
  return 0;
}
