// Library use: chrono durations, casts and arithmetic, ratio_add,
// steady_clock order, system_clock time_t conversions.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <chrono>
#include <ratio>
// Runs each conversion once and prints its result, with no state carried beyond local variables.
// Conversions that lose nothing happen implicitly, while those that may drop a fraction go through
// a cast. Counts are cast to a fixed integer type before printing because the library leaves their
// exact type open.
int main() {
  using namespace std::chrono;
  // The cast truncates toward zero, so 1500 ms gives 1 s, while the finer unit takes 1500000 with
  // no cast.
  milliseconds ms(1500); seconds s = duration_cast<seconds>(ms); microseconds us = ms;
  printf("%lld %lld %lld\n", (long long)s.count(), (long long)us.count(), (long long)duration_cast<minutes>(hours(2) + minutes(30)).count());
  duration<double, std::ratio<1, 1000>> fms = ms; printf("%g\n", fms.count());
  // Mixed units meet in the finest one, so the sum counts microseconds: 3500000 - 250 = 3499750.
  auto sum = ms + seconds(2) - microseconds(250); printf("%lld\n", (long long)sum.count());
  printf("%d %d\n", ms < seconds(2), seconds(1) == milliseconds(1000));
  // The library reduces the result, so 1/3 + 1/6 prints as 1/2.
  typedef std::ratio_add<std::ratio<1, 3>, std::ratio<1, 6>> r; printf("%lld/%lld\n", (long long)r::num, (long long)r::den);
  // The volatile variable keeps the loop from being optimized away between the two clock reads.
  auto t0 = steady_clock::now(); volatile long x = 0; for (int i = 0; i < 100000; ++i) x += i; auto t1 = steady_clock::now();
  printf("mono %d\n", t1 >= t0);
  system_clock::time_point tp = system_clock::from_time_t(1000000000); printf("%ld\n", (long)system_clock::to_time_t(tp + hours(1)));
  time_point<system_clock, seconds> ts = time_point_cast<seconds>(tp); printf("%lld\n", (long long)ts.time_since_epoch().count());
  duration<int, std::ratio<60>> m3(3); printf("%lld\n", (long long)duration_cast<seconds>(m3).count());
  printf("%lld %lld\n", (long long)(ms * 2).count(), (long long)(ms / 4).count());
  // The remainder is still a duration (500 ms), but dividing two durations gives a plain number,
  // here 3.
  printf("%lld %lld\n", (long long)(ms % seconds(1)).count(), (long long)(seconds(7) / seconds(2)));
  return 0;
}
