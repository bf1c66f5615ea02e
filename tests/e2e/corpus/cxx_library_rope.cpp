// CXX_LIBRARY
// The library's rope (<ext/rope>): its node classes name allocators of
// their own kinds in the base they derive from. Building, concatenation,
// substrings, insertion and deletion, iteration and comparisons.
#include <ext/rope>
#include <stdio.h>

using __gnu_cxx::crope;

static unsigned checksum(const crope& r) {
  unsigned h = 0;
  for (crope::const_iterator i = r.begin(); i != r.end(); ++i) h = h * 31 + (unsigned char)*i;
  return h;
}

int main() {
  crope r("hello");
  r.append(" world");
  printf("%u %c %u\n", (unsigned)r.size(), r[4], checksum(r));
  crope big;
  for (int i = 0; i < 200; ++i) big += (char)('a' + i % 26);
  big = big + r + big;
  printf("big %u %u\n", (unsigned)big.size(), checksum(big));
  crope part = big.substr(190, 30);
  printf("part [%s]\n", part.c_str());
  part.insert(5, "<->");
  part.erase(0, 2);
  printf("edited [%s] %u\n", part.c_str(), (unsigned)part.size());
  size_t at = big.find('w');
  printf("find %d\n", (int)at);
  crope a("abc"), b("abd");
  printf("cmp %d %d %d\n", a < b, a == crope("abc"), b.compare(a) > 0);
  crope rev;
  for (crope::const_reverse_iterator i = r.rbegin(); i != r.rend(); ++i) rev.push_back(*i);
  printf("rev [%s]\n", rev.c_str());
  return 0;
}
