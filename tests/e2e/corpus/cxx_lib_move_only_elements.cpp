// CXX_LIBRARY
// Containers of elements that cannot be copied or assigned: a vector grows
// by moving its move-only elements (emplace_back, push_back) and holds
// elements with a const member, which no assignment can change; lists,
// deques and maps own unique_ptrs. The containers' copying members are
// never used, so never made.
#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>
struct Token {
  int v;
  explicit Token(int x) : v(x) {}
  Token(Token&& o) : v(o.v) { o.v = -1; }
};
struct Named {
  const int key;
  std::string name;
  Named(int k, const char* n) : key(k), name(n) {}
};
int main() {
  std::vector<Token> tokens;
  for (int i = 0; i < 9; ++i) tokens.emplace_back(i * i);
  int sum = 0;
  for (const Token& t : tokens) sum += t.v;
  std::vector<Named> names;
  names.emplace_back(1, "one");
  names.emplace_back(2, "two");
  names.push_back(Named(3, "three"));
  std::printf("%u tokens, sum %d; %u names, last %s/%d\n", (unsigned)tokens.size(), sum, (unsigned)names.size(),
              names.back().name.c_str(), names.back().key);
  std::list<std::unique_ptr<int>> l;
  l.push_back(std::unique_ptr<int>(new int(1)));
  std::deque<std::unique_ptr<int>> d;
  d.push_front(std::unique_ptr<int>(new int(2)));
  std::map<int, std::unique_ptr<int>> m;
  m[3].reset(new int(3));
  std::unordered_map<int, std::unique_ptr<int>> u;
  u[4].reset(new int(4));
  std::vector<std::unique_ptr<int>> v;
  v.reserve(1);
  v.emplace_back(new int(5));
  v.emplace_back(new int(6));
  std::vector<std::unique_ptr<int>> w(std::move(v));
  std::printf("%d %d %d %d %d %d %u\n", *l.front(), *d.front(), *m[3], *u[4], *w[0], *w[1], (unsigned)v.size());
  return 0;
}
