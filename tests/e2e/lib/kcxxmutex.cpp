// What <mutex> and <condition_variable> leave to the compiled C++ library:
// std::call_once's hand-over to pthread_once (the function to run is kept
// in the thread's __once_callable and __once_call for __once_proxy) and the
// members of std::condition_variable that are not inline.
// CXX_LIBRARY
#include <condition_variable>
#include <mutex>

namespace std {
__thread void *__once_callable;
__thread void (*__once_call)();

extern "C" void __once_proxy() { __once_call(); }

condition_variable::condition_variable() noexcept = default;
condition_variable::~condition_variable() noexcept = default;
void condition_variable::wait(unique_lock<mutex> &lock) { _M_cond.wait(*lock.mutex()); }
void condition_variable::notify_one() noexcept { _M_cond.notify_one(); }
void condition_variable::notify_all() noexcept { _M_cond.notify_all(); }
}  // namespace std
