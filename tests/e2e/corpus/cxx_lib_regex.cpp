// EXCEPTIONS
// CXX_LIBRARY
// std::regex through the C++ library headers: whole matches, a search with
// groups repeated over a text, replacement with group references, the
// grammar flags, and invalid patterns caught as std::regex_error with
// their codes.
#include <regex>
#include <string>
#include <stdio.h>

// Runs std::regex over fixed patterns and texts and prints each outcome, so the output records
// matching, iteration, replacement, grammar flags and rejected patterns. One helper covers
// whole-text matches with their groups, another compiles a pattern that may be refused and prints
// the error code instead of letting the exception escape. The main routine calls them in turn and
// works through one sample string in between.
static void match(const char *pattern, const char *text) {
  std::regex re(pattern);
  std::cmatch m;
  bool ok = std::regex_match(text, m, re);
  printf("match %-22s %-14s %d", pattern, text, (int)ok);
  // Group 0 is the whole match, so printing starts at 1. An optional group that took no part shows
  // as a dash: "user" against ([a-z]+)(@([a-z]+))? gives [user] [-] [-].
  for (unsigned i = 1; ok && i < m.size(); ++i)
    printf(" [%s]", m[i].matched ? m[i].str().c_str() : "-");
  printf("\n");
}

static void bad(const char *pattern, std::regex_constants::syntax_option_type flags) {
  try {
    std::regex re(pattern, flags);
    printf("bad %-10s accepted (%u groups)\n", pattern, (unsigned)re.mark_count());
  } catch (const std::regex_error &e) {
    printf("bad %-10s code %d\n", pattern, (int)e.code());
  }
}

int main() {
  match("a+b*", "aaab");
  match("a+b*", "aaabc");
  match("(\\d+)-(\\d+)", "12-345");
  match("([a-z]+)(@([a-z]+))?", "user");
  match("([a-z]+)(@([a-z]+))?", "user@host");
  match("[[:alpha:]]{2,3}x", "abcx");
  match("(ab|cd)*e", "abcdabe");

  std::string text = "width=12, height=7; depth=300";
  std::regex pair("([a-z]+)=(\\d+)");
  int total = 0;
  // A default-constructed iterator serves as the end marker.
  for (std::sregex_iterator it(text.begin(), text.end(), pair), end; it != end; ++it) {
    const std::smatch &m = *it;
    printf("found %s at %d len %d: %s = %s\n", m[0].str().c_str(), (int)m.position(0), (int)m.length(0),
           m[1].str().c_str(), m[2].str().c_str());
    // Group 2 holds digits only, so stoi always has a number to parse: 12 + 7 + 300 = 319.
    total += std::stoi(m[2].str());
  }
  printf("total %d\n", total);

  // The results hold iterators into text, not into the temporary regex, so they stay usable below.
  // "width" cannot match because its h is followed directly by =, so the first hit is height=7.
  std::smatch first;
  if (std::regex_search(text, first, std::regex("(h\\w+)=(\\d)")))
    printf("search [%s] [%s] prefix [%s] suffix [%s]\n", first[1].str().c_str(), first[2].str().c_str(),
           first.prefix().str().c_str(), first.suffix().str().c_str());
  printf("search none %d\n", (int)std::regex_search("abc", std::regex("x")));

  printf("%s\n", std::regex_replace(text, pair, "$2:$1").c_str());
  printf("%s\n", std::regex_replace(text, pair, "<$&>", std::regex_constants::format_first_only).c_str());
  printf("%s\n", std::regex_replace(std::string("a.b.c"), std::regex("\\."), "/").c_str());

  std::regex icase("hello", std::regex_constants::icase);
  printf("icase %d %d\n", (int)std::regex_match("HeLLo", icase), (int)std::regex_match("help", icase));
  std::regex ext("(a|b)+c", std::regex_constants::extended);
  printf("extended %d %u\n", (int)std::regex_match("ababc", ext), (unsigned)ext.mark_count());

  bad("(abc", std::regex_constants::ECMAScript);
  bad("abc)", std::regex_constants::ECMAScript);
  bad("[abc", std::regex_constants::ECMAScript);
  bad("a{2,1}", std::regex_constants::ECMAScript);
  bad("*a", std::regex_constants::ECMAScript);
  bad("a\\", std::regex_constants::ECMAScript);
  bad("[z-a]", std::regex_constants::ECMAScript);
  bad("a{1", std::regex_constants::ECMAScript);
  bad("(a)\\2", std::regex_constants::ECMAScript);
  bad("[[:nope:]]", std::regex_constants::ECMAScript);
  try {
    std::regex re("(");
  } catch (const std::regex_error &e) {
    printf("what: %s, is runtime_error %d\n", e.what(), (int)(dynamic_cast<const std::runtime_error *>(&e) != 0));
  }
  return 0;
}
