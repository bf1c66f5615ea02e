// A constructor constructs its bases in declaration order, then its
// members in declaration order, then runs its body; the destructor runs
// its body, then destroys members and bases in the opposite order.
#include <stdio.h>
struct Part {
  const char *name;
  Part(const char *n) : name(n) { printf("Part %s\n", name); }
  ~Part() { printf("~Part %s\n", name); }
};
struct Base1 {
  Part p;
  Base1() : p("b1.p") { printf("Base1\n"); }
  ~Base1() { printf("~Base1\n"); }
};
struct Base2 {
  int x;
  Base2(int v) : x(v) { printf("Base2 %d\n", x); }
  ~Base2() { printf("~Base2 %d\n", x); }
};
struct Derived : Base1, Base2 {
  Part first;
  int plain;
  Part second;
  // Written in another order: the declared order counts.
  Derived() : second("second"), plain(5), first("first"), Base2(2) { printf("Derived %d\n", plain); }
  ~Derived() { printf("~Derived\n"); }
};
struct More : Derived {
  Part last;
  More() : last("last") { printf("More\n"); }
  ~More() { printf("~More\n"); }
};
int main() {
  {
    Derived d;
    printf("x=%d plain=%d %s %s\n", d.x, d.plain, d.first.name, d.second.name);
  }
  More m;
  Base2 &b2 = m;
  printf("through base %d\n", b2.x);
  return 0;
}
