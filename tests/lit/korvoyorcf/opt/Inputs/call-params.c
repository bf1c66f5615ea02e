/* Formal parameters live across calls in loops.  A formal held in its
   incoming register keeps its value across any call (the register itself
   is the callee's to change: the value is copied out of it first), so what
   is computed from it leaves the loop; the result of a call comes back in
   the first formal's register.  Memory reached through a parameter pointer
   changes in a call that may write it, and a formal whose address is taken
   is read again after the call that bumps it. */
#include <stdio.h>
// UNIT: call-params-callee.c

extern int g;
extern int *kept;
int next(int i);           /* g += i; returns i * 5 - 3 */
void tick(int i);          /* g += i */
void keep(int *p);         /* kept = p */
void bump(int v);          /* *kept += v */
long long widen(long long v);

/* The first formal's register also carries next's result. */
int formals(int a, int k, long long q, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    int r = next(i);
    s += a * r + k * 3 + (int)(q >> 3) + a;
  }
  return s;
}

/* A formal changed in the loop, and one passed on to every call. */
int stepped(int n, int k, int m) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    tick(m);
    s += k * m;
    k += 2;
    s += (int)widen((long long)m * k);
  }
  return s + k;
}

/* The callee writes what p points to: p[1] is read after every call. */
int through_pointer(int n, int *p, int k) {
  int s = 0;
  keep(p + 1);
  for (int i = 0; i < n; ++i) {
    s += p[1] * k;
    bump(i + 1);
    s += p[1] + p[k];
  }
  return s;
}

/* k's address is taken: bump changes it. */
int address_taken(int n, int k) {
  int s = 0;
  keep(&k);
  for (int i = 0; i < n; ++i) {
    s += k * 3;
    bump(1);
    s += k * 3;
  }
  return s + k;
}

/* Formals beyond the registers arrive in memory. */
int many(int a, int b, int c, int d, int e, int f, int h, int i8, int j, int k, int n) {
  int s = 0;
  for (int i = 0; i < n; ++i) {
    tick(i);
    s += a * b + c * d + e * f + h * i8 + j * k;
  }
  return s;
}

/* Formals that arrive in memory: a double, and the ninth integer formal
   beyond the argument registers.  The argument area is the routine's own
   (its address comes from the back chain word, which no call changes):
   both are loaded once, before the loop. */
double in_memory(double x, int a, int b, int c, int d, int e, int f, int h, int ninth, int n) {
  double s = 0;
  for (int i = 0; i < n; ++i) {
    tick(i);
    s += x * 3.0 + (double)(ninth * 5) + a;
  }
  return s;
}

/* The ninth formal stored in the loop, and one whose address is handed
   out: bump changes it, so it is loaded again after every call. */
int in_memory_changed(int a, int b, int c, int d, int e, int f, int h, int i8, int ninth, int tenth, int n) {
  int s = 0;
  keep(&tenth);
  for (int i = 0; i < n; ++i) {
    tick(i);
    s += ninth * 3 + tenth * 7 + a;
    ninth += 2;
    bump(1);
    s += tenth * 7;
  }
  return s + ninth + tenth;
}

int main(void) {
  int arr[4] = {3, 5, 7, 9};
  printf("formals %d g %d\n", formals(7, 4, 1000LL, 6), g);
  printf("formals %d\n", formals(-2, 9, -80LL, 0));
  printf("stepped %d g %d\n", stepped(5, 3, 4), g);
  printf("through_pointer %d arr1 %d\n", through_pointer(5, arr, 3), arr[1]);
  printf("address_taken %d\n", address_taken(4, 10));
  printf("many %d g %d\n", many(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 4), g);
  printf("in_memory %.3f g %d\n", in_memory(1.25, 2, 0, 0, 0, 0, 0, 0, 9, 5), g);
  printf("in_memory_changed %d g %d\n", in_memory_changed(1, 0, 0, 0, 0, 0, 0, 0, 4, 6, 5), g);
  return 0;
}
