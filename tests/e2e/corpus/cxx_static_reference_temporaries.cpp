// temporaries bound to references of static storage (file scope, in a
// namespace, local static) live to the end of the program: constructed
// in order with the other objects, destroyed at exit in reverse order
#include <stdio.h>
struct T {
  int v;
  T(int x) : v(x) { printf("T(%d)\n", v); }
  ~T() { printf("~T(%d)\n", v); }
};
struct Later {
  ~Later() { printf("~Later\n"); }
};
const T &r = T(5);
Later later;
namespace ns {
const T &nr = T(6);
}
int local(int k) {
  static const T &lr = T(k);
  return lr.v;
}
int main() {
  printf("main %d %d\n", r.v, ns::nr.v);
  printf("local %d %d\n", local(7), local(8));
  return 0;
}
