/* Accesses with variable indexes into named variables: two frame or
   global arrays never overlap, so the SSA optimiser may keep a loaded
   element across a store into the other array, but a pointer that may
   point into either array, members of one union, elements of arrays in
   one structure and volatile objects must keep their order. Compare with
   the optimiser on (-O2, -O3). */
#include <stdio.h>

int ga[16], gb[16];
static int sa[16];
static volatile int vol[4];

__attribute__((noinline)) static void fill(int *p, int n, int seed) {
  for (int k = 0; k < n; ++k) p[k] = seed + k * 3;
}

/* Two frame arrays in a loop: b[j] is loaded once the optimiser knows the
   stores into a leave it alone. */
__attribute__((noinline)) static int two_frame_arrays(int i, int j, int n) {
  int a[16], b[16];
  fill(a, 16, 1);
  fill(b, 16, 100);
  int sum = 0;
  for (int k = 0; k < n; ++k) {
    a[(i + k) & 15] = b[j] + k;
    sum += b[j] + a[(i + k + 1) & 15];
  }
  return sum + a[i] + b[j];
}

/* Globals and a static: the same. */
__attribute__((noinline)) static int two_global_arrays(int i, int j, int n) {
  int sum = 0;
  for (int k = 0; k < n; ++k) {
    ga[(i + k) & 15] = gb[j] * 2 + k;
    sa[(j + k) & 15] = ga[i] - gb[j];
    sum += gb[j] + sa[j];
  }
  return sum;
}

/* A frame array and a pointer to another one. */
__attribute__((noinline)) static int array_and_pointer(int *q, int i, int j) {
  int a[16];
  fill(a, 16, 7);
  int before = q[j];
  a[i] = 50;
  q[j] = a[i] + before;
  a[i + 1] = q[j];
  return a[i] + a[i + 1] + q[j];
}

/* A pointer that may point into either array must alias both. */
__attribute__((noinline)) static int either_array(int pick, int i, int j) {
  int a[16], b[16];
  fill(a, 16, 3);
  fill(b, 16, 30);
  int *p = pick ? a : b;
  int x = a[i] + b[j];
  p[i] = 1000;
  int y = a[i] + b[j];
  p[j] = 2000;
  return x + y + a[i] + b[j];
}

/* Arrays in one structure (the same variable) and in two structures. */
struct pair {
  int x[8];
  int y[8];
};
__attribute__((noinline)) static int arrays_in_structs(int i, int j) {
  struct pair s, t;
  fill(s.x, 8, 1);
  fill(s.y, 8, 2);
  fill(t.x, 8, 3);
  fill(t.y, 8, 4);
  int before = s.y[j];
  s.x[i] = 77;
  int mid = s.y[j] + t.x[j];
  t.x[i & 7] = 88;
  return before + mid + s.y[j] + t.x[j] + s.x[i & 7];
}

/* Members of one union overlap. */
union overlay {
  int i[4];
  short h[8];
  unsigned char c[16];
};
__attribute__((noinline)) static int through_union(int i, int j) {
  union overlay u, v;
  for (int k = 0; k < 4; ++k) u.i[k] = 0x01020304 * (k + 1), v.i[k] = k;
  int before = u.i[i];
  u.h[j] = (short)0x7777;
  u.c[j + 1] ^= 0x55;
  v.c[j] = 9;
  return before ^ u.i[i] ^ u.h[j + 1] ^ v.i[j / 4];
}

/* Volatile elements are read and written each time, in order. */
__attribute__((noinline)) static int volatile_arrays(int i, int j, int n) {
  int a[4];
  fill(a, 4, 5);
  int sum = 0;
  for (int k = 0; k < n; ++k) {
    vol[i] = a[j] + k;
    sum += vol[j] + vol[i];
    a[j] = vol[i];
  }
  return sum + a[j];
}

int main(void) {
  int q[16];
  fill(q, 16, 40);
  printf("%d\n", two_frame_arrays(3, 5, 20));
  printf("%d\n", two_frame_arrays(15, 0, 33));
  printf("%d\n", two_global_arrays(2, 9, 25));
  printf("%d\n", array_and_pointer(q, 4, 4));
  printf("%d\n", array_and_pointer(q, 2, 3));
  printf("%d\n", either_array(1, 2, 2));
  printf("%d\n", either_array(0, 6, 6));
  printf("%d\n", either_array(1, 3, 4));
  printf("%d\n", arrays_in_structs(1, 1));
  printf("%d\n", arrays_in_structs(5, 7));
  printf("%d\n", through_union(1, 2));
  printf("%d\n", through_union(3, 6));
  printf("%d\n", volatile_arrays(1, 1, 6));
  printf("%d\n", volatile_arrays(0, 3, 9));
  return 0;
}
