// Pointers to members: data member pointers chosen at run time to sort by
// a field, member function pointers in a dispatch table, a pointer to a
// virtual member called through base and derived objects, pointers to base
// members converted to derived, ->* through a pointer, member pointers deduced
// by templates, and comparisons of member pointers with null.
#include <stdio.h>
struct Employee { const char* name; int age; int salary; };
typedef int Employee::*Field;
void sort_by(Employee* e, int n, Field f) {
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && e[j].*f < e[j - 1].*f; --j) { Employee t = e[j]; e[j] = e[j - 1]; e[j - 1] = t; }
}
struct Calc {
  long acc = 0;
  long add(long v) { return acc += v; }
  long sub(long v) { return acc -= v; }
  long mul(long v) { return acc *= v; }
  long peek(long) const { return acc; }
};
struct Animal {
  virtual const char* speak() const { return "..."; }
  const char* kind() const { return "animal"; }
  int legs = 4;
  virtual ~Animal() {}
};
struct Bird : Animal {
  const char* speak() const override { return "tweet"; }
  int wings = 2;
  Bird() { legs = 2; }
};
template <class C, class M> M get(const C& c, M C::*m) { return c.*m; }
template <class C, class F> long call(C& c, F f, long v) { return (c.*f)(v); }
int main() {
  Employee staff[] = {{"ann", 41, 5200}, {"bob", 29, 6100}, {"cid", 35, 4800}, {"dee", 23, 5900}};
  Field fields[] = {&Employee::age, &Employee::salary};
  for (Field f : fields) {
    sort_by(staff, 4, f);
    for (const Employee& e : staff) printf("%s ", e.name);
    printf("\n");
  }
  struct { char op; long (Calc::*fn)(long); } table[] = {{'+', &Calc::add}, {'-', &Calc::sub}, {'*', &Calc::mul}};
  Calc c;
  Calc* pc = &c;
  const char* prog = "+5*3-4*7";
  for (const char* p = prog; *p; p += 2)
    for (auto& t : table)
      if (t.op == *p) (pc->*t.fn)(p[1] - '0');
  long (Calc::*peek)(long) const = &Calc::peek;
  printf("calc %ld peek %ld\n", c.acc, (c.*peek)(0));
  const char* (Animal::*say)() const = &Animal::speak;
  const char* (Animal::*kind)() const = &Animal::kind;
  Bird b; Animal a;
  Animal& ra = b;
  printf("%s %s %s %s\n", (a.*say)(), (ra.*say)(), (b.*say)(), (b.*kind)());
  int Bird::*bl = &Animal::legs;  // base member as a member of the derived class
  int Bird::*bw = &Bird::wings;
  printf("bird legs %d wings %d animal legs %d\n", b.*bl, b.*bw, a.*(&Animal::legs));
  int Employee::*none = nullptr;
  printf("null %d eq %d ne %d\n", none == nullptr, fields[0] == &Employee::age, fields[0] != fields[1]);
  printf("tmpl %d %ld\n", get(staff[0], &Employee::salary), call(c, &Calc::add, 100));
  return 0;
}
