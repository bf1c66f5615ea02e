// What <mutex> and <condition_variable> leave to the compiled C++ library:
// std::call_once's hand-over to pthread_once (the function to run is kept
// in the thread's __once_callable and __once_call for __once_proxy), the
// members of std::condition_variable that are not inline, and
// notify_all_at_thread_exit, whose mutex is given back and condition
// notified when the thread exits (first thing in exit() for the one thread
// a program has, before the static objects are destroyed).
// CXX_LIBRARY
#include <condition_variable>
#include <mutex>

extern "C" int __cxa_thread_atexit(void (*function)(void *), void *argument, void *dso);

namespace {
struct ExitNotification {
  std::condition_variable *condition;
  std::mutex *held;
};

void notify_at_exit(void *p) {
  ExitNotification *n = static_cast<ExitNotification *>(p);
  n->held->unlock();
  n->condition->notify_all();
  delete n;
}
}  // namespace

namespace std {
__thread void *__once_callable;
__thread void (*__once_call)();

extern "C" void __once_proxy() { __once_call(); }

condition_variable::condition_variable() noexcept = default;
condition_variable::~condition_variable() noexcept = default;
void condition_variable::wait(unique_lock<mutex> &lock) { _M_cond.wait(*lock.mutex()); }
void condition_variable::notify_one() noexcept { _M_cond.notify_one(); }
void condition_variable::notify_all() noexcept { _M_cond.notify_all(); }

void notify_all_at_thread_exit(condition_variable &condition, unique_lock<mutex> lock) {
  mutex *held = lock.release();
  __cxa_thread_atexit(notify_at_exit, new ExitNotification{&condition, held}, nullptr);
}
}  // namespace std
