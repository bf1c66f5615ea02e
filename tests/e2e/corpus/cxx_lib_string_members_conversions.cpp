// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A path and query-string tool over std::string's members: find/rfind
// (with positions, npos), find_first_of/find_last_not_of, substr,
// replace of a range and of all occurrences, insert, erase, compare of
// substrings, append/assign forms, resize and the small-to-heap growth;
// std::to_string of integers and doubles; stoi/stol/stoul/stoll/stod/stof
// with the position out and bases 0, 2 and 16, and the exceptions of a
// value that is not a number and one out of range.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

// Takes a URL apart with searches and substrings, then edits, compares, grows and converts
// strings, printing the results along the way. The splitting helper keeps empty fields, so n
// separators give n + 1 pieces, and it supplies the query's key and value pairs, whose values go
// through the replacement helper. Failed searches return npos, and the code relies on npos + 1
// wrapping to 0. The closing steps provoke conversion and range exceptions, each caught where it
// occurs.
static std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string::size_type start = 0, pos;
  while ((pos = s.find(sep, start)) != std::string::npos) {
    out.push_back(s.substr(start, pos - start));
    start = pos + 1;
  }
  // The text after the last separator, which is empty when s ends with one or is itself empty.
  out.push_back(s.substr(start));
  return out;
}

static std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  // Advancing by to.size() steps over the inserted text, so a replacement containing the pattern,
  // such as "-" to "<->", is not matched again. The pattern must not be empty: it would match at
  // every position and the loop would not end.
  for (std::string::size_type p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
  return s;
}

