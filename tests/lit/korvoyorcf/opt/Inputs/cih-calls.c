/* Loads one step apart in loops that call (-Xcih).  A call leaves a
   private local array alone: its element loaded in one iteration is the
   one the next iteration reads, and the stepping index goes on stepping
   across the call.  A call that may write the loaded memory (a global
   array, a local whose address was handed out) keeps both loads; a call
   that may not return keeps the first iteration's load after it. */
#include <stdio.h>
// UNIT: cih-calls-callee.c

extern int g;
extern int garr[70];
void tick(int i);          /* g += i */
void poke(int i);          /* garr[i + 1] += 100 */
void keep(int *p);
void bump_kept(int i);     /* kept[i + 1] += 7 */
void check_index(int k);   /* exits when k is out of 0..63 */

int private_array(int n) {
  int a[64];
  for (int j = 0; j < 64; ++j) a[j] = j * j + n;
  int s = 0;
  for (int i = 0; i < 60; ++i) {
    s += a[i] * 3 + a[i + 1];
    tick(i);
  }
  return s;
}

/* poke writes the element the next iteration reads. */
int global_array(void) {
  for (int j = 0; j < 70; ++j) garr[j] = j;
  int s = 0;
  for (int i = 0; i < 60; ++i) {
    s += garr[i] * 2 + garr[i + 1];
    poke(i);
  }
  return s;
}

/* The callee writes a through the pointer it kept. */
int handed_out(void) {
  int a[64];
  for (int j = 0; j < 64; ++j) a[j] = 2 * j;
  keep(a);
  int s = 0;
  for (int i = 0; i < 60; ++i) {
    s += a[i] * 5 + a[i + 1];
    bump_kept(i);
  }
  return s;
}

/* check_index leaves the program before an element out of the array is
   read. */
int guarded(int start) {
  int a[64];
  for (int j = 0; j < 64; ++j) a[j] = j + 1;
  int s = 0;
  for (int i = start; i < start + 8; ++i) {
    check_index(i);
    s += a[i] * 7 + a[i + 1];
  }
  return s;
}

int main(void) {
  printf("private_array %d g %d\n", private_array(3), g);
  printf("global_array %d garr %d\n", global_array(), garr[30]);
  printf("handed_out %d\n", handed_out());
  printf("guarded %d\n", guarded(40));
  fflush(stdout);
  printf("guarded %d\n", guarded(100000000));
  return 1;
}
