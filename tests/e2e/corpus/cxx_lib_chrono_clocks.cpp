// CXX_LIBRARY
// The clocks of <chrono>: steady_clock never goes back and is steady,
// system_clock agrees with time() and converts to and from time_t, and
// durations between time points of a loop convert between units. Nothing
// printed depends on the time the program runs at.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <chrono>
#include <cstdio>
#include <ctime>

int main() {
  using namespace std::chrono;
  std::printf("steady %d\n", (int)steady_clock::is_steady);
  steady_clock::time_point start = steady_clock::now(), last = start;
  int backwards = 0;
  volatile unsigned sink = 0;
  for (int i = 0; i < 2000; ++i) {
    for (int j = 0; j < 50; ++j) sink = sink + j;
    steady_clock::time_point now = steady_clock::now();
    if (now < last) ++backwards;
    last = now;
  }
  steady_clock::duration spent = last - start;
  std::printf("backwards %d, time passed %d, under a minute %d\n", backwards, spent > steady_clock::duration::zero(),
              spent < minutes(1));
  nanoseconds ns = duration_cast<nanoseconds>(spent);
  microseconds us = duration_cast<microseconds>(spent);
  std::printf("units agree %d\n", us.count() == ns.count() / 1000);

  std::time_t before = std::time(nullptr);
  system_clock::time_point wall = system_clock::now();
  std::time_t after = std::time(nullptr);
  std::time_t wall_t = system_clock::to_time_t(wall);
  // time() reads the kernel's coarse clock, which may lag the fine one by a
  // tick: near a second's boundary the wall clock can be a second ahead.
  std::printf("system within time() %d, after 2020 %d\n", before <= wall_t && wall_t <= after + 1,
              wall > system_clock::from_time_t(1577836800));
  system_clock::time_point round = system_clock::from_time_t(wall_t);
  std::printf("round trip %d, under a second off %d\n", system_clock::to_time_t(round) == wall_t,
              wall - round < seconds(1) && wall >= round);
  return 0;
}
