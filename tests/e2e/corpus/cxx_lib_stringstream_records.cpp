// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// Parsing a small mixed-format log with std::istringstream and
// std::stringstream: words, signed and unsigned integers, doubles with
// exponents, hex and octal fields read with std::hex/std::oct, a failed
// extraction and clear(), getline with a delimiter, std::ws, peek, get,
// ignore, putback and unget, reading to the end (eof with and without
// fail), a value out of range, and tellg/seekg; the results are written
// back through a std::stringstream that is both read and written.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <map>
#include <limits>

struct Record { std::string host; int code; double ms; unsigned flags; std::string note; };

int main() {
  const char* log =
      "alpha 200 12.5 0x1f ok\n"
      "beta -1 3e2 0x0 timeout waiting\n"
      "gamma 404 .25 0xABC not found\n"
      "delta x 1.0 0x1 bad code\n"
      "epsilon 500 -7.75e-1 0xffffffff server error\n";
  std::istringstream in(log);
  std::vector<Record> recs;
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    std::istringstream ls(line);
    Record r;
    ls >> r.host >> r.code;
    if (!ls) {
      std::cout << "line " << lineno << ": bad code field, eof=" << ls.eof() << '\n';
      ls.clear();
      std::string skip;
      ls >> skip;
      std::cout << "  skipped '" << skip << "'\n";
      r.code = -999;
    }
    ls >> r.ms >> std::hex >> r.flags >> std::dec >> std::ws;
    std::getline(ls, r.note);
    recs.push_back(r);
  }
  for (const Record& r : recs)
    std::cout << r.host << " code=" << r.code << " ms=" << r.ms << " flags=" << r.flags << " note=[" << r.note << "]\n";

  // Key=value pairs separated by ';', some with spaces.
  std::istringstream kv("width=80; height = 24;name=term ;depth=8;;empty=");
  std::map<std::string, std::string> conf;
  std::string item;
  while (std::getline(kv, item, ';')) {
    std::istringstream is(item);
    std::string key, value;
    if (!std::getline(is >> std::ws, key, '=')) continue;
    while (!key.empty() && key.back() == ' ') key.pop_back();
    is >> std::ws;
    std::getline(is, value);
    while (!value.empty() && value.back() == ' ') value.pop_back();
    conf[key] = value;
  }
  for (const auto& p : conf) std::cout << '{' << p.first << "}={" << p.second << "}\n";
  int width = 0;
  std::istringstream(conf["width"]) >> width;
  std::cout << "area " << width * std::stoi(conf["height"]) << '\n';

  // Character-level reading.
  std::istringstream cs("  42abc 017 -0 +5 9999999999 3.14.15");
  int a;
  cs >> a;
  std::cout << "a=" << a << " peek=" << char(cs.peek()) << '\n';
  char c1 = char(cs.get()), c2;
  cs.get(c2);
  cs.putback(c2);
  cs.unget();
  std::string rest;
  cs >> rest;
  std::cout << "c1=" << c1 << " c2=" << c2 << " rest=" << rest << '\n';
  int o;
  cs >> std::oct >> o >> std::dec;
  int z, p;
  cs >> z >> p;
  std::cout << "oct " << o << " z " << z << " p " << p << '\n';
  int big = 77;
  cs >> big;
  std::cout << "overflow fail=" << cs.fail() << " value=" << (big == std::numeric_limits<int>::max()) << '\n';
  cs.clear();
  double d1, d2;
  cs >> d1 >> d2;
  std::cout << "d1=" << d1 << " d2=" << d2 << " eof=" << cs.eof() << " fail=" << cs.fail() << '\n';
  cs >> d1;
  std::cout << "after end eof=" << cs.eof() << " fail=" << cs.fail() << '\n';

  std::istringstream ig("header line to skip\n10 20 30\n");
  ig.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
  std::streampos mark = ig.tellg();
  int sum = 0, v;
  while (ig >> v) sum += v;
  ig.clear();
  ig.seekg(mark);
  ig >> v;
  std::cout << "mark " << mark << " sum " << sum << " first " << v << '\n';

  std::stringstream ss;
  for (const Record& r : recs) ss << r.code << ' ';
  int total = 0, n = 0, x;
  while (ss >> x) { total += x; ++n; }
  ss.clear();
  ss.str("");
  ss << "n=" << n << " total=" << total;
  std::cout << ss.str() << " gcount-free " << ss.str().size() << '\n';
  char buf[8];
  std::istringstream rd("abcdefghij");
  rd.read(buf, 5);
  std::cout << "read " << rd.gcount() << ' ' << std::string(buf, 5) << '\n';
  rd.getline(buf, sizeof buf);
  std::cout << "getline " << buf << " fail=" << rd.fail() << '\n';
  return 0;
}
