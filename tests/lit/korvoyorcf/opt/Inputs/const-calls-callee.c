/* square touches no memory, as its const declaration requires; bump writes g. */
extern int g;
int square(int k) { return k * k; }
int bump(int k) {
  g += 1;
  return k + 1;
}
