// EXCEPTIONS
// Destructors of automatic objects run while an exception passes: in the
// throwing routine, in the routines between it and the handler, in inner
// blocks, in the try block itself, and in order (newest first).
#include <stdio.h>
struct Noisy {
  int id;
  Noisy(int i) : id(i) { printf("construct %d\n", id); }
  ~Noisy() { printf("destroy %d\n", id); }
};
int thrower(int k) {
  Noisy n(100 + k);
  if (k > 0) throw k;
  return k;
}
int middle(int k) {
  Noisy a(1);
  {
    Noisy b(2);
    thrower(k);
  }
  Noisy c(3);
  return thrower(k - 1);
}
int main() {
  for (int k = 0; k < 3; ++k) {
    try {
      Noisy t(50);
      printf("middle = %d\n", middle(k));
    } catch (int v) {
      Noisy h(60);
      printf("caught %d\n", v);
    }
  }
  return 0;
}
