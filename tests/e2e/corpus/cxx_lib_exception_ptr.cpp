// Exception pointers: std::current_exception inside and outside a handler,
// std::rethrow_exception of the same object (in its handler, after it, and
// through copies), the object destroyed when its last holder lets it go,
// and std::make_exception_ptr.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <exception>
#include <stdexcept>
#include <stdio.h>

struct Noisy {
  int v;
  explicit Noisy(int v) : v(v) {}
  Noisy(const Noisy &o) : v(o.v) { printf("copy %d\n", v); }
  ~Noisy() { printf("destroy %d\n", v); }
};

static std::exception_ptr capture(int v) {
  try {
    throw Noisy(v);
  } catch (...) {
    return std::current_exception();
  }
}

int main() {
  printf("outside a handler: %d\n", std::current_exception() == nullptr);

  std::exception_ptr p = capture(1);
  printf("held after its handler: %d\n", p != nullptr);
  const Noisy *first = 0;
  try {
    std::rethrow_exception(p);
  } catch (const Noisy &n) {
    first = &n;
    printf("again %d\n", n.v);
  }
  std::exception_ptr q = p;
  p = nullptr;
  try {
    std::rethrow_exception(q);
  } catch (const Noisy &n) {
    printf("same object %d\n", &n == first);
  }
  printf("releasing\n");
  q = nullptr;
  printf("released\n");

  // In its own handler: the object the outer handler catches is the one thrown.
  try {
    try {
      throw Noisy(2);
    } catch (const Noisy &inner) {
      first = &inner;
      std::rethrow_exception(std::current_exception());
    }
  } catch (const Noisy &outer) {
    printf("rethrown in its handler %d %d\n", outer.v, &outer == first);
  }

  // A pointer outlives a handler that rethrows with "throw;".
  std::exception_ptr kept;
  try {
    try {
      throw std::out_of_range("range");
    } catch (...) {
      kept = std::current_exception();
      throw;
    }
  } catch (const std::logic_error &e) {
    printf("outer %s\n", e.what());
  }
  try {
    std::rethrow_exception(kept);
  } catch (const std::exception &e) {
    printf("kept %s\n", e.what());
  }

  std::exception_ptr made = std::make_exception_ptr(std::runtime_error("made"));
  for (int i = 0; i < 2; ++i) {
    try {
      std::rethrow_exception(made);
    } catch (const std::runtime_error &e) {
      printf("%s %d\n", e.what(), i);
    }
  }
  std::exception_ptr noisy = std::make_exception_ptr(Noisy(3));
  printf("made noisy\n");
  noisy = nullptr;
  printf("end\n");
  return 0;
}
