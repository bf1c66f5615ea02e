// The C library's threads as the one thread a test program has. A mutex
// records whether it is held (and a recursive one how often), so that
// try_lock answers as it would with a second thread absent; locking a held
// ordinary mutex, which never ends in one thread, and waiting on a
// condition with nobody to notify it stop the program. A timed wait, and a
// timed lock of a held mutex, can only time out: they return once their
// clock has reached the time. A once control runs its function one time,
// and again after a run that threw. The first thread's identity is 1.
// CXX_LIBRARY
#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <time.h>

extern "C" long long __k_clock_nanoseconds(int clock);

namespace {
int mutex_kind(const pthread_mutex_t *m) { return m->__data.__kind & 3; }

// A once control is 0 (not run), 1 (running) or 2 (done); a run that
// leaves by an exception puts it back to 0.
struct OnceRun {
  pthread_once_t *control;
  ~OnceRun() {
    if (*control == 1) *control = 0;
  }
};

int wait_until(clockid_t clock, const struct timespec *abstime) {
  if (abstime->tv_nsec < 0 || abstime->tv_nsec >= 1000000000) return EINVAL;
  long long until = (long long)abstime->tv_sec * 1000000000 + abstime->tv_nsec;
  for (;;) {
    long long now = __k_clock_nanoseconds(clock);
    if (now < 0) return EINVAL;
    if (now >= until) return ETIMEDOUT;
  }
}

// A timed lock of a held mutex waits for a thread that is not there to
// give it back: it times out. A recursive mutex counts one more hold, an
// error-checking one reports the deadlock.
int timed_lock(pthread_mutex_t *m, clockid_t clock, const struct timespec *abstime) {
  if (!m->__data.__lock || mutex_kind(m) == PTHREAD_MUTEX_RECURSIVE) return pthread_mutex_trylock(m);
  if (mutex_kind(m) == PTHREAD_MUTEX_ERRORCHECK) return EDEADLK;
  return wait_until(clock, abstime);
}
}  // namespace

// The C library's headers declare all of these as not throwing but the
// waits and pthread_once (a cancellation, or the function run, may leave
// them by an exception).
extern "C" {
int pthread_mutexattr_init(pthread_mutexattr_t *attr) noexcept {
  attr->__align = PTHREAD_MUTEX_NORMAL;
  return 0;
}
int pthread_mutexattr_destroy(pthread_mutexattr_t *) noexcept { return 0; }
int pthread_mutexattr_settype(pthread_mutexattr_t *attr, int kind) noexcept {
  if (kind < PTHREAD_MUTEX_NORMAL || kind > PTHREAD_MUTEX_ERRORCHECK) return EINVAL;
  attr->__align = kind;
  return 0;
}
int pthread_mutex_init(pthread_mutex_t *m, const pthread_mutexattr_t *attr) noexcept {
  pthread_mutex_t fresh = PTHREAD_MUTEX_INITIALIZER;
  *m = fresh;
  if (attr) m->__data.__kind = attr->__align;
  return 0;
}
int pthread_mutex_destroy(pthread_mutex_t *m) noexcept { return m->__data.__lock ? EBUSY : 0; }
int pthread_mutex_trylock(pthread_mutex_t *m) noexcept {
  if (m->__data.__lock) {
    if (mutex_kind(m) != PTHREAD_MUTEX_RECURSIVE) return EBUSY;
    ++m->__data.__count;
    return 0;
  }
  m->__data.__lock = 1;
  m->__data.__count = 1;
  return 0;
}
int pthread_mutex_lock(pthread_mutex_t *m) noexcept {
  if (m->__data.__lock && mutex_kind(m) == PTHREAD_MUTEX_ERRORCHECK) return EDEADLK;
  if (pthread_mutex_trylock(m) != 0) abort();
  return 0;
}
int pthread_mutex_timedlock(pthread_mutex_t *m, const struct timespec *abstime) noexcept {
  return timed_lock(m, CLOCK_REALTIME, abstime);
}
int pthread_mutex_clocklock(pthread_mutex_t *m, clockid_t clock, const struct timespec *abstime) noexcept {
  if (clock != CLOCK_REALTIME && clock != CLOCK_MONOTONIC) return EINVAL;
  return timed_lock(m, clock, abstime);
}
int pthread_mutex_unlock(pthread_mutex_t *m) noexcept {
  if (!m->__data.__lock) return mutex_kind(m) == PTHREAD_MUTEX_NORMAL ? 0 : EPERM;
  if (--m->__data.__count == 0) m->__data.__lock = 0;
  return 0;
}

int pthread_cond_broadcast(pthread_cond_t *) noexcept { return 0; }
int pthread_cond_signal(pthread_cond_t *) noexcept { return 0; }
int pthread_cond_destroy(pthread_cond_t *) noexcept { return 0; }
int pthread_cond_wait(pthread_cond_t *, pthread_mutex_t *) {
  abort();
  return 0;
}
int pthread_cond_timedwait(pthread_cond_t *, pthread_mutex_t *, const struct timespec *abstime) {
  return wait_until(CLOCK_REALTIME, abstime);
}
int pthread_cond_clockwait(pthread_cond_t *, pthread_mutex_t *, clockid_t clock, const struct timespec *abstime) {
  if (clock != CLOCK_REALTIME && clock != CLOCK_MONOTONIC) return EINVAL;
  return wait_until(clock, abstime);
}

int pthread_once(pthread_once_t *control, void (*init)(void)) {
  if (*control == 2) return 0;
  // The function calling its own once control again: it waits on itself.
  if (*control == 1) abort();
  *control = 1;
  OnceRun run = {control};
  init();
  *control = 2;
  return 0;
}

// The identity of the thread running (std::this_thread::get_id): the
// program's first thread is 1, not "no thread" (0); kcxxthread.cpp gives
// each thread it runs its own.
pthread_t __k_running_thread = 1;
pthread_t pthread_self(void) noexcept { return __k_running_thread; }
int pthread_equal(pthread_t a, pthread_t b) noexcept { return a == b; }
// No other thread to give the processor to.
int sched_yield(void) noexcept { return 0; }
// The C++ library's thread layer is on when this routine is linked in (it
// tests its address through a weak reference, as with the GNU C library);
// there are no thread-specific keys to make.
int __pthread_key_create(pthread_key_t *, void (*)(void *)) noexcept { return EAGAIN; }
int pthread_setcanceltype(int, int *old) {
  if (old) *old = PTHREAD_CANCEL_DEFERRED;
  return 0;
}
}
