/* Locals live across calls in loops.  A local that nothing hands out keeps
   its value across any call: its loads may stay in registers, and one at a
   fixed place in the frame leaves the loop.  A local whose address is
   passed, stored or decayed, a global and a volatile local may change in
   the call (the callee writes through the pointer it kept).  A call that
   does not return must not be passed by the load of an element the index
   puts out of the frame. */
#include <stdio.h>
#include <stdlib.h>
// UNIT: call-survivors-callee.c

extern int g;
extern int *kept;
void tick(int i);          /* g += i */
void keep(int *p);         /* kept = p */
void bump(int v);          /* *kept += v */
void bump_array(int *a, int v);
void check_index(int k);   /* exits when k is out of 0..7 */
int read_g(void);

struct pair { int x, y; };

/* Private: a fixed element, an element at an invariant index and a
   member, all read after the call on every iteration. */
int private_locals(int n, int k) {
  int a[8];
  struct pair p[2];
  for (int j = 0; j < 8; ++j) a[j] = j * 3 + k;
  p[k & 1].x = n;
  p[0].y = 5;
  p[1].y = 6;
  int s = 0;
  for (int i = 0; i < n; ++i) {
    tick(i);
    s += a[1] + a[k & 7] + p[0].y + p[k & 1].x;
  }
  return s;
}

/* The same loads with a store in the loop: the private value is carried in
   a register around the call. */
int private_updated(int n) {
  int a[4];
  for (int j = 0; j < 4; ++j) a[j] = j;
  int s = 0;
  for (int i = 0; i < n; ++i) {
    a[2] = a[2] + i;
    tick(i);
    s += a[2] + a[n & 3];
  }
  return s + a[2];
}

/* The callee keeps the element's address and writes through it. */
int passed_element(int n) {
  int a[4] = {1, 2, 3, 4};
  int s = 0;
  keep(&a[2]);
  for (int i = 0; i < n; ++i) {
    bump(i + 1);
    s += a[2] + a[1];
  }
  return s;
}

/* A scalar whose address is taken. */
int passed_scalar(int n) {
  int x = 7, s = 0;
  keep(&x);
  for (int i = 0; i < n; ++i) {
    s += x;
    bump(2);
    s += x;
  }
  return s;
}

/* The array decays to a pointer the callee writes through, in another
   call than the one that takes it. */
int decayed(int n) {
  int a[4] = {4, 3, 2, 1};
  int *q = a;
  keep(q + 1);
  int s = 0;
  for (int i = 0; i < n; ++i) {
    bump(1);
    s += a[1] * 10 + a[3];
    bump_array(a, i);
    s += a[0];
  }
  return s;
}

/* A global the callee changes. */
int global_read(int n) {
  int s = 0;
  g = 1;
  for (int i = 0; i < n; ++i) {
    s += g;
    tick(i + 1);
    s += g * 2;
  }
  return s + read_g();
}

/* A volatile local is read at every use. */
int volatile_local(int n) {
  volatile int v = 3;
  int s = 0;
  for (int i = 0; i < n; ++i) {
    tick(i);
    s += v;
    v = v + 1;
  }
  return s;
}

/* The call leaves the program before the element is read when the index is
   out of range. */
int guarded(int n, int k) {
  int a[8];
  for (int j = 0; j < 8; ++j) a[j] = j + n;
  int s = 0;
  for (int i = 0; i < n; ++i) {
    check_index(k);
    s += a[k] + a[2];
  }
  return s;
}

int main(void) {
  printf("private_locals %d\n", private_locals(10, 3));
  printf("private_locals %d\n", private_locals(0, 6));
  printf("private_updated %d\n", private_updated(9));
  printf("passed_element %d\n", passed_element(6));
  printf("passed_scalar %d\n", passed_scalar(5));
  printf("decayed %d\n", decayed(4));
  printf("global_read %d g %d\n", global_read(5), g);
  printf("volatile_local %d\n", volatile_local(6));
  printf("guarded %d\n", guarded(5, 4));
  fflush(stdout);
  printf("guarded %d\n", guarded(3, 100000000));
  return 1;
}
