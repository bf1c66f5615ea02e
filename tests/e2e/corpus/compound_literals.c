/*
 * Checks designated initializers and compound literals, passed by value, as an array and through a
 * pointer that modifies one.
 */
#include <stdio.h>
struct v { int x, y, z; };
static int dot(struct v a, struct v b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static int sum(const int *p, int n) { int s = 0; while (n--) s += p[n]; return s; }
int main(void) {
  struct v a = {.z = 3, .x = 1};
  /* The 11 follows the [7] designator, so it lands in arr[8]; unnamed elements are zero. */
  int arr[10] = {[2] = 5, [7] = 9, 11};
  int i;
  printf("%d %d %d\n", a.x, a.y, a.z);
  printf("%d\n", dot(a, (struct v){4, 5, 6}));
  printf("%d\n", sum((int[]){1, 2, 3, 4, 5}, 5));
  for (i = 0; i < 10; ++i) printf("%d ", arr[i]);
  printf("\n");
  {
    struct v *p = &(struct v){7, 8, 9};
    p->y *= 2;
    printf("%d %d %d\n", p->x, p->y, p->z);
  }
  return 0;
}
