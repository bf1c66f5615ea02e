"""A C program whose pointer points to an array of N run-time dimensions,
all of size 1 except three (2, 3 and 5, placed across the places where a
long size product is saved to a temporary).  main exits 42 when sizeof,
the pointer step and the sizes of inner rows are right."""
import sys

n = int(sys.argv[1])
big = {1: "b", n // 2: "c", n - 2: "d"}  # 0-based dimension -> parameter
dims = "".join("[%s]" % big.get(i, "a") for i in range(n))
print("""int f(int a, int b, int c, int d) {
  int (*p)%s = 0;
  if (sizeof *p != 4u * 30) return 1;
  if ((char *)(p + 1) - (char *)p != 4 * 30) return 2;
  if (sizeof **p != 4u * 30) return 3;        /* the first dimension is 1 */
  if (sizeof (**p)[0] != 4u * 15) return 4;   /* past the 2 */
  return 42;
}
int main(void) { return f(1, 2, 3, 5); }""" % dims)
