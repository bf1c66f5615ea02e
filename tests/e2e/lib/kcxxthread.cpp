// std::thread over the one thread a test program has: a new thread runs its
// function to the end at once, inside the constructor, with an identity of
// its own (2, 3, ... as this_thread::get_id sees it while it runs); what it
// registered for its exit (thread-local objects, *_at_thread_exit) runs when
// it ends. join and detach only take the identity back. A thread that waits
// for the one that started it (a lock held there, a condition nobody else
// notifies) stops the program, as such waits do in one thread; thread-local
// objects are the first thread's.
// CXX_LIBRARY
#include <bits/functexcept.h>
#include <errno.h>
#include <pthread.h>
#include <map>
#include <thread>

extern "C" pthread_t __k_running_thread;
extern "C" int __k_thread_exit_mark(void);
extern "C" void __k_run_thread_exit_handlers(int mark);

namespace {
pthread_t last_thread = 1;

// Runs a new thread's work to its end under an identity of its own (given
// to the work first), then what it registered for its exit.
template <class Work> void run_new_thread(Work work) {
  const pthread_t self = ++last_thread;
  const pthread_t starter = __k_running_thread;
  const int mark = __k_thread_exit_mark();
  __k_running_thread = self;
  work(self);
  __k_run_thread_exit_handlers(mark);
  __k_running_thread = starter;
}

// An exception that leaves the thread's function ends the program.
void run_state(std::thread::_State *state) noexcept { state->_M_run(); }
}  // namespace

namespace std {
thread::_State::~_State() {}

void thread::_M_start_thread(_State_ptr state, void (*)()) {
  run_new_thread([&](pthread_t self) {
    _M_id = id(self);
    run_state(state.get());
  });
}

void thread::join() {
  if (!joinable()) __throw_system_error(EINVAL);
  if (_M_id == this_thread::get_id()) __throw_system_error(EDEADLK);
  _M_id = id();
}

void thread::detach() {
  if (!joinable()) __throw_system_error(EINVAL);
  _M_id = id();
}

unsigned int thread::hardware_concurrency() noexcept { return 1; }
}  // namespace std

// A POSIX thread runs the same way: its routine to the end at once, and
// pthread_join hands back what it returned. (std::thread's constructor
// names pthread_create so that a program starting threads links them in.)
namespace {
std::map<pthread_t, void *> &finished_threads() {
  static std::map<pthread_t, void *> results;
  return results;
}
}  // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *, void *(*start)(void *), void *arg) noexcept {
  void *result = nullptr;
  run_new_thread([&](pthread_t self) {
    *thread = self;
    result = start(arg);
  });
  finished_threads()[*thread] = result;
  return 0;
}

extern "C" int pthread_join(pthread_t thread, void **result) {
  auto it = finished_threads().find(thread);
  if (it == finished_threads().end()) return thread == __k_running_thread ? EDEADLK : ESRCH;
  if (result) *result = it->second;
  finished_threads().erase(it);
  return 0;
}

extern "C" int pthread_detach(pthread_t thread) noexcept {
  return finished_threads().erase(thread) ? 0 : ESRCH;
}
