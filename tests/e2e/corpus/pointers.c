/*
 * Prints the results of basic pointer work: swapping through addresses, walking arrays and
 * strings, pointers to pointers, row pointers and byte views.
 */
#include <stdio.h>
static void swap(int *a, int *b) { int t = *a; *a = *b; *b = t; }
/* Counts n down to zero while p moves on, so an empty array gives 0; n must not be negative. */
static int sum(const int *p, int n) { int s = 0; while (n--) s += *p++; return s; }
static char *find(char *s, char c) { while (*s && *s != c) ++s; return s; }
int main(void) {
  int a = 1, b = 2, arr[10], i, *p, **pp;
  char text[] = "pointer arithmetic";
  swap(&a, &b);
  printf("%d %d\n", a, b);
  for (i = 0; i < 10; ++i) arr[i] = i * i;
  printf("%d %d\n", sum(arr, 10), sum(arr + 5, 5));
  p = arr + 3;
  printf("%d %d %d %d\n", *p, p[2], *(p - 1), (int)(&arr[9] - p));
  pp = &p;
  **pp = 100;
  (*pp)++;
  /* Both values are 101, since pp leads through p to arr[3]. */
  printf("%d %d\n", arr[3], **pp);
  printf("%s\n", find(text, 'a'));
  printf("%d %d\n", p > arr, p == &arr[4]);
  {
    int m[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    int (*row)[3] = m + 1;
    printf("%d %d %d\n", row[0][1], (*(row + 1))[2], *(*m + 4));
  }
  {
    void *v = arr;
    unsigned char *bytes = v;
    printf("%u %u %u %u\n", bytes[12], bytes[13], bytes[14], bytes[15]);
  }
  printf("%u %u\n", (unsigned)sizeof(p), (unsigned)sizeof(*p));
  return 0;
}
