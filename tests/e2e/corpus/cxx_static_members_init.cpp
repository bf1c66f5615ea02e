// Static data members and namespace-scope objects with constructors,
// initialized in the order of their definitions across namespaces.
#include <stdio.h>
struct Reg {
  int id;
  Reg(int i) : id(i) { printf("Reg %d\n", id); }
  ~Reg() { printf("~Reg %d\n", id); }
};
struct Holder {
  static Reg shared;
  static int plain;
};
namespace outer {
Reg a(1);
namespace inner {
Reg b(2);
}
}  // namespace outer
Reg Holder::shared(3);
int Holder::plain = 7;
Reg last(4);
int main() {
  printf("%d %d %d %d %d\n", outer::a.id, outer::inner::b.id, Holder::shared.id, Holder::plain, last.id);
  return 0;
}
