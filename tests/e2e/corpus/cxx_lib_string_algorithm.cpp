// std::string with <algorithm> and std::vector<std::string> from the cross
// g++'s C++ library headers: sort, reverse, find, count_if, transform and
// unique over a string's characters; a vector of strings filled by
// push_back, sorted, searched with lower_bound, joined, erased from and
// copied.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <algorithm>
#include <string>
#include <vector>
static bool is_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
static char upper(char c) { return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c; }
int main() {
  std::string s("the quick brown fox jumps over the lazy dog");
  std::string sorted = s;
  std::sort(sorted.begin(), sorted.end());
  std::string::iterator e = std::unique(sorted.begin(), sorted.end());
  sorted.erase(e, sorted.end());
  std::string rev(s);
  std::reverse(rev.begin(), rev.end());
  std::string up(s.size(), ' ');
  std::transform(s.begin(), s.end(), up.begin(), upper);
  printf("[%s] %s\n%s %d\n", sorted.c_str(), rev.c_str(), up.c_str(), (int)std::count_if(s.begin(), s.end(), is_vowel));
  printf("%d %d\n", (int)(std::find(s.begin(), s.end(), 'q') - s.begin()), (int)std::count(s.begin(), s.end(), 'o'));
  std::vector<std::string> words;
  std::string::size_type start = 0;
  while (start < s.size()) {
    std::string::size_type space = s.find(' ', start);
    if (space == std::string::npos) space = s.size();
    words.push_back(s.substr(start, space - start));
    start = space + 1;
  }
  std::sort(words.begin(), words.end());
  std::string joined;
  for (std::vector<std::string>::const_iterator it = words.begin(); it != words.end(); ++it) {
    if (!joined.empty()) joined += ',';
    joined += *it;
  }
  std::vector<std::string>::iterator lb = std::lower_bound(words.begin(), words.end(), std::string("lazy"));
  printf("%u %s %d %s\n", (unsigned)words.size(), joined.c_str(), (int)(lb - words.begin()), lb->c_str());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  std::vector<std::string> copy(words);
  copy.insert(copy.begin(), std::string(3, 'z'));
  std::string longest = *std::max_element(copy.begin(), copy.end());
  printf("%u %u %s %s %s\n", (unsigned)words.size(), (unsigned)copy.size(), copy.front().c_str(), copy.back().c_str(),
         longest.c_str());
  return 0;
}
