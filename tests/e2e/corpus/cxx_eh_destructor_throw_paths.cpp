// EXCEPTIONS
// Exceptions passing through destructors: locals and full-expression
// temporaries are destroyed in reverse order as an exception passes; a
// rethrow from a handler nested in another handler rethrows the inner
// exception, and the outer one is current again once the inner handler
// ends; a catch (...) that rethrows at every level of a recursion.
#include <stdio.h>
static int depth_log = 0;
struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("  +%d\n", id); }
  Noisy(const Noisy &o) : id(o.id + 100) { printf("  +%d (copy)\n", id); }
  ~Noisy() { printf("  -%d\n", id); }
  int get() const { return id; }
};
static int thrower(int v, int limit) {
  if (v > limit) throw v;
  return v;
}
static int sum3(int a, int b, int c) { return a + b + c; }
static int temporaries(int limit) {
  Noisy a(1);
  // The temporaries of the full expression are destroyed before a.
  return sum3(Noisy(2).get(), thrower(Noisy(3).get(), limit), Noisy(4).get());
}
static void nested_rethrow(int mode) {
  try {
    try {
      Noisy n(20);
      throw 1;
    } catch (int outer) {
      printf("  outer handler %d\n", outer);
      try {
        Noisy m(21);
        throw 2.5;
      } catch (double inner) {
        printf("  inner handler %d\n", (int)(inner * 2));
        if (mode == 0) throw;  // rethrows 2.5
      }
      if (mode == 1) throw;  // rethrows 1 again: the inner one is finished
      printf("  outer handler ends\n");
    }
  } catch (int i) {
    printf("  caught int %d\n", i);
  } catch (double d) {
    printf("  caught double %d\n", (int)(d * 10));
  }
}
static void catch_all_rethrow(int n) {
  Noisy keep(30 + n);
  try {
    if (n > 0) catch_all_rethrow(n - 1);
    else throw Noisy(99);
  } catch (...) {
    printf("  pass through level %d\n", n);
    ++depth_log;
    throw;
  }
}
int main() {
  for (int limit = 4; limit >= 2; --limit) {
    printf("temporaries limit %d\n", limit);
    try {
      printf("  result %d\n", temporaries(limit));
    } catch (int v) {
      printf("  caught %d\n", v);
    }
  }
  for (int m = 0; m <= 2; ++m) {
    printf("nested rethrow %d\n", m);
    nested_rethrow(m);
  }
  printf("catch-all rethrow\n");
  try {
    catch_all_rethrow(2);
  } catch (Noisy &n) {
    printf("  caught Noisy %d after %d levels\n", n.get(), depth_log);
  }
  return 0;
}
