// CXX_LIBRARY
// EXCEPTIONS
// std::regex over match_results: an iterator's matches with their groups,
// positions and prefixes, regex_replace with the format flags (first only,
// no copy, sed), searches over the suffix, token iterators over whole
// matches, the text between (-1) and a list of submatches, the grep,
// egrep, awk and basic grammars, back references, lazy repetition,
// lookahead, match_results::format, std::wregex, and patterns refused
// with their codes.
#include <stdio.h>
#include <regex>
#include <string>
#include <iterator>
// Checks std::regex through what its match results expose, printing every result in one straight
// run. A single sample text feeds the iterators, replacements and tokenizers; shorter literals
// then test the other grammars and pattern features. The match object m is shared by the key/value
// loop and the last search, and each search overwrites what it held.
int main() {
  std::string text = "2024-01-15 alice@example.com; 1999-12-31 bob@test.org, x=42 y=7";
  std::regex date(R"((\d{4})-(\d{2})-(\d{2}))");
  for (std::sregex_iterator it(text.begin(), text.end(), date), e; it != e; ++it) {
    const std::smatch &m = *it;
    printf("date %s y=%s m=%s d=%s pos=%d len=%d prefix=[%s]\n", m.str().c_str(), m[1].str().c_str(), m[2].str().c_str(),
           m[3].str().c_str(), (int)m.position(), (int)m.length(), m.prefix().str().c_str());
  }
  // Text outside the matches is copied through, so only the dates change: 2024-01-15 becomes
  // 15/01/2024.
  printf("%s\n", std::regex_replace(text, date, "$3/$2/$1").c_str());
  printf("%s\n", std::regex_replace(text, date, "[$&]", std::regex_constants::format_first_only).c_str());
  // With format_no_copy the text between matches is dropped, leaving <01><12>.
  printf("%s\n", std::regex_replace(text, date, "<$2>", std::regex_constants::format_no_copy).c_str());
  // In the basic grammar the escaped parentheses are the ones that group, and format_sed makes \1
  // and \2 the references, so alice@example turns into "example at alice".
  std::regex sed_re("\\([a-z]*\\)@\\([a-z]*\\)", std::regex::basic);
  printf("%s\n", std::regex_replace(text, sed_re, "\\2 at \\1", std::regex_constants::format_sed).c_str());
  std::regex ext("([a-z]+)=([0-9]+)", std::regex::extended);
  std::smatch m;
  std::string s = text;
  while (std::regex_search(s, m, ext)) {
    printf("kv %s -> %s (size %d)\n", m[1].str().c_str(), m[2].str().c_str(), (int)m.size());
    // The suffix is copied into a new string before s is replaced, because m refers to the
    // characters of s. After this assignment m is stale until the next search refills it.
    s = m.suffix().str();
  }
  std::regex icase("ALICE", std::regex::icase);
  printf("icase %d\n", (int)std::regex_search(text, icase));
  std::regex words("[^ ;,]+");
  std::sregex_token_iterator ti(text.begin(), text.end(), words), te;
  int n = 0;
  for (; ti != te; ++ti) printf("tok%d=%s ", n++, ti->str().c_str());
  printf("\n");
  std::regex sep("[;,] *");
  // Index -1 selects the pieces between separators, three here, the last being "x=42 y=7". The end
  // iterator te serves all the token loops.
  for (std::sregex_token_iterator t2(text.begin(), text.end(), sep, -1); t2 != te; ++t2) printf("[%s]", t2->str().c_str());
  printf("\n");
  int subs[] = {1, 2};
  // Each match yields its listed groups in turn: <x><42><y><7>.
  for (std::sregex_token_iterator t3(text.begin(), text.end(), ext, subs); t3 != te; ++t3) printf("<%s>", t3->str().c_str());
  printf("\n");
  // A newline in a grep pattern separates alternatives, so "bob" matches through b.b.
  std::regex grep_re("a.*e\nb.b", std::regex::grep);
  printf("grep %d %d\n", (int)std::regex_search(std::string("xxalice"), grep_re), (int)std::regex_search(std::string("bob"), grep_re));
  std::regex egrep_re("^(ab|cd)+$", std::regex::egrep);
  printf("egrep %d %d\n", (int)std::regex_match(std::string("abcdab"), egrep_re), (int)std::regex_match(std::string("abc"), egrep_re));
  std::regex awk_re("\\t[0-9]+", std::regex::awk);
  printf("awk %d\n", (int)std::regex_search(std::string("a\t12"), awk_re));
  std::regex back("(\\w)\\1");
  printf("back %d %d\n", (int)std::regex_search(std::string("hello"), back), (int)std::regex_search(std::string("helo"), back));
  // The lazy repeat stops at the first closing bracket, so the three tags give ###; a greedy one
  // would take the whole string as a single match.
  std::regex lazy("<.+?>");
  std::string html = "<a><bb><ccc>";
  printf("lazy %s\n", std::regex_replace(html, lazy, "#").c_str());
  std::regex la("foo(?=bar)");
  printf("lookahead %d %d\n", (int)std::regex_search(std::string("foobar"), la), (int)std::regex_search(std::string("foobaz"), la));
  std::cmatch cm;
  if (std::regex_match("key: value", cm, std::regex("(\\w+):\\s*(\\w+)")))
    printf("cmatch %s|%s ready=%d empty=%d\n", cm[1].str().c_str(), cm[2].str().c_str(), (int)cm.ready(), (int)cm.empty());
  std::string fmt = cm.format("$2=$1 ($0)");
  printf("format %s\n", fmt.c_str());
  std::wregex wr(L"[a-z]+");
  std::wsmatch wm;
  std::wstring ws = L"123abc456";
  if (std::regex_search(ws, wm, wr)) printf("wide %d %d\n", (int)wm.position(), (int)wm.length());
  const char *bad[] = {"(", "[a", "a{2,1}", "*a", "a)"};
  for (const char *b : bad) {
    try { std::regex r(b); printf("ok %s\n", b); }
    catch (const std::regex_error &e) { printf("error %s code %d\n", b, (int)e.code()); }
  }
  // Only one alternative can take part in a match. For "xcz" groups 1 and 2 stay unmatched with
  // empty text, while group 3 holds c.
  std::regex multi("(a)|(b)|(c)");
  std::string abc = "xcz";
  if (std::regex_search(abc, m, multi))
    for (size_t i = 0; i < m.size(); ++i) printf("sub%d matched=%d '%s'\n", (int)i, (int)m[i].matched, m[i].str().c_str());
  return 0;
}
