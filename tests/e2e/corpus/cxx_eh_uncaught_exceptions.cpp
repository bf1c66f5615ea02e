// EXCEPTIONS
// std::uncaught_exceptions() and std::uncaught_exception(): the exceptions
// thrown and not yet caught. Seen from destructors run while unwinding,
// from handlers, from the copy of a handler's by-value parameter (made
// before the catch begins), after a rethrow, with an exception thrown and
// caught inside a destructor that unwinding runs, through an exception
// specification that lets the exception pass and from the unexpected
// handler (it runs with the exception caught).
#include <stdio.h>

namespace std {
int uncaught_exceptions() throw();
bool uncaught_exception() throw();
typedef void (*unexpected_handler)();
unexpected_handler set_unexpected(unexpected_handler) throw();
}  // namespace std

static void show(const char *where) {
  printf("%-28s %d %d\n", where, std::uncaught_exceptions(), (int)std::uncaught_exception());
}

struct Probe {
  const char *name;
  explicit Probe(const char *n) : name(n) {}
  ~Probe() { show(name); }
};

struct Copied {
  int v;
  explicit Copied(int x) : v(x) {}
  Copied(const Copied &o) : v(o.v) { show("copy of the parameter"); }
};

// A destructor that throws and catches while an outer exception unwinds.
struct Nested {
  ~Nested() {
    show("nested: before");
    try {
      Probe p("nested: unwinding inner");
      throw 2;
    } catch (int) {
      show("nested: inner handler");
    }
    show("nested: after");
  }
};

static void thrower() {
  Probe p("unwinding");
  throw 1;
}

static void allowed() throw(int) {
  Probe p("through a specification");
  throw 3;
}

static void on_unexpected() {
  show("unexpected handler");
  throw 4;
}

static void disallowed() throw(int) {
  Probe p("before unexpected");
  throw 5.0;
}

int main() {
  show("start");
  try {
    thrower();
  } catch (int) {
    show("handler");
  }
  show("after the handler");

  try {
    throw Copied(7);
  } catch (Copied c) {
    show("by-value handler");
  }

  try {
    try {
      thrower();
    } catch (int) {
      Probe p("unwinding a rethrow");
      show("inner handler");
      throw;
    }
  } catch (int) {
    show("outer handler");
  }

  try {
    Nested n;
    throw 1;
  } catch (int) {
    show("after nested");
  }

  // A new exception thrown inside a handler: the first one, caught, is no
  // longer counted.
  try {
    try {
      throw 1;
    } catch (int) {
      try {
        Probe p("second while first caught");
        throw 2;
      } catch (int) {
        show("second caught");
      }
    }
  } catch (...) {
  }

  try {
    allowed();
  } catch (int) {
    show("specification passed");
  }

  std::set_unexpected(on_unexpected);
  try {
    disallowed();
  } catch (int) {
    show("unexpected replaced");
  }
  show("end");
  return std::uncaught_exceptions();
}
