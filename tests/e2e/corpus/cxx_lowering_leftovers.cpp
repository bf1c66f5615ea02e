// forms a common program meets: new of an aggregate whose elements are
// computed, typeid of pointers (to fundamental types, to const, to
// classes, to pointers) and of enumerations (the names the objects carry),
// dynamic_cast to an rvalue reference (the object itself, not a copy), and
// rvalue references bound to class xvalues
#include <stdio.h>
#include <typeinfo>
struct Agg { int a; int b; int c[2]; };
enum Color { red, green };
struct P { virtual ~P() {} int p; };
struct Q : P { int q; };
static int f(int x) { return x * 2; }
int main(int argc, char**) {
  Agg* a = new Agg{argc, f(argc), {f(3), argc + 5}};
  printf("new %d %d %d %d\n", a->a, a->b, a->c[0], a->c[1]);
  delete a;
  Color* cp = 0;
  int* ip = 0;
  printf("%s %s %s %s\n", typeid(ip).name(), typeid(Color).name(), typeid(green).name(), typeid(cp).name());
  printf("%s %s %s %s\n", typeid(const char*).name(), typeid(P*).name(), typeid(const Q*).name(), typeid(int**).name());
  printf("same %d\n", &typeid(int*) == &typeid(ip));
  Q q;
  q.q = 9;
  P& pr = q;
  Q&& qr = dynamic_cast<Q&&>(static_cast<P&&>(pr));
  P&& moved = static_cast<P&&>(pr);
  printf("rvalue %d %d %d\n", &qr == &q, &moved == &pr, qr.q);
  return 0;
}
