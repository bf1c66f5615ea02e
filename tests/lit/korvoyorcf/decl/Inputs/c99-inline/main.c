/* Inline definitions only: external.c defines both functions. */
inline int twice(int x) { return 2 * x; }
inline int thrice(int x) { return 3 * x; }
int (*thrice_here(void))(int);
int twice_gnu(int x);
void exit(int);

int main(void) {
  int (*p)(int) = thrice;
  if (twice(21) != 42) exit(1);
  /* Both units take the address of thrice, and the pointers must compare equal although each unit
     has its own body. */
  if (p != thrice_here()) exit(2);
  if (p(2) != 6) exit(3);
  if (twice_gnu(5) != 10) exit(4);
  exit(42);
  return 0;
}
