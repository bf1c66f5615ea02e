// std::terminate called from inside a catch, with a handler that returns:
// the handler sees the caught exception (std::current_exception), and the
// program aborts when it returns (status 134 from the shell), as it does
// for a call with nothing being handled (no argument).
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// ARGS: held
#include <cstdio>
#include <exception>
#include <stdexcept>

static int calls;
static void returning_handler() {
  ++calls;
  std::exception_ptr p = std::current_exception();
  std::printf("handler call %d, exception %s\n", calls, p ? "present" : "absent");
  if (p) {
    try {
      std::rethrow_exception(p);
    } catch (const std::exception &e) {
      std::printf("  it is %s\n", e.what());
    }
  }
  std::fflush(stdout);
}

int main(int argc, char **) {
  std::set_terminate(returning_handler);
  if (argc > 1) {
    try {
      throw std::runtime_error("held");
    } catch (...) {
      std::terminate();
    }
  }
  std::terminate();
  std::printf("not reached\n");
  return 0;
}
