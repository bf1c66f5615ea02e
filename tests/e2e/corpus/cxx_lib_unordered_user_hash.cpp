// CXX_LIBRARY
// EXCEPTIONS
// Hashed containers keyed by user types: a point with a hash function
// object and operator==, std::hash specialized for a user struct, a
// case-insensitive string key with its own hash and equality, a hash
// with state (a seed), rehash/reserve/bucket queries, emplace, insert's
// result pair, equal_range of an unordered_multimap, and results printed
// in a sorted order (a hash table's own order is the library's).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct Point {
  int x, y;
  Point(int x_, int y_) : x(x_), y(y_) {}
  bool operator==(const Point& o) const { return x == o.x && y == o.y; }
  bool operator<(const Point& o) const { return x != o.x ? x < o.x : y < o.y; }
};

struct PointHash {
  std::size_t operator()(const Point& p) const {
    return std::hash<int>()(p.x) * 31u + std::hash<int>()(p.y);
  }
};

struct Version {
  int major, minor;
};
inline bool operator==(const Version& a, const Version& b) {
  return a.major == b.major && a.minor == b.minor;
}
namespace std {
template <>
struct hash<Version> {
  std::size_t operator()(const Version& v) const { return (std::size_t)v.major << 8 | v.minor; }
};
}  // namespace std

struct NoCaseHash {
  std::size_t operator()(const std::string& s) const {
    std::size_t h = 2166136261u;
    for (std::size_t i = 0; i < s.size(); ++i)
      h = (h ^ (unsigned char)std::tolower((unsigned char)s[i])) * 16777619u;
    return h;
  }
};
struct NoCaseEq {
  bool operator()(const std::string& a, const std::string& b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
  }
};

// A hash whose seed comes from the container's constructor: every bucket
// count check below must hold whatever the seed.
struct SeededHash {
  unsigned seed;
  explicit SeededHash(unsigned s = 0) : seed(s) {}
  std::size_t operator()(int v) const { return (unsigned)v * 2654435761u ^ seed; }
};

template <typename Map>
static std::vector<typename Map::key_type> sorted_keys(const Map& m) {
  std::vector<typename Map::key_type> keys;
  for (typename Map::const_iterator it = m.begin(); it != m.end(); ++it) keys.push_back(it->first);
  std::sort(keys.begin(), keys.end());
  return keys;
}

int main() {
  // Flood fill over a set of points: the cells reachable from (0,0)
  // inside a diamond with a wall.
  std::unordered_set<Point, PointHash> seen;
  std::vector<Point> todo(1, Point(0, 0));
  while (!todo.empty()) {
    Point p = todo.back();
    todo.pop_back();
    if (std::abs(p.x) + std::abs(p.y) > 6 || (p.x == 2 && p.y != 0)) continue;
    if (!seen.insert(p).second) continue;
    todo.push_back(Point(p.x + 1, p.y));
    todo.push_back(Point(p.x - 1, p.y));
    todo.push_back(Point(p.x, p.y + 1));
    todo.push_back(Point(p.x, p.y - 1));
  }
  std::vector<Point> cells(seen.begin(), seen.end());
  std::sort(cells.begin(), cells.end());
  std::printf("reached %u cells; count(2,0)=%u count(2,1)=%u count(3,1)=%u\n",
              (unsigned)seen.size(), (unsigned)seen.count(Point(2, 0)),
              (unsigned)seen.count(Point(2, 1)), (unsigned)seen.count(Point(3, 1)));
  std::printf("first (%d,%d) last (%d,%d)\n", cells.front().x, cells.front().y,
              cells.back().x, cells.back().y);
  std::printf("load factor <= max: %d\n", seen.load_factor() <= seen.max_load_factor());

  // Release notes keyed by a std::hash specialization.
  std::unordered_map<Version, std::string> notes;
  Version v1 = {1, 0}, v2 = {1, 2}, v3 = {2, 0};
  notes[v1] = "first";
  notes.emplace(v2, "fixes");
  std::pair<std::unordered_map<Version, std::string>::iterator, bool> r = notes.insert(
      std::make_pair(v1, std::string("again")));
  std::printf("insert of an existing key: %d, kept '%s'\n", (int)r.second, r.first->second.c_str());
  notes[v3] += "major";
  notes[v3] += " rewrite";
  Version q = {1, 2};
  std::printf("1.2 -> '%s', 2.0 -> '%s', size %u\n", notes.at(q).c_str(), notes[v3].c_str(),
              (unsigned)notes.size());
  try {
    Version none = {9, 9};
    notes.at(none);
  } catch (const std::out_of_range&) {
    std::printf("9.9 not found\n");
  }

  // Case-insensitive word counts.
  std::unordered_map<std::string, int, NoCaseHash, NoCaseEq> words;
  const char* text[] = {"Apple", "banana", "APPLE", "Cherry", "apple", "BANANA", "date", "cherry"};
  for (std::size_t i = 0; i < sizeof text / sizeof *text; ++i) ++words[text[i]];
  std::vector<std::string> keys = sorted_keys(words);
  for (std::size_t i = 0; i < keys.size(); ++i)
    std::printf("  %-7s %d\n", keys[i].c_str(), words[keys[i]]);
  std::printf("find(\"ChErRy\") %s, erase(\"DATE\") %u, size %u\n",
              words.find("ChErRy") != words.end() ? "found" : "missing",
              (unsigned)words.erase("DATE"), (unsigned)words.size());

  // A seeded hash, rehash and reserve.
  std::unordered_map<int, int, SeededHash> sq(8, SeededHash(0x5a5a));
  for (int i = -50; i <= 50; ++i) sq[i] = i * i;
  std::size_t before = sq.bucket_count();
  sq.rehash(1000);
  std::printf("buckets grew: %d, >= 1000: %d, seed %x, size %u\n", sq.bucket_count() >= before,
              sq.bucket_count() >= 1000, sq.hash_function().seed, (unsigned)sq.size());
  long total = 0;
  for (std::unordered_map<int, int, SeededHash>::const_iterator it = sq.begin(); it != sq.end(); ++it)
    total += it->second;
  std::printf("sum of squares %ld, 37 in its bucket: %d\n", total,
              sq.bucket(37) < sq.bucket_count());
  std::unordered_set<std::string> tags;
  tags.reserve(100);
  std::printf("reserve(100) buckets >= 100/max_load: %d\n",
              tags.bucket_count() * tags.max_load_factor() >= 100);

  // A multimap: grades by student, equal_range summed per name.
  std::unordered_multimap<std::string, int> grades;
  const char* names[] = {"ann", "bob", "ann", "cid", "bob", "ann"};
  int marks[] = {90, 72, 85, 60, 88, 79};
  for (int i = 0; i < 6; ++i) grades.insert(std::make_pair(std::string(names[i]), marks[i]));
  const char* who[] = {"ann", "bob", "cid", "dan"};
  for (int i = 0; i < 4; ++i) {
    typedef std::unordered_multimap<std::string, int>::const_iterator It;
    std::pair<It, It> range = grades.equal_range(who[i]);
    int n = 0, sum = 0, best = 0;
    for (It it = range.first; it != range.second; ++it, ++n) {
      sum += it->second;
      best = std::max(best, it->second);
    }
    std::printf("%s: %d marks, sum %d, best %d, count %u\n", who[i], n, sum, best,
                (unsigned)grades.count(who[i]));
  }
  return 0;
}
