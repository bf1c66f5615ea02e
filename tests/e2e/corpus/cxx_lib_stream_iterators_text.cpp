// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A word index built with stream iterators and inserters: numbers and
// words read by std::istream_iterator from a std::istringstream, results
// written by std::ostream_iterator with a delimiter, std::copy_if into
// std::back_inserter and std::inserter (a std::set), std::front_inserter
// into a std::deque, std::move_iterator draining strings, two-range
// std::transform, reverse_copy, unordered_multimap/unordered_multiset with
// counts (printed sorted), a std::set with a case-folding comparator,
// map::emplace_hint and list::sort with a lambda.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <iostream>
#include <iterator>
#include <list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Runs one pass of word and number processing in which stream iterators and inserters connect
// streams, containers and algorithms. Integers are parsed, filtered and combined by position; then
// a text is cut into tokens that feed a counting bag, a case-folded set, a length index and a
// frequency ranking. The comparator here treats two words as the same when neither sorts before
// the other with case ignored, and it orders both that set and the list sorted near the end.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      // The cast matters because tolower is undefined for negative values other than EOF, which a
      // plain char can hold.
      return std::tolower((unsigned char)x) < std::tolower((unsigned char)y);
    });
  }
};

int main() {
  std::istringstream nums("4 8 15 16 23 42 -7 0 19");
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::vector<int> v((std::istream_iterator<int>(nums)), std::istream_iterator<int>());
  std::ostringstream out;
  std::copy(v.begin(), v.end(), std::ostream_iterator<int>(out, ","));
  std::cout << "read " << v.size() << ": " << out.str() << '\n';
  std::vector<int> odd;
  // Testing against 0 rather than 1 keeps negative odd numbers: -7 % 2 is -1.
  std::copy_if(v.begin(), v.end(), std::back_inserter(odd), [](int x) { return x % 2 != 0; });
  std::set<int> evens;
  std::copy_if(v.begin(), v.end(), std::inserter(evens, evens.end()), [](int x) { return x % 2 == 0; });
  std::deque<int> rev;
  // Each push goes to the front, so 4 8 15 16 ends up as 16 15 8 4.
  std::copy(v.begin(), v.begin() + 4, std::front_inserter(rev));
  std::cout << "odd ";
  std::copy(odd.begin(), odd.end(), std::ostream_iterator<int>(std::cout, " "));
  std::cout << "| evens ";
  std::copy(evens.begin(), evens.end(), std::ostream_iterator<int>(std::cout, " "));
  std::cout << "| front-inserted ";
  std::copy(rev.begin(), rev.end(), std::ostream_iterator<int>(std::cout, " "));
  std::cout << '\n';
  std::vector<int> sums(v.size());
  // Pairs the sequence with its own reverse: the first result is 4 * 10 + 19 = 59, the third 15 *
  // 10 - 7 = 143. The output must already have v.size() elements, since transform assigns and does
  // not grow it.
  std::transform(v.begin(), v.end(), v.rbegin(), sums.begin(), [](int a, int b) { return a * 10 + b; });
  std::reverse_copy(sums.begin(), sums.begin() + 4, std::ostream_iterator<int>(std::cout, ";"));
  std::cout << '\n';

  const char* text =
      "The cat and the hat sat on the mat. A cat is not a hat, and the mat is not a cat; "
      "THE END of the Cat story";
  std::istringstream words(text);
  std::vector<std::string> tokens;
  std::transform(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>(),
                 std::back_inserter(tokens), [](std::string w) {
                   // remove_if only shifts the kept characters forward and returns the new end;
                   // erase then cuts the leftover tail, so "mat." becomes "mat".
                   w.erase(std::remove_if(w.begin(), w.end(), [](char c) { return std::ispunct((unsigned char)c); }),
                           w.end());
                   return w;
                 });
  // The bag compares exactly, so "The", "THE" and "Cat" are not counted under "the" or "cat",
  // while the folded set merges them: 28 tokens shrink to 13 entries.
  std::unordered_multiset<std::string> bag(tokens.begin(), tokens.end());
  std::set<std::string, NoCase> folded(tokens.begin(), tokens.end());
  std::cout << tokens.size() << " tokens, bag has 'the' " << bag.count("the") << " 'cat' " << bag.count("cat")
            << ", folded " << folded.size() << ":";
  for (const auto& w : folded) std::cout << ' ' << w;
  std::cout << '\n';
  std::unordered_multimap<std::size_t, std::string> byLength;
  for (const auto& w : folded) byLength.insert(std::make_pair(w.size(), w));
  for (std::size_t len = 1; len <= 5; ++len) {
    auto r = byLength.equal_range(len);
    std::vector<std::string> group;
    for (auto it = r.first; it != r.second; ++it) group.push_back(it->second);
    // Equal keys come out of the multimap in no specified order, so the group is sorted to make
    // the output stable. Plain string order puts capitals first, unlike the folded set.
    std::sort(group.begin(), group.end());
    std::cout << "len " << len << " (" << byLength.count(len) << "):";
    for (const auto& w : group) std::cout << ' ' << w;
    std::cout << '\n';
  }
  std::unordered_map<std::string, int> freq;
  for (const auto& w : tokens) {
    std::string lower(w);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(std::tolower((unsigned char)c)); });
    ++freq[lower];
  }
  std::vector<std::pair<std::string, int>> ranked(freq.begin(), freq.end());
  std::sort(ranked.begin(), ranked.end(), [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
    // Higher counts first, ties alphabetical. Without the tie-break, words with equal counts would
    // keep an order that depends on hashing.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  // Needs at least five distinct words; this text gives 13.
  for (std::size_t i = 0; i < 5; ++i) std::cout << ranked[i].first << '=' << ranked[i].second << ' ';
  std::cout << '\n';

  std::map<int, std::string> index;
  auto hint = index.end();
  // Keys arrive in descending order 10, 7, 4, 1, so each belongs just before the previous one,
  // which is where the returned iterator points. A poor hint would cost time, not correctness.
  for (int i = 10; i > 0; i -= 3) hint = index.emplace_hint(hint, i, std::string(std::size_t(i % 4 + 1), char('a' + i)));
  for (const auto& p : index) std::cout << p.first << ':' << p.second << ' ';
  std::cout << '\n';
  std::list<std::string> names = {"delta", "Alpha", "charlie", "Bravo", "echo"};
  names.sort([](const std::string& a, const std::string& b) { return NoCase()(a, b); });
  // Moves the string contents, not the list nodes: the list keeps five elements, whose values the
  // standard leaves unspecified. The count below therefore depends on how the library's string
  // treats a moved-from source.
  std::vector<std::string> moved(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
  std::cout << "moved:";
  for (const auto& s : moved) std::cout << ' ' << s;
  std::cout << " | left empty strings " << std::count(names.begin(), names.end(), std::string()) << '\n';

  return 0;
}
