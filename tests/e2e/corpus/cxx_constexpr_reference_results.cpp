// constexpr member functions returning references (an array class's
// operator[] and at(), a member picked) and function templates returning
// one of their reference parameters, read in constant expressions: the
// referred object's value; constexpr functions taking references.
#include <stdio.h>
template <class T, unsigned N> struct array {
  T elems[N];
  constexpr unsigned size() const { return N; }
  constexpr const T& operator[](unsigned i) const { return elems[i]; }
  constexpr const T& at(unsigned i) const { return i < N ? elems[i] : elems[0]; }
};
template <class T> constexpr T larger(const T& a, const T& b) { return a < b ? b : a; }
template <class T> constexpr const T& larger_ref(const T& a, const T& b) { return a < b ? b : a; }
struct Pair { int first, second; constexpr const int& pick(bool s) const { return s ? second : first; } };
constexpr array<int, 3> primes = {{2, 3, 5}};
constexpr Pair pair = {7, 9};
static_assert(primes[2] == 5 && primes.at(7) == 2 && primes.size() == 3, "array");
static_assert(larger(primes[0], primes[1]) == 3 && pair.pick(true) == 9, "references");
static_assert(larger_ref(pair.first, pair.second) == 9 && larger_ref(primes[2], primes[0]) == 5, "returned");
int bound[primes[1] + pair.pick(false)];
int main() {
  unsigned k = 1;
  printf("%d %d %d\n", primes[k], primes.at(k + 5), (int)sizeof bound);
  printf("%d %d %d\n", larger(pair.first, pair.second), pair.pick(k == 0), larger_ref(primes[k], primes[0]));
  switch (k) {
    case primes[0] - 1: printf("one\n"); break;
    default: printf("other\n");
  }
  return 0;
}