static std::string trim(const std::string& s) {
  std::string::size_type b = s.find_first_not_of(" \t");
  // A blank-only string has no first character to keep; returning here avoids calling substr with
  // npos, which would throw.
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

int main() {
  std::string url = "https://example.org/a/b/../c/index.html?q=red+fox&n=10&page=3#top";
  std::string::size_type scheme = url.find("://");
  std::string::size_type query = url.find('?'), frag = url.rfind('#');
  // Skips the three characters of "://". With scheme at 5 and query at 39 the length is 39 - 5 - 3
  // = 31, ending just before '?'.
  std::string path = url.substr(scheme + 3, query - scheme - 3);
  std::string host = path.substr(0, path.find('/'));
  std::printf("scheme %s host %s path %s frag %s\n", url.substr(0, scheme).c_str(), host.c_str(),
              path.substr(host.size()).c_str(), url.substr(frag + 1).c_str());
  // Were there no slash, npos + 1 would be 0 and the whole path would be the file name.
  std::string file = path.substr(path.rfind('/') + 1);
  std::printf("file %s ext %s stem %s\n", file.c_str(), file.substr(file.rfind('.') + 1).c_str(),
              file.substr(0, file.find('.')).c_str());
  for (const std::string& kv : split(url.substr(query + 1, frag - query - 1), '&')) {
    std::string::size_type eq = kv.find('=');
    std::printf("  [%s] = [%s]\n", kv.substr(0, eq).c_str(), replace_all(kv.substr(eq + 1), "+", " ").c_str());
  }
  // The second argument is the highest index at which a match may start, so this finds the slash
  // at 19.
  std::printf("rfind from 20: %d, find missing: %d, npos+1 == 0: %d\n", int(url.rfind('/', 20)),
              url.find("zzz") == std::string::npos, std::string::npos + 1 == 0);
  std::printf("first of '?#&' %d last of '/' %d first not of 'htps:' %d\n", int(url.find_first_of("?#&")),
              int(url.find_last_of('/')), int(url.find_first_not_of("htps:")));

  std::string s = "the quick brown fox";
  s.replace(4, 5, "slow");
  s.insert(0, "see ");
  s.insert(s.size(), 3, '!');
  // Six characters: "brown" and the blank after it, so no double space remains.
  s.erase(s.find("brown"), 6);
  // Appends only the first four characters of " jumps", giving " jum", then two question marks.
  s.append(" jumps", 0, 4).append(2, '?');
  std::printf("%s (%u)\n", s.c_str(), unsigned(s.size()));
  std::string r = replace_all("a-b-c--d", "-", "<->");
  std::printf("%s\n", r.c_str());
  std::printf("trim [%s] [%s] [%s]\n", trim("  padded \t").c_str(), trim("   ").c_str(), trim("x").c_str());
  std::string w1 = "applesauce", w2 = "apple";
  // The substring forms return 0 on a match, so the second and third values print 0 while the
  // others print 1.
  std::printf("compare %d %d %d %d %d\n", w1.compare(w2) > 0, w1.compare(0, 5, w2), w1.compare(5, 5, "sauce"),
              w2.compare("apricot") < 0, w1.compare(5, 3, w2, 0, 3) > 0);
  std::printf("ops %d %d %d %d\n", w1 < w2, w2 + "sauce" == w1, "apple" == w2, w1 != w2);
  std::string grow;
  std::string::size_type cap0 = grow.capacity();
  for (int i = 0; i < 40; ++i) grow += char('a' + i % 26);
  std::printf("grow %s cap grew %d\n", grow.c_str(), grow.capacity() > cap0);
  grow.resize(5);
  grow.resize(8, '#');
  // Assigns from a part of itself: "abcde###" from index 2, four characters, becomes "cde#".
  grow.assign(grow, 2, 4);
  std::printf("resized [%s] back %c front %c\n", grow.c_str(), grow.back(), grow.front());
  std::string sw1 = "short", sw2(50, 'L');
  sw1.swap(sw2);
  std::printf("swap %u %s\n", unsigned(sw1.size()), sw2.c_str());

  std::printf("%s %s %s %s %s\n", std::to_string(-42).c_str(), std::to_string(4294967295u).c_str(),
              std::to_string(-9223372036854775807LL - 1).c_str(), std::to_string(3.5).c_str(),
              std::to_string(1e-7).c_str());
  std::size_t pos = 0;
  // pos counts the skipped blanks as well: two blanks plus "-123" give 6.
  int i1 = std::stoi("  -123abc", &pos);
  std::printf("stoi %d pos %u\n", i1, unsigned(pos));
  std::printf("hex %d bin %d auto %d %d %d\n", std::stoi("ff", nullptr, 16), std::stoi("101101", nullptr, 2),
              std::stoi("0x1A", nullptr, 0), std::stoi("017", nullptr, 0), std::stoi("17", nullptr, 0));
  std::printf("stol %ld stoul %lu stoll %lld stoull %llu\n", std::stol("-2147483648"), std::stoul("4294967295"),
              std::stoll("-9000000000000"), std::stoull("18446744073709551615"));
  double d = std::stod("6.25e-2xyz", &pos);
  std::printf("stod %.5f pos %u stof %.3f stold %.2f\n", d, unsigned(pos), std::stof(" 2.5"), double(std::stold("1e3")));
  // No digits ("abc", "", "-") raises invalid_argument; digits whose value does not fit in int
  // raise out_of_range.
  const char* bad[] = {"abc", "99999999999", "", "-", "12", "4294967296"};
  for (const char* b : bad) {
    try {
      int v = std::stoi(b);
      std::printf("'%s' -> %d\n", b, v);
    } catch (const std::invalid_argument&) {
      std::printf("'%s' invalid\n", b);
    } catch (const std::out_of_range&) {
      std::printf("'%s' out of range\n", b);
    }
  }
  try {
    // The outcome depends on the width of unsigned long: 2^32 fits in 64 bits but throws with 32.
    std::stoul("4294967296");
    std::printf("stoul fits\n");
  } catch (const std::out_of_range&) {
    std::printf("stoul out of range\n");
  }
  try {
    // Throws because 5 exceeds the length; a start equal to the length, 3, would give an empty
    // string.
    std::string("abc").substr(5);
  } catch (const std::out_of_range&) {
    std::printf("substr out of range\n");
  }
  try {
    // Unlike substr, at() rejects an index equal to the length.
    std::printf("at %c\n", std::string("abc").at(3));
  } catch (const std::out_of_range&) {
    std::printf("at out of range\n");
  }
  return 0;
}
