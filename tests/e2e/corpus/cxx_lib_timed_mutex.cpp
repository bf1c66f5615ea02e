// CXX_LIBRARY
// <mutex> and <condition_variable> in one thread, the timed and general
// parts: a timed_mutex's try_lock_for and try_lock_until take a free mutex
// at once and time out on a held one, not before their time; a
// recursive_timed_mutex counts its holds; a condition_variable_any waits
// over a unique_lock of a lockable of the program's own, which it gives
// back while it waits and takes again after timing out (a predicate is
// asked before and after); notify_all_at_thread_exit keeps the mutex held
// to the end of main and gives it back when the thread exits, before the
// static objects are destroyed.
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

using namespace std::chrono;

struct UserLock {
  bool held = false;
  int locks = 0;
  int unlocks = 0;
  void lock() {
    held = true;
    ++locks;
  }
  void unlock() {
    held = false;
    ++unlocks;
  }
};

static std::mutex exit_mutex;
static std::condition_variable exit_condition;
struct AtExit {
  ~AtExit() {
    bool free = exit_mutex.try_lock();
    std::printf("at exit: the mutex is free %d\n", (int)free);
    if (free) exit_mutex.unlock();
  }
};
static AtExit at_exit;

static bool took_long_enough(steady_clock::time_point start, milliseconds wait) {
  return steady_clock::now() - start >= wait;
}

int main() {
  std::timed_mutex tm;
  std::printf("free: try_lock_for %d\n", (int)tm.try_lock_for(milliseconds(5)));
  steady_clock::time_point start = steady_clock::now();
  bool again = tm.try_lock_for(milliseconds(20));
  std::printf("held: try_lock_for %d, not before its time %d\n", (int)again,
              (int)took_long_enough(start, milliseconds(20)));
  system_clock::time_point until = system_clock::now() + milliseconds(10);
  again = tm.try_lock_until(until);
  std::printf("held: try_lock_until %d, not early %d\n", (int)again, (int)(system_clock::now() >= until));
  std::printf("held: past time %d, try_lock %d\n", (int)tm.try_lock_until(steady_clock::now() - milliseconds(1)),
              (int)tm.try_lock());
  tm.unlock();
  std::printf("free: try_lock_until %d\n", (int)tm.try_lock_until(steady_clock::now() + milliseconds(5)));
  {
    std::unique_lock<std::timed_mutex> timed(tm, std::defer_lock);
    std::printf("unique_lock try_lock_for %d owns %d\n", (int)timed.try_lock_for(milliseconds(10)),
                (int)timed.owns_lock());
  }
  tm.unlock();
  {
    std::unique_lock<std::timed_mutex> timed(tm, milliseconds(5));
    std::printf("unique_lock with a duration owns %d\n", (int)timed.owns_lock());
  }
  std::printf("given back: try_lock %d\n", (int)tm.try_lock());
  tm.unlock();

  std::recursive_timed_mutex rtm;
  std::printf("recursive: %d %d %d\n", (int)rtm.try_lock_for(milliseconds(1)), (int)rtm.try_lock(),
              (int)rtm.try_lock_until(steady_clock::now() + milliseconds(1)));
  rtm.unlock();
  rtm.unlock();
  rtm.unlock();
  std::printf("recursive free again %d\n", (int)rtm.try_lock());
  rtm.unlock();

  std::condition_variable_any any;
  any.notify_one();
  any.notify_all();
  std::printf("notified with no waiter\n");
  UserLock user;
  std::unique_lock<UserLock> held(user);
  start = steady_clock::now();
  std::cv_status s = any.wait_for(held, milliseconds(15));
  std::printf("any: timed out %d, not before its time %d, held %d, locks %d unlocks %d\n",
              (int)(s == std::cv_status::timeout), (int)took_long_enough(start, milliseconds(15)),
              (int)user.held, user.locks, user.unlocks);
  int asked = 0;
  bool got = any.wait_for(held, milliseconds(5), [&asked] { return ++asked > 100; });
  std::printf("any: with a predicate %d, asked %d\n", (int)got, asked);
  got = any.wait_until(held, system_clock::now() + milliseconds(5), [&asked] { return ++asked > 0; });
  std::printf("any: a true predicate returns at once %d, asked %d, locks %d\n", (int)got, asked, user.locks);
  until = system_clock::now() + milliseconds(10);
  s = any.wait_until(held, until);
  std::printf("any: wait_until timed out %d, not early %d\n", (int)(s == std::cv_status::timeout),
              (int)(system_clock::now() >= until));
  held.unlock();
  std::printf("any: given back %d\n", (int)!user.held);
  std::unique_lock<std::mutex> plain(exit_mutex);
  s = any.wait_for(plain, milliseconds(5));
  std::printf("any over a std::mutex: timed out %d, owns %d\n", (int)(s == std::cv_status::timeout),
              (int)plain.owns_lock());

  std::notify_all_at_thread_exit(exit_condition, std::move(plain));
  std::printf("handed over: owns %d, the mutex still held %d\n", (int)plain.owns_lock(),
              (int)!exit_mutex.try_lock());
  return 0;
}
