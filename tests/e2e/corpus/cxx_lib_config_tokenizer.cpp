// CXX_LIBRARY
// EXCEPTIONS
// A tokenizer and parser of a small configuration language over std::string
// methods: find/find_first_of/find_first_not_of/rfind, substr, replace,
// compare, erase and insert; numbers through std::stoi (with its base and
// position) and std::stod, std::to_string; errors as std::invalid_argument
// and std::out_of_range (from stoi, from at(), from substr past the end)
// caught by their own class and by std::logic_error/std::exception.
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// Configuration text is cut into trimmed lines, and each key = value line has its references
// expanded before it is stored; bad lines become numbered error messages and parsing goes on. main
// then converts chosen values to integers, where failures arrive as exceptions, and exercises
// searches and range errors on strings. Values are kept as text until they are asked for as
// numbers. Keys must be defined above the lines that refer to them.
static std::string trim(const std::string& s) {
  const char* ws = " \t";
  std::string::size_type b = s.find_first_not_of(ws);
  if (b == std::string::npos) return "";
  std::string::size_type e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Empty pieces are kept, so n separators give n + 1 pieces. parse relies on this for its line
// numbers.
static std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string::size_type start = 0, pos;
  while ((pos = s.find(sep, start)) != std::string::npos) {
    out.push_back(trim(s.substr(start, pos - start)));
    start = pos + 1;
  }
  out.push_back(trim(s.substr(start)));
  return out;
}

// ${name} in a value is replaced by an earlier key's value.
static std::string expand(std::string v, const std::map<std::string, std::string>& env) {
  std::string::size_type p;
  int guard = 0;
  // The search restarts at the front, so references inside substituted text are expanded too. The
  // guard ends self-feeding expansions after ten replacements and leaves the rest as it is.
  while ((p = v.find("${")) != std::string::npos && guard++ < 10) {
    std::string::size_type q = v.find('}', p);
    if (q == std::string::npos) throw std::invalid_argument("unclosed ${ in '" + v + "'");
    // For "${port}" at 0, q is 6: the name is 4 characters long and the replacement below covers
    // all 7.
    std::string name = v.substr(p + 2, q - p - 2);
    std::map<std::string, std::string>::const_iterator it = env.find(name);
    v.replace(p, q - p + 1, it == env.end() ? "?" + name + "?" : it->second);
  }
  return v;
}

static int parse_int(const std::string& s) {
  std::size_t used = 0;
  int base = 10;
  std::string t = s;
  // compare clamps the length, so strings shorter than two characters are fine here. stoi accepts
  // the 0x prefix in base 16, but 0b has to be removed first.
  if (t.compare(0, 2, "0x") == 0) base = 16;
  else if (t.compare(0, 2, "0b") == 0) { base = 2; t.erase(0, 2); }
  int v = std::stoi(t, &used, base);
  // "30s" converts to 30 with used at 2 of 3, so it is rejected rather than cut short.
  if (used != t.size())
    throw std::invalid_argument("trailing '" + t.substr(used) + "' after " + std::to_string(v));
  return v;
}

struct Config {
  std::map<std::string, std::string> values;
  std::vector<std::string> errors;
};

static Config parse(const std::string& text) {
  Config c;
  std::vector<std::string> lines = split(text, '\n');
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string line = lines[n];
    std::string::size_type hash = line.find('#');
    // Trimmed again to drop the blanks that stood before the '#'.
    if (hash != std::string::npos) line = trim(line.substr(0, hash));
    if (line.empty()) continue;
    std::string::size_type eq = line.find('=');
    std::string where = "line " + std::to_string(n + 1) + ": ";
    // The line is already trimmed, so a missing key puts '=' at position 0.
    if (eq == std::string::npos || eq == 0) {
      c.errors.push_back(where + "expected key = value in '" + line + "'");
      continue;
    }
    std::string key = trim(line.substr(0, eq));
    if (key.find_first_of(" .-") != std::string::npos) {
      c.errors.push_back(where + "bad key '" + key + "'");
      continue;
    }
    try {
      // Expanded into a local first, so a throw leaves no entry for the key. A repeated key
      // overwrites the earlier value.
      std::string v = expand(trim(line.substr(eq + 1)), c.values);
      c.values[key] = v;
    } catch (const std::invalid_argument& e) {
      c.errors.push_back(where + e.what());
    }
  }
  return c;
}

