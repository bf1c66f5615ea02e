// What code of the C++ library's <memory> calls in the C and C++
// libraries: the C library's threads as one thread (each lock succeeds at
// once, as the GNU C library's do before a second thread starts; waiting
// on a condition cannot end, so it stops the program), the exception
// pointers the shared pointers' errors carry, type_info equality, and the
// tables of the library's exception classes, whose destructors are their
// key functions.
#include <stdlib.h>
#include <typeinfo>

extern "C" {
char __libc_single_threaded = 1;
int pthread_mutex_init(void *, const void *) { return 0; }
int pthread_mutex_destroy(void *) { return 0; }
int pthread_mutex_lock(void *) { return 0; }
int pthread_mutex_trylock(void *) { return 0; }
int pthread_mutex_unlock(void *) { return 0; }
int pthread_mutexattr_init(void *) { return 0; }
int pthread_mutexattr_destroy(void *) { return 0; }
int pthread_mutexattr_settype(void *, int) { return 0; }
int pthread_cond_broadcast(void *) { return 0; }
int pthread_cond_signal(void *) { return 0; }
int pthread_cond_destroy(void *) { return 0; }
int pthread_cond_wait(void *, void *) {
  abort();
  return 0;
}
int pthread_setcanceltype(int, int *old) {
  if (old) *old = 0;
  return 0;
}
}

namespace std {
bool type_info::operator==(const type_info &other) const { return __equal(other); }

namespace __exception_ptr {
// The held exception object; none is ever made here (current_exception
// answers the null pointer), so the counts have nothing to do.
class exception_ptr {
 public:
  exception_ptr() : object(0) {}
  ~exception_ptr();
  void _M_addref();
  void _M_release();

 private:
  void *object;
};
exception_ptr::~exception_ptr() {}
void exception_ptr::_M_addref() {}
void exception_ptr::_M_release() {}
}  // namespace __exception_ptr

__exception_ptr::exception_ptr current_exception() { return __exception_ptr::exception_ptr(); }
void rethrow_exception(__exception_ptr::exception_ptr) { abort(); }

class exception {
 public:
  virtual ~exception();
  virtual const char *what() const;
};
class bad_cast : public exception {
 public:
  ~bad_cast();
  const char *what() const;
};
class bad_typeid : public exception {
 public:
  ~bad_typeid();
  const char *what() const;
};
class bad_exception : public exception {
 public:
  ~bad_exception();
  const char *what() const;
};
class nested_exception {
 public:
  virtual ~nested_exception();

 private:
  __exception_ptr::exception_ptr nested;
};
bad_cast::~bad_cast() {}
const char *bad_cast::what() const { return "std::bad_cast"; }
bad_typeid::~bad_typeid() {}
const char *bad_typeid::what() const { return "std::bad_typeid"; }
bad_exception::~bad_exception() {}
const char *bad_exception::what() const { return "std::bad_exception"; }
nested_exception::~nested_exception() {}
}  // namespace std

// A failed dynamic_cast to a reference and typeid of a null pointer's
// object throw, for a handler to catch.
extern "C" void __cxa_bad_cast() { throw std::bad_cast(); }
extern "C" void __cxa_bad_typeid() { throw std::bad_typeid(); }
