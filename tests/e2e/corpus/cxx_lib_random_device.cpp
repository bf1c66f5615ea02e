// CXX_LIBRARY
// EXCEPTIONS
// std::random_device seeding the engines a simulation uses: values from the
// default device and from the named ones, the full range over many draws,
// a refused token, and seed_seq from device values.
#include <iostream>
#include <random>
#include <string>
#include <set>
#include <vector>
#include <algorithm>
#include <stdexcept>

// Turns nondeterministic device values into repeatable output by printing truth values about the
// draws instead of the draws themselves. The device rd seeds one engine directly and another
// through a seed_seq. The statistical checks use wide margins, so a failure by chance is very
// unlikely but not impossible.
int main() {
  std::random_device rd;
  std::mt19937 gen(rd());
  std::uniform_int_distribution<int> die(1, 6);
  int counts[7] = {0};
  for (int i = 0; i < 6000; ++i) ++counts[die(gen)];
  bool every = true;
  // Each face is expected 1000 times with a standard deviation of about 29, so the limits lie
  // almost seven deviations away.
  for (int f = 1; f <= 6; ++f) every = every && counts[f] > 800 && counts[f] < 1200;
  std::cout << "die faces even: " << every << "\n";
  std::set<unsigned> seen;
  // The start values are the opposite extremes, so the first draw replaces them.
  unsigned lo = ~0u, hi = 0;
  for (int i = 0; i < 200; ++i) { unsigned v = rd(); seen.insert(v); lo = std::min(lo, v); hi = std::max(hi, v); }
  // A few repeats are allowed, and the draws must reach both the lowest and the highest quarter of
  // the 32-bit range.
  std::cout << "distinct " << (seen.size() > 190) << " spread " << (lo < 0x40000000u && hi > 0xc0000000u) << "\n";
  std::cout << "range " << (std::random_device::min() == 0) << " " << (std::random_device::max() == ~0u) << " entropy>=0 " << (rd.entropy() >= 0) << "\n";
  for (const char* token : {"/dev/urandom", "/dev/random", "default"}) {
    std::random_device named(token);
    unsigned a = named(), b = named(), c = named();
    // Two equal values may occur by chance; the check fails if the three are the same.
    std::cout << token << " " << !(a == b && b == c) << "\n";
  }
  try { std::random_device bad("no-such-device"); std::cout << "accepted\n"; }
  catch (const std::runtime_error&) { std::cout << "refused token\n"; }
  std::seed_seq seq{rd(), rd(), rd(), rd()};
  std::mt19937_64 big(seq);
  std::vector<int> deck(52);
  for (int i = 0; i < 52; ++i) deck[i] = i;
  std::shuffle(deck.begin(), deck.end(), big);
  std::vector<int> sorted(deck);
  std::sort(sorted.begin(), sorted.end());
  bool permutation = true;
  // Position i holding i after sorting shows that the shuffle neither lost nor duplicated a card.
  for (int i = 0; i < 52; ++i) permutation = permutation && sorted[i] == i;
  std::cout << "shuffled permutation " << permutation << "\n";
  return 0;
}
