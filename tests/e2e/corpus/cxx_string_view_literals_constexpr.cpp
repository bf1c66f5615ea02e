// A small string view: constexpr length and comparisons, begin/end for
// range-based for, a user-defined literal making views, a tokenizer
// returning views, find and substr, and comparisons used in a sort.
#include <stdio.h>
#include <stddef.h>
// A non-owning pointer and length over characters, with searching, splitting and ordering built on
// it. substr returns views into the same characters, so no text is copied and the viewed storage
// must outlive each view. main splits a line, drops the empty piece, sorts the remaining views
// through compare and walks the line with begin and end to count vowels.
class View {
  const char* p_;
  size_t n_;
  static constexpr size_t len(const char* s) { return *s ? 1 + len(s + 1) : 0; }
 public:
  constexpr View() : p_(""), n_(0) {}
  constexpr View(const char* s) : p_(s), n_(len(s)) {}
  constexpr View(const char* s, size_t n) : p_(s), n_(n) {}
  constexpr size_t size() const { return n_; }
  constexpr char operator[](size_t i) const { return p_[i]; }
  const char* begin() const { return p_; }
  const char* end() const { return p_ + n_; }
  constexpr bool empty() const { return n_ == 0; }
  View substr(size_t pos, size_t n = size_t(-1)) const {
    // Clamping pos first keeps n_ - pos from wrapping around; comparing n with that remainder,
    // instead of adding pos + n, lets the default size_t(-1) mean up to the end.
    if (pos > n_) pos = n_;
    if (n > n_ - pos) n = n_ - pos;
    return View(p_ + pos, n);
  }
  size_t find(char c, size_t from = 0) const {
    for (size_t i = from; i < n_; ++i) if (p_[i] == c) return i;
    return size_t(-1);
  }
  // Characters compare as unsigned char, so the order does not depend on whether char is signed.
  // If the common part matches, the shorter view is smaller: "ab" against "abc" gives -1.
  int compare(View o) const {
    size_t m = n_ < o.n_ ? n_ : o.n_;
    for (size_t i = 0; i < m; ++i)
      if (p_[i] != o.p_[i]) return (unsigned char)p_[i] < (unsigned char)o.p_[i] ? -1 : 1;
    return n_ < o.n_ ? -1 : n_ > o.n_;
  }
  friend bool operator==(View a, View b) { return a.compare(b) == 0; }
  friend bool operator<(View a, View b) { return a.compare(b) < 0; }
  void print() const { printf("[%.*s]", (int)n_, p_); }
};
constexpr View operator"" _v(const char* s, size_t n) { return View(s, n); }
static_assert(View("hello").size() == 5, "len");
static_assert("abc"_v[1] == 'b', "index");
static_assert(""_v.empty(), "empty");
template <class F> int split(View s, char sep, F f) {
  int count = 0;
  while (true) {
    size_t at = s.find(sep);
    // For the last piece at is size_t(-1), which substr clamps to the rest, so f receives it
    // before the loop ends. The line in main gives 6 pieces, one of them empty.
    f(s.substr(0, at));
    ++count;
    if (at == size_t(-1)) break;
    s = s.substr(at + 1);
  }
  return count;
}
int main() {
  View line = "pear,apple,fig,,banana,apple";
  View words[8];
  int n = 0;
  int parts = split(line, ',', [&](View w) { if (!w.empty()) words[n++] = w; });
  for (int i = 1; i < n; ++i)  // insertion sort through operator<
    for (int j = i; j > 0 && words[j] < words[j - 1]; --j) { View t = words[j]; words[j] = words[j - 1]; words[j - 1] = t; }
  printf("%d parts, %d words:", parts, n);
  for (int i = 0; i < n; ++i) { putchar(' '); words[i].print(); }
  putchar('\n');
  int vowels = 0;
  for (char c : line) vowels += c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
  printf("vowels %d, dup %d, cmp %d %d %d\n", vowels, words[0] == words[1], "ab"_v.compare("abc"), "b"_v.compare("abc"), "abc"_v.compare("abc"_v));
  return 0;
}
