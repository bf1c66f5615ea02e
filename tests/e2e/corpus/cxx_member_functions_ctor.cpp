// Member functions of classes with constructors and destructors, called
// on locals, through pointers and references, and from constructors.
#include <stdio.h>
struct Account {
  const char *owner;
  int balance;
  Account(const char *o, int start) : owner(o), balance(0) {
    deposit(start);
    printf("open %s %d\n", owner, balance);
  }
  ~Account() { printf("close %s %d\n", owner, balance); }
  void deposit(int n) { balance += n; }
  bool withdraw(int n) {
    if (n > balance) return false;
    balance -= n;
    return true;
  }
  int get() const { return balance; }
};
void transfer(Account &from, Account *to, int n) {
  if (from.withdraw(n)) to->deposit(n);
}
int main() {
  Account a("alice", 100);
  Account b("bob", 20);
  transfer(a, &b, 30);
  transfer(b, &a, 500);
  printf("%d %d\n", a.get(), b.get());
  return a.get() == 70 ? 0 : 1;
}
