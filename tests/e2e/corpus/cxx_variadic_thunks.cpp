// Virtual functions with variable arguments overridden in a class whose
// base does not start it (a fixed this-adjusting thunk), through a
// virtual base (a vcall-offset thunk) and past a base larger than a
// 16-bit offset: the thunks pass every argument on, the variable ones too.
#include <stdio.h>
#include <stdarg.h>
struct Sink { virtual int put(const char* f, ...) = 0; int s = 0; };
struct Named { virtual ~Named() {} virtual const char* name() { return "named"; } char pad[40000]; };
struct Big { char pad[40000]; virtual void z() {} };
struct Log : Named, Sink {
  int total = 0;
  int put(const char* f, ...) override {
    va_list ap; va_start(ap, f);
    for (const char* c = f; *c; ++c) if (*c == 'd') total += va_arg(ap, int); else if (*c == 'f') total += (int)va_arg(ap, double);
    va_end(ap);
    return total;
  }
};
struct V : virtual Sink { int put(const char* f, ...) override { va_list ap; va_start(ap, f); int r = va_arg(ap, int) * 2; va_end(ap); return r; } };
struct W : Big, V {};
struct X : virtual V { int x = 1; };
int main() {
  Log l; Sink* s = &l;
  printf("%d\n", s->put("dd", 3, 4));
  printf("%d\n", s->put("fdf", 1.5, 2, 3.5));
  W w; Sink* ws = &w; printf("%d\n", ws->put("d", 21));
  X x; Sink* xs = &x; printf("%d\n", xs->put("d", 5));
  V* xv = &x; printf("%d\n", xv->put("d", 6));
  return 0;
}
