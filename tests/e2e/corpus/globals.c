/*
 * Prints initialised globals of many types, some before and some after they are changed at run
 * time. Elements left out of an initialiser list print as zero.
 */
#include <stdio.h>
int counter;
int init_int = 42;
static short shorts[5] = {1, -2, 3};
const char *greeting = "hi there";
/* An array, not a pointer to a literal, so main may overwrite its first letter; its size of 7
   includes the terminator. */
char letters[] = "abcdef";
double dbl = 2.75;
float flts[3] = {1.5f, -0.25f};
long long big = -123456789012345LL;
unsigned char bytes[4] = {255, 128, 1};
struct pair { int a; const char *s; } pairs[] = {{1, "one"}, {2, "two"}, {3, 0}};
int *ptr_to_global = &init_int;
static int matrix[3][4] = {{1, 2, 3, 4}, {5, 6}, {9}};
/* The counter goes up first, so five calls add 1 + 2 + 3 + 4 + 5 and init_int ends at 57. */
static void bump(void) { counter++; init_int += counter; }
int main(void) {
  int i, j;
  for (i = 0; i < 5; ++i) bump();
  printf("%d %d %d\n", counter, init_int, *ptr_to_global);
  for (i = 0; i < 5; ++i) printf("%d ", shorts[i]);
  printf("\n%s %s %u\n", greeting, letters, (unsigned)sizeof letters);
  printf("%g %g %g %g %lld\n", dbl, flts[0], flts[1], flts[2], big);
  printf("%u %u %u %u\n", bytes[0], bytes[1], bytes[2], bytes[3]);
  for (i = 0; i < 3; ++i) printf("%d:%s ", pairs[i].a, pairs[i].s ? pairs[i].s : "(none)");
  printf("\n");
  for (i = 0; i < 3; ++i) {
    for (j = 0; j < 4; ++j) printf("%d ", matrix[i][j]);
    printf("\n");
  }
  letters[0] = 'Z';
  printf("%s\n", letters);
  return 0;
}
