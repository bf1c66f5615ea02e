// std::initializer_list objects made from braced lists outside a range-based
// for: declared with the list type, deduced by auto, at namespace and block
// scope, empty, and read through size(), begin() and end().
#include <initializer_list>
#include <stdio.h>

std::initializer_list<int> primes = {2, 3, 5, 7, 11};
auto letters = {'k', 'o', 'r'};

static int total(std::initializer_list<int> l) {
  int t = 0;
  for (const int* p = l.begin(); p != l.end(); ++p) t = t * 3 + *p;
  return t;
}

int main() {
  std::initializer_list<double> halves{0.5, 1.5, 2.5};
  auto shorts = {(short)-1, (short)2};
  std::initializer_list<long> none = {};
  std::initializer_list<int> copy = primes;
  printf("%d %u\n", total(primes), (unsigned)copy.size());
  for (char c : letters) printf("%c", c);
  printf(" %u\n", (unsigned)letters.size());
  double h = 0;
  for (double d : halves) h += d;
  printf("%g %g %u\n", h, halves.begin()[2], (unsigned)halves.size());
  printf("%d %d %u\n", *shorts.begin(), shorts.end()[-1], (unsigned)sizeof(*shorts.begin()));
  printf("%u %d\n", (unsigned)none.size(), none.begin() == none.end());
  // Each evaluation sees the same constant elements.
  int sum = 0;
  for (int i = 0; i < 3; ++i) {
    std::initializer_list<int> l = {1, 4, 9};
    sum += total(l);
  }
  printf("%d\n", sum);
  return 0;
}
