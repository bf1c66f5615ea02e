// An exception that a routine's throw() list does not allow
// reaches the unexpected handler (std::set_unexpected), with the exception
// caught. A handler that returns ends the program in std::terminate; an
// exception it throws is checked against the list: an allowed one goes on
// from the routine, one not allowed is replaced by std::bad_exception when
// the list allows that, else the program ends with the handler's exception
// as the one handled. "throw()" reaches the handler too; std::unexpected
// called directly lets the handler's exception out. Each exception object
// is destroyed once. Mode 0 (no argument) runs the paths that go on, the
// others each end the program (lit eh/unexpected-handler.test runs them).
// EXCEPTIONS
// CXX_LIBRARY
#include <cstdio>
#include <cstdlib>
#include <exception>

struct Counted {
  static int live;
  int id;
  explicit Counted(int i) : id(i) { ++live; }
  Counted(const Counted& o) : id(o.id) { ++live; }
  ~Counted() { --live; }
};
int Counted::live;
struct A : Counted { explicit A(int i) : Counted(i) {} };
struct Derived : A { explicit Derived(int i) : A(i) {} };
struct B : Counted { explicit B(int i) : Counted(i) {} };
struct C : Counted { explicit C(int i) : Counted(i) {} };
struct Guard {
  const char* name;
  ~Guard() { std::printf("  %s destroyed\n", name); }
};

// What the handler does this time.
enum Action { returns, throws_derived, throws_c, rethrows, calls_listed, calls_unlisted };
Action action;
int handled;
bool direct_call;

void listed_only(int k) throw(A);
void with_bad(int k) throw(A, std::bad_exception);

void handler() {
  ++handled;
  // Called by std::unexpected, nothing is being handled.
  if (direct_call) std::printf("  handler %d\n", handled);
  else try {
    throw;
  } catch (Counted& c) {
    std::printf("  handler %d: id %d, uncaught %d\n", handled, c.id, std::uncaught_exception());
  }
  switch (action) {
    case returns: return;
    case throws_derived: throw Derived(20 + handled);
    case throws_c: throw C(30 + handled);
    case rethrows: throw;
    case calls_listed:
      // A violation inside the handler: a handler run of its own, whose
      // allowed exception is caught here; then one allowed for the first.
      action = throws_derived;
      try {
        listed_only(2);
      } catch (A& a) {
        std::printf("  inner caught A %d\n", a.id);
      }
      throw A(40);
    case calls_unlisted: break;
  }
}

void listed_only(int k) throw(A) {
  Guard g = {"listed_only's guard"};
  if (k) throw B(k);
}
void with_bad(int k) throw(A, std::bad_exception) {
  Guard g = {"with_bad's guard"};
  if (k) throw B(k);
}
void empty_list() throw() { throw B(9); }

void report() {
  try {
    throw;
  } catch (Counted& c) {
    std::printf("  terminate with id %d\n", c.id);
  } catch (std::bad_exception&) {
    std::printf("  terminate with bad_exception\n");
  }
  std::fflush(stdout);
  std::_Exit(7);
}

template <class F> void call(const char* what, F f) {
  std::printf("%s\n", what);
  try {
    f();
    std::printf("  returned\n");
  } catch (A& a) {
    std::printf("  caught A %d\n", a.id);
  } catch (std::bad_exception&) {
    std::printf("  caught bad_exception\n");
  } catch (...) {
    std::printf("  caught something else\n");
  }
  std::printf("  live %d\n", Counted::live);
}

void direct() { std::unexpected(); }

int main(int argc, char** argv) {
  const int mode = argc > 1 ? std::atoi(argv[1]) : 0;
  std::set_unexpected(handler);
  std::set_terminate(report);
  switch (mode) {
    case 0:
      // The same frame three times: each run of the handler is its own.
      for (int i = 0; i < 3; ++i) {
        action = throws_derived;
        call("allowed from the handler", [] { listed_only(1); });
      }
      action = throws_c;
      call("replaced by bad_exception", [] { with_bad(2); });
      action = rethrows;
      call("rethrown, replaced by bad_exception", [] { with_bad(3); });
      action = calls_listed;
      call("a violation inside the handler", [] { with_bad(4); });
      action = throws_derived;
      direct_call = true;
      call("std::unexpected", [] { direct(); });
      break;
    case 1:
      action = returns;
      call("the handler returns", [] { listed_only(5); });
      break;
    case 2:
      action = throws_c;
      call("not allowed, no bad_exception", [] { listed_only(6); });
      break;
    case 3:
      action = rethrows;
      call("rethrown, no bad_exception", [] { listed_only(7); });
      break;
    case 4:
      action = throws_derived;
      call("throw()", [] { empty_list(); });
      break;
    case 5:
      // The default handler is std::terminate.
      std::set_unexpected(nullptr);
      call("no handler", [] { with_bad(8); });
      break;
  }
  return 0;
}
