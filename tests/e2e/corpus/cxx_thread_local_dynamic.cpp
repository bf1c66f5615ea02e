// Thread-local variables initialized at run time: at file scope (also
// static and static data members) they are initialized by the unit's
// thread-local initialization routine the first time the thread uses one
// of them (through their wrappers), not at start-up; local ones the first
// time control passes their declaration. Their destructors run when the
// thread ends, before those of the static objects.
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("T(%d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
};
static int next_value() { static int n = 10; printf("next %d\n", n); return n++; }
thread_local int counter = next_value();
thread_local T object(counter + 100);
static thread_local T own(7);
// References initialized at run time: reached through their wrappers too.
static int store = 7;
static int& pick() {
  printf("pick\n");
  return store;
}
thread_local int& alias = counter;
thread_local int& other = pick();
// A temporary bound to one: the thread's own, destroyed with the thread.
thread_local const T& bound = T(counter + 200);
struct Holder { static thread_local T member; };
thread_local T Holder::member(42);
T global(1);

static int local(int k) {
  thread_local T once(k);
  thread_local int calls = next_value();
  thread_local const T& kept = T(k + 50);
  calls += kept.v;
  return once.v + calls++;
}

int main() {
  printf("main\n");
  printf("%d\n", counter);
  printf("%d %d\n", object.v, own.v);
  counter += 5;
  printf("%d %d\n", counter, Holder::member.v);
  printf("%d %d\n", local(3), local(4));
  alias += 3;
  other += 1;
  printf("%d %d %d %d\n", counter, alias, other, store);
  printf("bound %d\n", bound.v);
  int* p = &alias;
  *p = 99;
  printf("%d\n", counter);
  return 0;
}
