// EXCEPTIONS
// Routines whose frames grow at run time and are realigned for strongly
// aligned objects: an exception passes through one, destroying its objects,
// and one catches it itself with its aligned data and array intact.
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
  alignas(64) char block[64];
  int buf[n];
  for (int i = 0; i < n; ++i) buf[i] = i * i;
  block[0] = (char)n;
  printf("  aligned %d\n", (int)(((unsigned long)block) & 63));
  Noisy b = {n * 10};
  return thrower(n) + buf[n - 1] + block[0];
}
int catching(int n) {
  alignas(32) int vec[8];
  char text[n + 1];
  for (int i = 0; i < n; ++i) text[i] = 'a' + i;
  text[n] = 0;
  for (int i = 0; i < 8; ++i) vec[i] = i + n;
  Noisy c = {100 + n};
  try {
    return through(n);
  } catch (int v) {
    printf("  caught %d with %s, vec %d %d\n", v, text, vec[0], (int)(((unsigned long)vec) & 31));
    return -v;
  }
}
int main() {
  int keep = 7;
  for (int n = 1; n <= 4; ++n) printf("%d -> %d (keep %d)\n", n, catching(n), keep);
  try {
    through(5);
  } catch (int v) {
    printf("main caught %d\n", v);
  }
  return 0;
}
