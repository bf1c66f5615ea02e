// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// A seeded simulation with <random> and <chrono>: the engines' known
// 10000th values (mt19937, mt19937_64, minstd_rand0, ranlux24, knuth_b),
// seed_seq, discard and engine equality, uniform_int/uniform_real/
// bernoulli/normal/discrete distributions drawn from one seeded engine
// (a histogram), std::shuffle; then chrono durations: arithmetic across
// units, duration_cast truncation, floating durations, ratio arithmetic,
// time_point offsets from the epoch, comparisons and common_type.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <ratio>
#include <vector>

// Draws from seeded engines and works through duration arithmetic, printing results that repeat
// from run to run because the seeds are fixed and the clock readings are merely compared. The
// helper takes its engine by value, skips 9999 outputs and returns the next. In main, one engine,
// gen, feeds the distributions in turn, so adding, removing or reordering draws changes the
// figures printed after that point. The chrono half uses no random state; its durations build on
// one another, from hours down to milliseconds.
template <class E> static unsigned long long nth10000(E e) {
  e.discard(9999);
  return e();
}

int main() {
  std::printf("mt19937 %llu\n", nth10000(std::mt19937()));
  std::printf("mt19937_64 %llu\n", nth10000(std::mt19937_64()));
  std::printf("minstd_rand0 %llu\n", nth10000(std::minstd_rand0()));
  std::printf("minstd_rand %llu\n", nth10000(std::minstd_rand()));
  std::printf("ranlux24 %llu\n", nth10000(std::ranlux24()));
  std::printf("knuth_b %llu\n", nth10000(std::knuth_b()));
  std::seed_seq seq{1, 2, 3, 4};
  std::mt19937 a(seq), b;
  std::printf("seeded %u %u\n", unsigned(a()), unsigned(a()));
  // Assignment copies the full state, including the two draws already made, not just the seed.
  b = a;
  // Both engines advance by one draw here, so they remain in step afterwards.
  std::printf("copy equal %d next equal %d\n", a == b, a() == b());
  // One extra step puts b ahead of a, so the comparison gives 0.
  b.discard(1);
  std::printf("after discard %d\n", a == b);

  std::mt19937 gen(2024);
  std::uniform_int_distribution<int> die(1, 6);
  // Seven slots let a face index its own counter; slot 0 stays unused.
  int hist[7] = {0};
  for (int i = 0; i < 6000; ++i) ++hist[die(gen)];
  std::printf("die");
  for (int f = 1; f <= 6; ++f) std::printf(" %d", hist[f]);
  std::printf("\n");
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  int inside = 0;
  for (int i = 0; i < 20000; ++i) {
    double x = unit(gen), y = unit(gen);
    // The points fill a square of area 4 and the circle covers pi of it, so the share inside times
    // 4 estimates pi.
    if (x * x + y * y <= 1.0) ++inside;
  }
  std::printf("pi ~ %.4f (%d)\n", 4.0 * inside / 20000, inside);
  std::bernoulli_distribution coin(0.3);
  int heads = 0;
  for (int i = 0; i < 1000; ++i) heads += coin(gen);
  std::printf("heads %d\n", heads);
  std::normal_distribution<double> norm(10.0, 2.0);
  double s = 0, s2 = 0;
  for (int i = 0; i < 5000; ++i) { double v = norm(gen); s += v; s2 += v * v; }
  // The variance is the mean of the squares less the square of the mean, so one pass with two sums
  // is enough.
  std::printf("normal mean %.2f var %.1f\n", s / 5000, s2 / 5000 - (s / 5000) * (s / 5000));
  // The weights sum to 10 and become 0.10, 0.00, 0.30 and 0.60; index 1 has weight zero and is not
  // drawn.
  std::discrete_distribution<int> pick{1, 0, 3, 6};
  int ph[4] = {0};
  for (int i = 0; i < 1000; ++i) ++ph[pick(gen)];
  std::printf("discrete %d %d %d %d probs", ph[0], ph[1], ph[2], ph[3]);
  for (double p : pick.probabilities()) std::printf(" %.2f", p);
  std::printf("\n");
  // One mt19937 output has 32 bits, so the distribution must combine several for a value of this
  // range.
  std::uniform_int_distribution<unsigned long long> wide(0, ~0ULL);
  std::printf("wide %llu %llu\n", wide(gen), wide(gen));
  std::vector<int> deck(10);
  for (int i = 0; i < 10; ++i) deck[i] = i;
  // A separate engine with its own seed keeps the deck's order independent of how much gen has
  // been used.
  std::shuffle(deck.begin(), deck.end(), std::mt19937(7));
  for (int c : deck) std::printf("%d ", c);
  std::printf("\n");

  using namespace std::chrono;
  hours h(2);
  // Conversions to a finer unit are exact and implicit: 165 minutes, then 9870 seconds, then
  // 9871500 milliseconds. Going to a coarser integer unit needs duration_cast.
  minutes m = h + minutes(45);
  seconds sec = m - seconds(30);
  milliseconds ms = sec + milliseconds(1500);
  std::printf("m %lld s %lld ms %lld\n", (long long)m.count(), (long long)sec.count(), (long long)ms.count());
  // The cast truncates toward zero: 2.74 hours gives 2, 164.5 minutes gives 164, and -2500 ms
  // gives -2 seconds, not -3.
  std::printf("cast h %lld min %lld neg %lld\n", (long long)duration_cast<hours>(ms).count(),
              (long long)duration_cast<minutes>(ms).count(), (long long)duration_cast<seconds>(milliseconds(-2500)).count());
  // A floating-point duration accepts any unit without a cast, since the fraction is kept: about
  // 2.742083 hours.
  duration<double, std::ratio<3600>> fh = ms;
  duration<double> fs(2.75);
  std::printf("hours %.6f fs %.3f in ms %.1f\n", fh.count(), fs.count(), duration<double, std::milli>(fs).count());
  // The result takes the finest unit involved, so this is 64750 ms.
  auto mixed = minutes(1) + seconds(5) - milliseconds(250);
  // Dividing two durations yields a plain number: 600 seconds by 7 gives 85.
  std::printf("mixed %lld ms, %% %lld, / %lld, *3 %lld\n", (long long)mixed.count(),
              (long long)(seconds(100) % seconds(30)).count(), (long long)(minutes(10) / seconds(7)),
              (long long)(mixed * 3).count());
  typedef std::ratio_add<std::ratio<1, 3>, std::ratio<1, 6>> half;
  typedef std::ratio_multiply<std::ratio<2, 3>, std::ratio<9, 4>> r32;
  std::printf("ratio %lld/%lld %lld/%lld less %d\n", (long long)half::num, (long long)half::den, (long long)r32::num,
              (long long)r32::den, std::ratio_less<half, r32>::value);
  typedef duration<int, std::ratio<1, 30>> frames;
  frames f(95);
  // 95 frames are 3166.67 ms, cut to 3166. The common type needs a tick that divides both 1/30 and
  // 1/1000 of a second, which is 1/3000, so the 95 frames become 9500 ticks.
  std::printf("frames %d -> %lld ms, common %lld\n", f.count(), (long long)duration_cast<milliseconds>(f).count(),
              (long long)std::common_type<frames, milliseconds>::type(f).count());
  // A default-constructed time_point is the clock's epoch, not the current time.
  system_clock::time_point epoch;
  system_clock::time_point t = epoch + hours(24 * 365) + seconds(1);
  // The cast to hours drops the extra second, so 8760 / 24 gives 365.
  std::printf("since epoch %lld s, days %lld\n", (long long)duration_cast<seconds>(t - epoch).count(),
              (long long)duration_cast<hours>(t.time_since_epoch()).count() / 24);
  std::printf("cmp %d %d %d %d\n", seconds(60) == minutes(1), milliseconds(999) < seconds(1), hours(1) > minutes(59),
              duration<double>(0.5) == milliseconds(500));
  // The two readings may be equal, hence >= and not > in the check.
  steady_clock::time_point t0 = steady_clock::now(), t1 = steady_clock::now();
  std::printf("steady ordered %d\n", t1 >= t0);
  std::printf("zero %lld max>0 %d\n", (long long)seconds::zero().count(), seconds::max() > seconds(0));
  return 0;
}
