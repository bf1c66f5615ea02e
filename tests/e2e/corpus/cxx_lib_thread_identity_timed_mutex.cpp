// The one thread's identity (std::this_thread::get_id against a default
// std::thread::id, and as a stream writes it), std::this_thread::yield,
// and the timed mutexes: try_lock_for and try_lock_until on the steady and
// system clocks of a free mutex take it, of a held one time out, a
// recursive one is taken again; unique_lock with a timeout.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <thread>
#include <mutex>
#include <chrono>
#include <sstream>
int main() {
  std::thread::id me = std::this_thread::get_id(), none;
  printf("%d %d %d\n", (int)(me == std::this_thread::get_id()), (int)(me != none), (int)(none == std::thread::id()));
  std::ostringstream o; o << none; printf("%s\n", o.str().c_str());
  std::timed_mutex tm;
  printf("%d ", (int)tm.try_lock_for(std::chrono::milliseconds(1)));
  printf("%d ", (int)tm.try_lock_for(std::chrono::milliseconds(2)));
  printf("%d\n", (int)tm.try_lock_until(std::chrono::steady_clock::now() + std::chrono::milliseconds(1)));
  tm.unlock();
  printf("%d\n", (int)tm.try_lock_until(std::chrono::system_clock::now() + std::chrono::milliseconds(1)));
  tm.unlock();
  std::recursive_timed_mutex rm; printf("%d %d\n", (int)rm.try_lock_for(std::chrono::milliseconds(1)), (int)rm.try_lock_for(std::chrono::milliseconds(1))); rm.unlock(); rm.unlock();
  std::unique_lock<std::timed_mutex> ul(tm, std::chrono::milliseconds(1)); printf("%d\n", (int)ul.owns_lock());
  std::this_thread::yield();
  return 0;
}
