// Nested exceptions and exception pointers thrown again while another
// exception is handled: std::throw_with_nested and std::rethrow_if_nested
// walked from the outer handler (the inner exception is still caught below
// it), std::rethrow_exception of an exception whose handler is active under
// a newer one, of one being handled right now, and of one in flight through
// a destructor's handler; each object destroyed once, when its last holder
// lets it go.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <exception>
#include <stdexcept>
#include <stdio.h>
#include <string>

struct Noisy {
  int v;
  explicit Noisy(int v) : v(v) {}
  Noisy(const Noisy &o) : v(o.v) { printf("copy %d\n", v); }
  ~Noisy() { printf("destroy %d\n", v); }
};

static void print_exception(const std::exception &e, int level) {
  printf("%*s%s\n", level * 2, "", e.what());
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception &inner) {
    print_exception(inner, level + 1);
  } catch (const Noisy &n) {
    printf("%*snoisy %d\n", (level + 1) * 2, "", n.v);
  }
}

static void open_file(int n) {
  try {
    if (n == 0) throw std::runtime_error("no such file");
    throw Noisy(n);
  } catch (...) {
    std::throw_with_nested(std::runtime_error("cannot open file " + std::to_string(n)));
  }
}

static void load(int n) {
  try {
    open_file(n);
  } catch (...) {
    std::throw_with_nested(std::logic_error("cannot load"));
  }
}

// The held exception is thrown again from inside a handler of another one.
static void under_another(void) {
  std::exception_ptr held;
  try {
    throw Noisy(10);
  } catch (...) {
    held = std::current_exception();
    try {
      throw Noisy(11);
    } catch (const Noisy &second) {
      try {
        std::rethrow_exception(held);
      } catch (Noisy &first) {
        printf("again %d under %d\n", first.v, second.v);
        first.v = 12;
      }
    }
  }
  try {
    std::rethrow_exception(held);
  } catch (const Noisy &n) {
    printf("after both %d\n", n.v);
  }
}

// The exception being handled thrown again through a pointer, twice deep.
static void same_twice(void) {
  try {
    throw Noisy(20);
  } catch (...) {
    std::exception_ptr p = std::current_exception();
    try {
      try {
        std::rethrow_exception(p);
      } catch (Noisy &n) {
        ++n.v;
        std::rethrow_exception(p);
      }
    } catch (const Noisy &n) {
      printf("same %d\n", n.v);
    }
    printf("outer still holds it\n");
  }
}

static std::exception_ptr keep;

struct Unwinder {
  ~Unwinder() {
    // A destructor run by the unwinding of the kept exception throws it again.
    try {
      std::rethrow_exception(keep);
    } catch (const Noisy &n) {
      printf("in destructor %d, uncaught %d\n", n.v, std::uncaught_exception());
    }
  }
};

static void in_flight(void) {
  try {
    try {
      throw Noisy(30);
    } catch (...) {
      keep = std::current_exception();
      Unwinder u;
      throw;
    }
  } catch (const Noisy &n) {
    printf("caught in flight %d\n", n.v);
  }
  keep = std::exception_ptr();
  printf("released\n");
}

int main(void) {
  for (int n = 0; n < 2; ++n) {
    try {
      load(n);
    } catch (const std::exception &e) {
      print_exception(e, 0);
    }
  }
  under_another();
  same_twice();
  in_flight();
  return 0;
}
