// class declarations: access, friends, static and const members, nested
// and local classes, copy/move special members, explicit constructors,
// default/delete, conversion constructors in overload resolution
#include <stdio.h>
class Account {
  int cents_;
  static int count_;
  friend int peek(const Account&);
  friend class Auditor;
 public:
  explicit Account(int c) : cents_(c) { ++count_; }
  // Each special member alters the value in its own way (copy adds 1, move adds 2, copy assignment
  // multiplies by 10, move assignment by 100), so the final number tells which ones ran.
  Account(const Account& o) : cents_(o.cents_ + 1) { ++count_; }
  // The source is zeroed but still counted until its own destructor runs, so constructors and
  // destructor must stay paired for count_ to balance.
  Account(Account&& o) : cents_(o.cents_ + 2) { o.cents_ = 0; ++count_; }
  Account& operator=(const Account& o) { cents_ = o.cents_ * 10; return *this; }
  Account& operator=(Account&& o) { cents_ = o.cents_ * 100; o.cents_ = -1; return *this; }
  ~Account() { --count_; }
  int cents() const { return cents_; }
  static int count() { return count_; }
};
int Account::count_ = 0;
int peek(const Account& a) { return a.cents_; }
class Auditor { public: static int twice(const Account& a) { return a.cents_ * 2; } };
struct NoCopy {
  int v;
  NoCopy(int x) : v(x) {}
  NoCopy(const NoCopy&) = delete;
  // Declaring the copy constructor suppresses the implicit move, so this default is what lets
  // make_nc return its local by value.
  NoCopy(NoCopy&&) = default;
};
NoCopy make_nc(int x) { NoCopy n(x); return n; }
struct Conv { int v; Conv(int x) : v(x * 3) {} };
int pick(Conv c) { return c.v; }
int pick2(long l) { return (int)l; }
int pick2(Conv c) { return c.v + 1000; }
// A returned parameter is moved, not elided: 3 becomes 5 in f.
Account transfer(Account a) { return a; }
int main() {
  int before = Account::count();
  {
    Account a(10);
    Account b = a;
    Account c(static_cast<Account&&>(a));
    Account d(5);
    d = b;
    Account e(1);
    e = Account(7);
    Account f = transfer(Account(3));
    printf("%d %d %d %d %d %d %d\n", a.cents(), b.cents(), c.cents(), d.cents(), e.cents(), peek(f),
           Account::count() - before);
    printf("%d\n", Auditor::twice(c));
  }
  printf("%d\n", Account::count() - before);
  NoCopy n = make_nc(4);
  NoCopy m(static_cast<NoCopy&&>(n));
  // For pick2(5) the standard conversion int to long beats the user-defined one to Conv, giving 5.
  // The sum is 15 + 5 + 1003 = 1023.
  printf("%d %d\n", m.v, pick(5) + pick2(5) + pick2(Conv(1)));
  return 0;
}
