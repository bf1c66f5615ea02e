// A destructor that throws while an exception is unwinding its frame ends
// the program in std::terminate: the destructors that ran before it did
// their work, the ones after it do not run, and the terminate handler sees
// the destructor's exception (not the first one). Before that, a
// destructor that throws with no exception in flight is caught as usual,
// and a terminate handler put back with std::set_terminate is the one
// called.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace std {
int uncaught_exceptions() noexcept;
}

struct Guard {
  const char *name;
  ~Guard() { std::printf("%s destroyed\n", name); }
};
struct Closing {
  int code;
  ~Closing() noexcept(false) {
    std::printf("closing %d, uncaught %d\n", code, std::uncaught_exceptions());
    throw code;
  }
};

static void wrong_handler() {
  std::printf("wrong handler\n");
  std::_Exit(1);
}
static void on_terminate() {
  try {
    throw;
  } catch (const std::exception &e) {
    std::printf("terminate for %s\n", e.what());
  } catch (int v) {
    std::printf("terminate for int %d\n", v);
  }
  std::fflush(stdout);
  std::_Exit(9);
}

void quiet() {
  Guard g{"quiet's guard"};
  Closing c{1};
}
void noisy() {
  Guard a{"first guard"};
  Closing c{2};
  Guard b{"last guard"};
  throw std::logic_error("first exception");
}

int main() {
  std::set_terminate(wrong_handler);
  std::terminate_handler previous = std::set_terminate(on_terminate);
  std::printf("previous was ours %d\n", previous == wrong_handler);
  try {
    quiet();
  } catch (int v) {
    std::printf("caught %d\n", v);
  }
  try {
    noisy();
  } catch (...) {
    std::printf("not reached\n");
  }
  return 0;
}
