// CXX_LIBRARY
// <mutex> and <condition_variable> in one thread: lock_guard and
// unique_lock take and give back a mutex (try_lock tells a held one from a
// free one), a recursive mutex counts its holds, call_once runs its
// function once per flag, again after a call that threw, and passes its
// arguments through; a condition variable notified with no waiter does
// nothing, and wait_for and wait_until with nobody to notify end by timing
// out at or after their time (a predicate is asked before and after).
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>

static std::mutex m;
static std::once_flag once;
static int runs = 0;

static void count_run(int by, const std::string &why) {
  runs += by;
  std::printf("once: %s (+%d)\n", why.c_str(), by);
}

struct Counter {
  std::mutex lock;
  int value = 0;
  void add(int n) {
    std::lock_guard<std::mutex> hold(lock);
    value += n;
  }
};

static int attempts = 0;
static void flaky() {
  ++attempts;
  if (attempts < 3) throw std::runtime_error("not yet");
  std::printf("flaky ran on attempt %d\n", attempts);
}

int main() {
  {
    std::lock_guard<std::mutex> hold(m);
    std::printf("try_lock while held: %d\n", (int)m.try_lock());
  }
  std::printf("try_lock when free: %d\n", (int)m.try_lock());
  m.unlock();

  std::unique_lock<std::mutex> u(m, std::defer_lock);
  std::printf("deferred owns %d\n", (int)u.owns_lock());
  u.lock();
  std::printf("locked owns %d bool %d\n", (int)u.owns_lock(), (int)(bool)u);
  u.unlock();
  std::printf("unlocked owns %d\n", (int)u.owns_lock());
  std::printf("try_lock through unique_lock %d\n", (int)u.try_lock());
  std::mutex *released = u.release();
  std::printf("released same %d owns %d has %d\n", (int)(released == &m), (int)u.owns_lock(),
              (int)(u.mutex() != nullptr));
  std::printf("still held: try_lock %d\n", (int)m.try_lock());
  m.unlock();
  try {
    u.unlock();
  } catch (const std::system_error &e) {
    std::printf("unlock without a mutex throws, code is EPERM %d\n",
                (int)(e.code() == std::errc::operation_not_permitted));
  }
  {
    std::unique_lock<std::mutex> a(m, std::try_to_lock);
    std::unique_lock<std::mutex> b(m, std::try_to_lock);
    std::printf("try_to_lock first %d second %d\n", (int)a.owns_lock(), (int)b.owns_lock());
    std::unique_lock<std::mutex> c(std::move(a));
    std::printf("moved: from %d to %d\n", (int)a.owns_lock(), (int)c.owns_lock());
    try {
      c.lock();
    } catch (const std::system_error &e) {
      std::printf("lock of an owned lock: deadlock %d\n",
                  (int)(e.code() == std::errc::resource_deadlock_would_occur));
    }
  }
  std::printf("free after the scope: %d\n", (int)m.try_lock());
  m.unlock();

  std::recursive_mutex r;
  r.lock();
  r.lock();
  std::printf("recursive try_lock %d\n", (int)r.try_lock());
  r.unlock();
  r.unlock();
  r.unlock();

  Counter counter;
  for (int i = 1; i <= 10; ++i) counter.add(i);
  std::printf("counter %d, its lock free %d\n", counter.value, (int)counter.lock.try_lock());
  counter.lock.unlock();

  for (int i = 0; i < 3; ++i) std::call_once(once, count_run, 5, std::string("first call"));
  std::call_once(once, [] { std::printf("never\n"); });
  std::printf("runs %d\n", runs);
  std::once_flag other;
  int captured = 0;
  std::call_once(other, [&captured](int v) { captured = v * 2; }, 21);
  std::printf("captured %d\n", captured);
  std::once_flag retried;
  for (int i = 0; i < 5; ++i) {
    try {
      std::call_once(retried, flaky);
    } catch (const std::runtime_error &e) {
      std::printf("call %d threw %s\n", i, e.what());
    }
  }
  std::printf("attempts %d\n", attempts);

  std::condition_variable cv;
  cv.notify_one();
  cv.notify_all();
  std::printf("notified with no waiter\n");
  std::unique_lock<std::mutex> w(m);
  using namespace std::chrono;
  steady_clock::time_point start = steady_clock::now();
  std::cv_status s = cv.wait_for(w, milliseconds(30));
  milliseconds waited = duration_cast<milliseconds>(steady_clock::now() - start);
  std::printf("wait_for timed out %d, waited long enough %d, still owns %d\n",
              (int)(s == std::cv_status::timeout), (int)(waited.count() >= 30), (int)w.owns_lock());
  int asked = 0;
  bool got = cv.wait_for(w, milliseconds(10), [&asked] { return ++asked > 100; });
  std::printf("wait_for with a predicate %d, asked %d\n", (int)got, asked);
  got = cv.wait_for(w, milliseconds(10), [&asked] { return ++asked > 0; });
  std::printf("a true predicate returns at once %d, asked %d\n", (int)got, asked);
  system_clock::time_point until = system_clock::now() + milliseconds(20);
  s = cv.wait_until(w, until);
  std::printf("wait_until timed out %d, not early %d\n", (int)(s == std::cv_status::timeout),
              (int)(system_clock::now() >= until));
  std::printf("try_lock while waiting's lock is held %d\n", (int)m.try_lock());
  w.unlock();
  std::printf("and after %d\n", (int)m.try_lock());
  m.unlock();
  return runs;
}
