// CXX_LIBRARY
// EXCEPTIONS
// A word-frequency counter: words read from a text with std::istringstream,
// folded to lower case and stripped of punctuation, counted in a
// std::map<std::string, int>, then sorted by count (a lambda breaking ties
// by the word) and printed as a table with std::setw and std::left/right;
// a histogram of word lengths and the longest lines.
#include <algorithm>
#include <cctype>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

static const char* const text =
    "It was the best of times, it was the worst of times,\n"
    "it was the age of wisdom, it was the age of foolishness,\n"
    "it was the epoch of belief, it was the epoch of incredulity,\n"
    "it was the season of Light, it was the season of Darkness,\n"
    "it was the spring of hope, it was the winter of despair,\n"
    "we had everything before us, we had nothing before us,\n"
    "we were all going direct to Heaven, we were all going direct\n"
    "the other way -- in short, the period was so far like the present\n"
    "period, that some of its noisiest authorities insisted on its\n"
    "being received, for good or for evil, in the superlative degree\n"
    "of comparison only.\n";

static std::string normalize(const std::string& raw) {
  std::string out;
  for (std::string::size_type i = 0; i < raw.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(raw[i]);
    if (std::isalpha(c) || c == '\'')
      out += static_cast<char>(std::tolower(c));
  }
  return out;
}

struct Stats {
  std::map<std::string, int> counts;
  std::map<std::size_t, int> lengths;
  int words;
  int lines;
  Stats() : words(0), lines(0) {}
};

static Stats count_words(const std::string& s) {
  Stats st;
  std::istringstream in(s);
  std::string line;
  while (std::getline(in, line)) {
    ++st.lines;
    std::istringstream ls(line);
    std::string w;
    while (ls >> w) {
      std::string n = normalize(w);
      if (n.empty()) continue;
      ++st.counts[n];
      ++st.lengths[n.size()];
      ++st.words;
    }
  }
  return st;
}

int main() {
  Stats st = count_words(text);
  std::cout << "lines " << st.lines << ", words " << st.words
            << ", distinct " << st.counts.size() << '\n';

  typedef std::pair<std::string, int> Entry;
  std::vector<Entry> entries(st.counts.begin(), st.counts.end());
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.second != b.second) return a.second > b.second;
    return a.first < b.first;
  });

  std::cout << std::setfill('-') << std::setw(24) << "" << std::setfill(' ') << '\n';
  std::cout << std::left << std::setw(4) << "#" << std::setw(14) << "word"
            << std::right << std::setw(6) << "count" << '\n';
  int rank = 0;
  for (std::vector<Entry>::const_iterator it = entries.begin();
       it != entries.end() && rank < 12; ++it) {
    ++rank;
    std::cout << std::left << std::setw(4) << rank << std::setw(14) << it->first
              << std::right << std::setw(6) << it->second << '\n';
  }

  // Words that occur once, in alphabetical order, joined by commas.
  std::ostringstream once;
  int n_once = 0;
  for (std::map<std::string, int>::const_iterator it = st.counts.begin();
       it != st.counts.end(); ++it)
    if (it->second == 1) {
      if (n_once++) once << ", ";
      once << it->first;
    }
  std::cout << n_once << " once: " << once.str().substr(0, 60) << "...\n";

  // Histogram of lengths, bars scaled to at most 30 characters.
  int most = 0;
  for (std::map<std::size_t, int>::const_iterator it = st.lengths.begin();
       it != st.lengths.end(); ++it)
    most = std::max(most, it->second);
  for (std::map<std::size_t, int>::const_iterator it = st.lengths.begin();
       it != st.lengths.end(); ++it) {
    int bar = (it->second * 30 + most - 1) / most;
    std::cout << std::setw(2) << it->first << " |" << std::string(bar, '*')
              << ' ' << it->second << '\n';
  }

  // The share of the five most common words, in percent with one decimal.
  int top5 = 0;
  for (int i = 0; i < 5 && i < static_cast<int>(entries.size()); ++i)
    top5 += entries[i].second;
  std::cout << std::fixed << std::setprecision(1)
            << "top five: " << 100.0 * top5 / st.words << "%\n";

  // Words by first letter: lower_bound/upper_bound on the ordered map.
  for (char c = 'a'; c <= 'z'; c += 5) {
    std::string lo(1, c), hi(1, static_cast<char>(c + 1));
    std::map<std::string, int>::const_iterator b = st.counts.lower_bound(lo);
    std::map<std::string, int>::const_iterator e = st.counts.lower_bound(hi);
    std::cout << c << ": " << std::distance(b, e) << " words";
    if (b != e) std::cout << ", first " << b->first;
    std::cout << '\n';
  }

  // A counted word looked up with at(), a missing one throws out_of_range.
  try {
    std::cout << "was " << st.counts.at("was") << '\n';
    std::cout << "dickens " << st.counts.at("dickens") << '\n';
  } catch (const std::out_of_range&) {
    std::cout << "dickens not found\n";
  }
  return 0;
}
