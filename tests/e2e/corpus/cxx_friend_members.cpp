// Friends that are members of other classes: constructors, destructors,
// operators, conversion functions and members of classes in namespaces
// reach the befriending class's private members.
#include <stdio.h>
class Vault;
struct Key {
  Key();
  ~Key();
  int operator+(int);
  operator int();
  int taken;
};
namespace bank { struct Teller { int peek(const Vault&); }; }
class Vault {
  friend Key::Key();
  friend Key::~Key();
  friend int Key::operator+(int);
  friend Key::operator int();
  friend int bank::Teller::peek(const Vault&);
  static int gold;
  int secret;
public:
  Vault() : secret(42) {}
};
int Vault::gold = 10;
Key::Key() : taken(Vault::gold) { Vault::gold -= 3; }
Key::~Key() { Vault::gold += taken; printf("returned %d\n", Vault::gold); }
int Key::operator+(int n) { return Vault::gold + n; }
Key::operator int() { Vault v; return v.secret; }
int bank::Teller::peek(const Vault& v) { return v.secret + Vault::gold; }
int main() {
  {
    Key k;
    printf("%d %d %d %d\n", k.taken, k + 5, (int)k, bank::Teller().peek(Vault()));
  }
  printf("%d\n", bank::Teller().peek(Vault()));
  return 0;
}
