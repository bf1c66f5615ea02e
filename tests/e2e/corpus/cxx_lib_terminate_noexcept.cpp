// The terminate and unexpected handlers: std::set_terminate and
// std::get_terminate (the default handler is not null), std::get_unexpected
// (std::terminate by default), a throw() list whose unexpected handler
// throws an allowed exception, and an exception that would leave a
// noexcept routine: the frames below it are unwound, then the handler sees
// the exception as the one handled (std::current_exception, its nested
// exception through std::rethrow_if_nested, std::uncaught_exceptions 0) and
// ends the program with a status of its own.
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
  ~Guard() { std::printf("%s destroyed (uncaught %d)\n", name, std::uncaught_exceptions()); }
};

static void print_nested(const std::exception &e, int depth) {
  std::printf("%*s%s\n", depth * 2, "", e.what());
  try {
    std::rethrow_if_nested(e);
  } catch (const std::exception &inner) {
    print_nested(inner, depth + 1);
  } catch (int v) {
    std::printf("%*sint %d\n", depth * 2 + 2, "", v);
  }
}

static void on_terminate() {
  std::printf("terminate handler: uncaught %d\n", std::uncaught_exceptions());
  std::exception_ptr p = std::current_exception();
  if (!p) {
    std::printf("no exception\n");
  } else {
    try {
      std::rethrow_exception(p);
    } catch (const std::exception &e) {
      print_nested(e, 1);
    }
  }
  std::fflush(stdout);
  std::_Exit(7);
}

static void on_unexpected() {
  std::printf("unexpected handler\n");
  throw 99;
}

void listed(int k) throw(int) {
  if (k) throw std::runtime_error("not listed");
}

void parse(int k) {
  Guard g{"parse's guard"};
  try {
    if (k > 1) throw std::out_of_range("field 3");
  } catch (...) {
    std::throw_with_nested(std::runtime_error("reading the record"));
  }
}
void load(int k) {
  Guard g{"load's guard"};
  parse(k);
}
void run(int k) noexcept {
  Guard g{"run's guard"};
  load(k);
  std::printf("run %d done\n", k);
}

int main() {
  std::terminate_handler first = std::set_terminate(on_terminate);
  std::printf("default terminate handler %s\n", first ? "set" : "null");
  std::printf("ours installed %d\n", std::get_terminate() == on_terminate);
  std::printf("default unexpected is terminate %d\n", std::get_unexpected() == std::terminate);
  std::unexpected_handler old = std::set_unexpected(on_unexpected);
  std::printf("old unexpected is terminate %d\n", old == std::terminate);
  try {
    listed(0);
    listed(1);
  } catch (int v) {
    std::printf("caught %d from listed\n", v);
  }
  std::set_unexpected(nullptr);
  std::printf("reset unexpected is terminate %d\n", std::get_unexpected() == std::terminate);
  run(0);
  run(2);
  std::printf("not reached\n");
  return 0;
}
