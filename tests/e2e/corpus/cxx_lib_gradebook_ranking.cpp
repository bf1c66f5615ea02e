// CXX_LIBRARY
// A gradebook: scores per student in a std::map<std::string,
// std::vector<int>>, grading policies chosen by name from a std::map of
// std::function (best-of, mean, drop-lowest), records ranked with std::sort
// over several keys through std::tie, std::set with a user comparator,
// std::partition into passing and failing, std::lower_bound over sorted
// cut-offs, std::accumulate, std::unique on sorted sections, and a
// struct holding a std::function member built by aggregate initialization.
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>
#include <vector>
#include <stdio.h>

// Groups a fixed list of scores by student, grades them under several interchangeable scoring
// functions, and prints rankings and per-section summaries. The score map feeds both the policy
// table and the flat records. Those records are sorted once by section and total, and the section
// summary at the end relies on that order. A student's vector exists only once a score has been
// pushed, so the scoring functions and averages never meet an empty one here.
struct Record {
  std::string name;
  std::string section;
  int total;
  int best;
  int count;
};

struct Policy {
  const char* label;
  std::function<int(const std::vector<int>&)> score;
};

// Swapping a and b in the first key makes best descend while name ascends, so ada precedes omar at
// 91. The set treats records equal in both keys as duplicates and keeps one.
struct ByBestThenName {
  bool operator()(const Record& a, const Record& b) const {
    return std::tie(b.best, a.name) < std::tie(a.best, b.name);
  }
};

static char letter(int score) {
  static const int cuts[] = { 50, 60, 70, 85 };
  static const char letters[] = "FDCBA";
  // upper_bound counts the cut-offs not above the score, so a score equal to a cut-off gets the
  // higher letter: 49 gives index 0 (F), 50 gives 1 (D), 72 gives 3 (B).
  return letters[std::upper_bound(std::begin(cuts), std::end(cuts), score) - std::begin(cuts)];
}

int main() {
  std::map<std::string, std::vector<int>> scores;
  std::map<std::string, std::string> section_of;
  struct Entry { const char* who; const char* section; int score; };
  const Entry entries[] = {
    { "maria", "b", 88 }, { "li", "a", 72 }, { "omar", "a", 91 }, { "li", "a", 64 },
    { "maria", "b", 79 }, { "sven", "c", 45 }, { "omar", "a", 85 }, { "ada", "b", 91 },
    { "sven", "c", 58 }, { "ada", "b", 70 }, { "li", "a", 80 }, { "kai", "c", 72 },
    { "kai", "c", 72 }, { "sven", "c", 49 },
  };
  for (const Entry& e : entries) {
    scores[e.who].push_back(e.score);
    section_of[e.who] = e.section;
  }
  std::map<std::string, std::function<int(const std::vector<int>&)>> policies;
  policies["best"] = [](const std::vector<int>& v) { return *std::max_element(v.begin(), v.end()); };
  policies["mean"] = [](const std::vector<int>& v) {
    // Integer division truncates: sven's 45, 58 and 49 sum to 152 and give 50.
    return std::accumulate(v.begin(), v.end(), 0) / static_cast<int>(v.size());
  };
  policies["drop-lowest"] = [](const std::vector<int>& v) {
    if (v.size() < 2) return v.empty() ? 0 : v[0];
    std::vector<int> copy(v);
    // Only one lowest score goes, even on a tie: kai's 72, 72 leaves a single 72. The size check
    // above keeps the divisor at least 1.
    copy.erase(std::min_element(copy.begin(), copy.end()));
    return std::accumulate(copy.begin(), copy.end(), 0) / static_cast<int>(copy.size());
  };
  Policy chosen[] = { { "mean", policies["mean"] }, { "drop", policies.at("drop-lowest") } };
  for (const auto& p : policies) {
    printf("%-12s", p.first.c_str());
    for (const auto& s : scores) printf(" %s=%d%c", s.first.c_str(), p.second(s.second), letter(p.second(s.second)));
    printf("\n");
  }

  std::vector<Record> records;
  for (const auto& s : scores) {
    const std::vector<int>& v = s.second;
    records.push_back({ s.first, section_of[s.first], std::accumulate(v.begin(), v.end(), 0),
                        *std::max_element(v.begin(), v.end()), static_cast<int>(v.size()) });
  }
  // Section ascending, total descending, name ascending.
  std::sort(records.begin(), records.end(), [](const Record& a, const Record& b) {
    return std::tie(a.section, b.total, a.name) < std::tie(b.section, a.total, b.name);
  });
  for (const Record& r : records)
    printf("%s %-6s total %3d best %2d of %d\n", r.section.c_str(), r.name.c_str(), r.total, r.best, r.count);

  std::set<Record, ByBestThenName> by_best(records.begin(), records.end());
  for (const Record& r : by_best) printf("%s:%d ", r.name.c_str(), r.best);
  printf("\n");

  for (const Policy& p : chosen) {
    std::vector<std::pair<std::string, int>> graded;
    for (const auto& s : scores) graded.emplace_back(s.first, p.score(s.second));
    // partition doesn't preserve order, so each side is sorted afterwards: passing by name,
    // failing by score descending. Sorting moves no element across pass_end, so it stays the
    // boundary for the count and the bar.
    auto pass_end = std::partition(graded.begin(), graded.end(),
                                   [](const std::pair<std::string, int>& g) { return g.second >= 60; });
    std::sort(graded.begin(), pass_end);
    std::sort(pass_end, graded.end(), [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
      return a.second > b.second;
    });
    printf("%s: pass %d,", p.label, static_cast<int>(pass_end - graded.begin()));
    for (auto it = graded.begin(); it != graded.end(); ++it)
      printf(" %s%s%d", it == pass_end ? "| " : "", it->first.c_str(), it->second);
    printf("\n");
  }

  std::vector<std::string> sections;
  for (const Record& r : records) sections.push_back(r.section);
  // unique drops only adjacent repeats, which suffices because records are already ordered by
  // section.
  sections.erase(std::unique(sections.begin(), sections.end()), sections.end());
  for (const std::string& sec : sections) {
    auto first = std::find_if(records.begin(), records.end(), [&sec](const Record& r) { return r.section == sec; });
    // The same ordering makes each section one contiguous run, and its first record has the
    // highest total.
    auto last = std::find_if_not(first, records.end(), [&sec](const Record& r) { return r.section == sec; });
    int sum = std::accumulate(first, last, 0, [](int acc, const Record& r) { return acc + r.total; });
    int n = std::accumulate(first, last, 0, [](int acc, const Record& r) { return acc + r.count; });
    // The average is per score, not per student: section a has 216 + 176 = 392 over 5 scores,
    // giving 78.
    printf("section %s: %d students, average %d, top %s\n", sec.c_str(), static_cast<int>(last - first), sum / n,
           first->name.c_str());
  }
  return 0;
}
