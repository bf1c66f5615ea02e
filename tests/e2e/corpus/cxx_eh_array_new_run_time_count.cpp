// Array new-expressions with an initializer list and a count known only
// at run time: the listed elements, then zeros; a count smaller than the
// list throws std::bad_array_new_length before anything is allocated.
// EXCEPTIONS
#include <stdio.h>

struct P {
  int x, y;
};

static int count_of(int n) { return n; }

int main() {
  for (int n = 3; n <= 5; ++n) {
    int* a = new int[count_of(n)]{7, 8, 9};
    printf("n %d:", n);
    for (int i = 0; i < n; ++i) printf(" %d", a[i]);
    printf("\n");
    delete[] a;
    P* p = new P[count_of(n)]{{1, 2}, {3, 4}};
    printf("  %d %d %d %d\n", p[0].y, p[1].x, p[n - 1].x, p[n - 1].y);
    delete[] p;
  }
  try {
    int* a = new int[count_of(2)]{1, 2, 3};
    printf("not reached %d\n", a[0]);
  } catch (...) {
    printf("caught a short count\n");
  }
  return 0;
}
