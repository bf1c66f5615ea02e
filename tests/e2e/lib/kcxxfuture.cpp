// What <future> leaves to the compiled C++ library: the future error
// category and std::future_error, the result base of the shared states,
// the readiness made at the thread's exit (set_value_at_thread_exit,
// make_ready_at_thread_exit), and the waits on a state's status word. With
// the one thread a program has (kcxxthread.cpp runs a new thread to its end
// at once) nobody can change the word while it is waited on: a wait without
// a time limit on a state that is not ready never ends and stops the
// program, a timed one returns once its clock has reached the time.
// CXX_LIBRARY
#include <future>
#include <stdlib.h>
#include <time.h>

extern "C" long long __k_clock_nanoseconds(int clock);
extern "C" int __cxa_thread_atexit(void (*function)(void *), void *argument, void *dso);

namespace {
struct future_error_category final : std::error_category {
  const char *name() const noexcept override { return "future"; }
  std::string message(int number) const override {
    switch (static_cast<std::future_errc>(number)) {
      case std::future_errc::broken_promise: return "Broken promise";
      case std::future_errc::future_already_retrieved: return "Future already retrieved";
      case std::future_errc::promise_already_satisfied: return "Promise already satisfied";
      case std::future_errc::no_state: return "No associated state";
    }
    return "Unknown error";
  }
};

// The word is still the value the caller saw: nothing else runs to change
// it, so only a time limit ends the wait (false: timed out).
bool wait_for_change(unsigned *word, unsigned seen, bool has_timeout, std::chrono::seconds s,
                     std::chrono::nanoseconds ns, clockid_t clock) {
  if (*word != seen) return true;
  if (!has_timeout) abort();
  if (s.count() < 0) return false;
  const long long until = static_cast<long long>(s.count()) * 1000000000 + ns.count();
  for (;;) {
    long long now = __k_clock_nanoseconds(clock);
    if (now < 0 || now >= until) return false;
  }
}
}  // namespace

namespace std {
const error_category &future_category() noexcept {
  static const future_error_category instance{};
  return instance;
}

future_error::~future_error() noexcept {}
const char *future_error::what() const noexcept { return logic_error::what(); }

void __throw_future_error(int number) { throw future_error(make_error_code(future_errc(number))); }

__future_base::_Result_base::_Result_base() {}
__future_base::_Result_base::~_Result_base() {}

// The state becomes ready when the thread that set its result exits.
void __future_base::_State_baseV2::_Make_ready::_M_set() {
  _M_cb = &_Make_ready::_S_run;
  __cxa_thread_atexit(_M_cb, this, nullptr);
}

void __future_base::_State_baseV2::_Make_ready::_S_run(void *p) {
  unique_ptr<_Make_ready> ready{static_cast<_Make_ready *>(p)};
  if (shared_ptr<_State_baseV2> state = ready->_M_shared_state.lock())
    state->_M_status._M_store_notify_all(_Status::__ready, memory_order_release);
}

bool __atomic_futex_unsigned_base::_M_futex_wait_until(unsigned *word, unsigned seen, bool has_timeout,
                                                       chrono::seconds s, chrono::nanoseconds ns) {
  return wait_for_change(word, seen, has_timeout, s, ns, CLOCK_REALTIME);
}

bool __atomic_futex_unsigned_base::_M_futex_wait_until_steady(unsigned *word, unsigned seen, bool has_timeout,
                                                              chrono::seconds s, chrono::nanoseconds ns) {
  return wait_for_change(word, seen, has_timeout, s, ns, CLOCK_MONOTONIC);
}

// Nobody waits but the thread that changed the word.
void __atomic_futex_unsigned_base::_M_futex_notify_all(unsigned *) {}
}  // namespace std