int main() {
  const std::string text =
      "# a service\n"
      "name = korvo   \n"
      "host=example.org\n"
      "url = http://${host}:${port}/${name}\n"
      "port = 8080 # the usual\n"
      "url2 = http://${host}:${port}/\n"
      "retries = 0x1F\n"
      "mask = 0b1011\n"
      "ratio = 2.75\n"
      "timeout = 30s\n"
      "big = 99999999999\n"
      "neg = -42\n"
      "bad key = 1\n"
      "no equals here\n"
      "broken = ${host\n"
      "list = a, b ,c,, d\n";
  // url comes before port, so it holds "?port?", while url2 gets 8080.
  Config c = parse(text);
  for (std::map<std::string, std::string>::const_iterator it = c.values.begin();
       it != c.values.end(); ++it)
    std::printf("%-8s '%s'\n", it->first.c_str(), it->second.c_str());
  for (std::size_t i = 0; i < c.errors.size(); ++i) std::printf("error %s\n", c.errors[i].c_str());

  const char* ints[] = {"port", "retries", "mask", "timeout", "big", "neg", "name", "missing"};
  long sum = 0;
  for (std::size_t i = 0; i < sizeof ints / sizeof *ints; ++i) {
    try {
      // at() throws out_of_range for a missing key, the same type stoi throws for a number too big
      // for int. Either way the sum is not touched.
      int v = parse_int(c.values.at(ints[i]));
      sum += v;
      std::printf("%s -> %d\n", ints[i], v);
    } catch (const std::out_of_range& e) {
      std::printf("%s: out_of_range\n", ints[i]);
    } catch (const std::invalid_argument& e) {
      // A bare "stoi" message is left out; the text built by parse_int is printed.
      std::string w = e.what();
      std::printf("%s: invalid_argument%s%s\n", ints[i], w.compare("stoi") == 0 ? "" : " ",
                  w.compare("stoi") == 0 ? "" : w.c_str());
    }
  }
  // 8080 + 31 + 11 - 42 gives 8080.
  std::printf("sum %ld\n", sum);
  double r = std::stod(c.values["ratio"]);
  std::printf("ratio * 4 = %s\n", std::to_string(r * 4).c_str());

  // Five items result, one of them empty, and the joined text is "a|b|c|d".
  std::vector<std::string> items = split(c.values["list"], ',');
  std::string joined;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) continue;
    if (!joined.empty()) joined.insert(joined.size(), "|");
    joined += items[i];
  }
  std::printf("items %u joined '%s'\n", (unsigned)items.size(), joined.c_str());

  // String searches and comparisons.
  std::string url = c.values["url"];
  std::string::size_type scheme = url.find("://");
  // The last slash starts the path; scheme + 3 steps over "://".
  std::string::size_type slash = url.rfind('/');
  std::printf("scheme '%s' path '%s' host:port '%s'\n", url.substr(0, scheme).c_str(),
              url.substr(slash).c_str(), url.substr(scheme + 3, slash - scheme - 3).c_str());
  // Only the sign of a nonzero compare is specified, so the first two are reduced to a test.
  std::printf("compare: %d %d %d\n", url.compare(c.values["url2"]) > 0,
              std::string("abc").compare("abd") < 0, url.compare(0, 4, "http"));
  std::string s = "the cat sat on the mat";
  // Resuming at p + 2 skips the two characters just written.
  for (std::string::size_type p = s.find("at"); p != std::string::npos; p = s.find("at", p + 2))
    s.replace(p, 2, "og");
  std::printf("%s\n", s.c_str());

  // Exceptions of the string itself, caught through their bases.
  try {
    // A start beyond the size throws out_of_range, which derives from logic_error; a start equal
    // to the size would give an empty string.
    std::string t = s.substr(100);
    std::printf("no throw\n");
  } catch (const std::logic_error& e) {
    std::printf("substr past the end: logic_error\n");
  }
  try {
    // at() rejects the index size(), although operator[] allows it.
    char ch = s.at(s.size());
    std::printf("no throw %c\n", ch);
  } catch (const std::exception& e) {
    std::printf("at past the end: exception\n");
  }
  try {
    // Leading blanks are skipped and no digits remain.
    std::stoi("   ");
  } catch (const std::invalid_argument&) {
    std::printf("stoi of blanks: invalid_argument\n");
  }
  std::printf("to_string: %s %s %s\n", std::to_string(-7).c_str(),
              std::to_string(123456789012LL).c_str(), std::to_string(0u).c_str());
  return 0;
}
