// The clocks of <chrono> the compiled C++ library defines: the system
// clock (the real time since 1970) and the steady clock (the system's
// monotonic clock), both counted in nanoseconds.
// CXX_LIBRARY
#include <chrono>

extern "C" long long __k_clock_nanoseconds(int clock);

namespace std {
namespace chrono {
inline namespace _V2 {
system_clock::time_point system_clock::now() noexcept {
  return time_point(duration(chrono::nanoseconds(__k_clock_nanoseconds(0))));
}

steady_clock::time_point steady_clock::now() noexcept {
  return time_point(duration(chrono::nanoseconds(__k_clock_nanoseconds(1))));
}
}  // namespace _V2
}  // namespace chrono
}  // namespace std
