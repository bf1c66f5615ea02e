// What code of the C++ library's <memory> and <exception> calls in the C
// and C++ libraries (the C library's threads are kcxxthreads.cpp's): the
// exception pointers (std::current_exception, std::rethrow_exception),
// type_info equality and order, and the
// tables of the library's exception classes, whose destructors are their
// key functions, and the unexpected handler's run.
#include <stdlib.h>
#include <string.h>
#include <typeinfo>

extern "C" char __libc_single_threaded = 1;

extern "C" {
void *__kcxx_current_exception(void);
void __kcxx_exception_addref(void *object);
void __kcxx_exception_release(void *object);
void __kcxx_rethrow_exception(void *object);
}

namespace std {
namespace __exception_ptr {
class exception_ptr;
}
void rethrow_exception(__exception_ptr::exception_ptr);

bool type_info::operator==(const type_info &other) const { return __equal(other); }

// Types are ordered by name; names local to a unit ("*" first), which only
// the same object has, are ordered by address when both are local.
bool type_info::before(const type_info &other) const {
  if (__name[0] != '*' || other.__name[0] != '*') return strcmp(__name, other.__name) < 0;
  return __name < other.__name;
}

namespace __exception_ptr {
// A counted hold on an exception object; the exception handling run-time
// (kcxxeh.c) keeps the counts.
class exception_ptr {
 public:
  explicit exception_ptr(void *object);
  exception_ptr(const exception_ptr &other);
  ~exception_ptr();
  void _M_addref();
  void _M_release();
  void *_M_get() const;

 private:
  friend void std::rethrow_exception(exception_ptr);
  void *object;
};

exception_ptr::exception_ptr(void *object) : object(object) {
  if (object) _M_addref();
}
exception_ptr::exception_ptr(const exception_ptr &other) : object(other.object) {
  if (object) _M_addref();
}
exception_ptr::~exception_ptr() {
  if (object) _M_release();
}
void exception_ptr::_M_addref() { __kcxx_exception_addref(object); }
void exception_ptr::_M_release() { __kcxx_exception_release(object); }
void *exception_ptr::_M_get() const { return object; }
}  // namespace __exception_ptr

// The exception being handled; none outside a handler.
__exception_ptr::exception_ptr current_exception() {
  return __exception_ptr::exception_ptr(__kcxx_current_exception());
}

// A null pointer ends the program, as the library does.
void rethrow_exception(__exception_ptr::exception_ptr held) {
  if (!held.object) abort();
  __kcxx_rethrow_exception(held.object);
}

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

namespace std {
typedef void (*unexpected_handler)();
unexpected_handler get_unexpected();
void terminate();
}
// The unexpected handler for an exception a routine's throw() list does
// not allow, and for std::unexpected: kcxxeh.c jumps
// here as if the routine had called it, so that an exception the handler
// throws goes to that routine (its list is checked again). A handler that
// returns ends the program.
extern "C" void __kcxx_run_unexpected() {
  std::get_unexpected()();
  std::terminate();
}
// Thrown in place of an exception of the handler's that the list does not
// allow (the list may allow this one).
extern "C" void __kcxx_throw_bad_exception() { throw std::bad_exception(); }

// A failed dynamic_cast to a reference and typeid of a null pointer's
// object throw, for a handler to catch.
extern "C" void __cxa_bad_cast() { throw std::bad_cast(); }
extern "C" void __cxa_bad_typeid() { throw std::bad_typeid(); }
// std::use_facet of a facet the locale does not have.
namespace std {
void __throw_bad_cast() { throw bad_cast(); }
}
