// EXCEPTIONS
// RAII with exceptions: a scope guard class that runs a lambda unless
// dismissed, a transaction rolling back on a thrown error, objects built
// before a throw destroyed in reverse order, a function-try-block on a
// constructor, rethrow, exception class hierarchy caught by base
// reference, and noexcept functions.
#include <stdio.h>
template <class F> class Guard {
  F f; bool active;
 public:
  explicit Guard(F fn) : f(fn), active(true) {}
  Guard(Guard&& o) : f(o.f), active(o.active) { o.active = false; }
  ~Guard() { if (active) f(); }
  void dismiss() { active = false; }
};
template <class F> Guard<F> on_exit(F f) { return Guard<F>(f); }
struct Error { int code; virtual const char* what() const { return "error"; } virtual ~Error() {} };
struct IoError : Error { const char* what() const override { return "io"; } };
struct Tracked {
  const char* n;
  explicit Tracked(const char* s) : n(s) { printf("+%s ", n); }
  ~Tracked() { printf("-%s ", n); }
};
struct Account { int balance; };
void transfer(Account& from, Account& to, int amount, bool fail) {
  int saved_from = from.balance, saved_to = to.balance;
  auto undo = on_exit([&] { from.balance = saved_from; to.balance = saved_to; printf("rolled back "); });
  from.balance -= amount;
  if (fail) { IoError e; e.code = amount; throw e; }
  to.balance += amount;
  undo.dismiss();
}
struct Fragile {
  Tracked t;
  Fragile(int k) try : t("member") {
    if (k < 0) throw Error{};
  } catch (Error&) {
    printf("ctor caught ");
  }
};
int safe_div(int a, int b) noexcept { return b ? a / b : 0; }
void level2() { Tracked a("a"); Tracked b("b"); throw 42; }
void level1() {
  Tracked c("c");
  try { level2(); } catch (int v) { printf("rethrowing %d ", v); throw; }
}
int main() {
  Account x{100}, y{5};
  transfer(x, y, 30, false);
  printf("x %d y %d\n", x.balance, y.balance);
  try { transfer(x, y, 50, true); } catch (const Error& e) { printf("caught %s %d\n", e.what(), e.code); }
  printf("x %d y %d\n", x.balance, y.balance);
  try { level1(); } catch (int v) { printf("outer %d\n", v); }
  try { Fragile f(-1); } catch (const Error& e) { printf("from ctor: %s\n", e.what()); }
  printf("div %d %d noexcept %d\n", safe_div(7, 2), safe_div(1, 0), (int)noexcept(safe_div(1, 1)));
  return 0;
}
