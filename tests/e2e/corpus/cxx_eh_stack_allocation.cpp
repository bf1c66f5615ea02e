// EXCEPTIONS
// Routines whose frames grow at run time (variable-length arrays): an
// exception passes through one, destroying its objects, and one catches an
// exception itself, with the array still usable in the handler and its
// registers intact in the caller.
#include <stdio.h>
struct Noisy {
  int id;
  ~Noisy() { printf("  ~noisy %d\n", id); }
};
int thrower(int v) {
  if (v > 2) throw v;
  return v;
}
int through(int n) {
  Noisy a = {n};
  int buf[n];
  for (int i = 0; i < n; ++i) buf[i] = i * i;
  Noisy b = {n * 10};
  return thrower(n) + buf[n - 1];
}
int catching(int n) {
  char text[n + 1];
  for (int i = 0; i < n; ++i) text[i] = 'a' + i;
  text[n] = 0;
  Noisy c = {100 + n};
  try {
    return through(n);
  } catch (int v) {
    printf("  caught %d with %s\n", v, text);
    return -v;
  }
}
int main() {
  int kept = 7;
  for (int n = 1; n <= 4; ++n) printf("catching(%d) = %d\n", n, catching(n));
  try {
    through(5);
  } catch (int v) {
    printf("main caught %d, kept %d\n", v, kept);
  }
  return 0;
}
