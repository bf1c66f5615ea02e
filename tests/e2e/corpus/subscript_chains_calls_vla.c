/* Element chains of many levels next to member arrays of returned structures
   (whose call must be saved before the element's address is taken) and
   pointers to variable-length arrays below and above fixed-size ones, in the
   same routines: chains asked about one after another. */
#include <stdio.h>

#define D8(x) x[1][0][1][0][1][0][1][0]
#define I8(x) x[1][0][1][0][1][0][1][0]

typedef int row3[3];
struct grid { int m[2][3]; row3 r[2]; struct { int t[2]; struct { int u[3]; } in[2]; } sub; int n; };

static int calls;
static struct grid make(int k) {
  struct grid g;
  calls++;
  for (int i = 0; i < 2; i++)
    for (int j = 0; j < 3; j++) g.m[i][j] = g.r[i][j] = k * 10 + i * 3 + j;
  for (int i = 0; i < 2; i++) {
    g.sub.t[i] = k + i;
    for (int j = 0; j < 3; j++) g.sub.in[i].u[j] = k * 7 + i * 3 + j;
  }
  g.n = k;
  return g;
}

static int deep[2][1][2][1][2][1][2][1][2][1][2][1][2][1][2][1];
static int *fixed_at = &D8(I8(deep));

static int chains(int k) {
  int local[2][1][2][1][2][1][2][1][3];
  int *p = &D8(local)[2];
  *p = k;
  int s = D8(local)[2] + make(k).m[1][2];
  s += *make(k + 1).m[1] + (make(k + 1).m + 1)[0][2];
  s += *(make(k + 2).r[1] + 2);
  s += D8(I8(deep)) + (int)sizeof make(k).m[1];
  s += make(k + 5).sub.t[1] + make(k + 6).sub.in[1].u[2] + *(make(k + 7).sub.in[0].u + 1);
  return s + (*(make(k + 3).m + 1))[1] + (&make(k + 4).r[0])[1][1];
}

static long vla(int n) {
  int fixed[2][3][4];
  double var[n][3];
  int (*pv)[n][4] = (int (*)[n][4])fixed;
  int (*pf)[3][4] = fixed;
  long s = (long)(pf + 1) - (long)pf;
  s += (long)(pv + 1) - (long)pv;
  s += (long)sizeof *pv + (long)sizeof var[0] + (long)sizeof var;
  double (*pr)[3] = var + 1;
  s += (long)((char *)pr - (char *)var);
  typedef int vrow[n];
  vrow *vr = (vrow *)fixed;
  s += (long)((char *)(vr + 2) - (char *)vr);
  s += (long)((char *)(&fixed[1] + 1) - (char *)fixed);
  return s;
}

int main(void) {
  *fixed_at = 5;
  int total = 0;
  for (int k = 1; k < 4; k++) total += chains(k);
  printf("chains %d calls %d\n", total, calls);
  for (int n = 1; n < 5; n++) printf("vla %d %ld\n", n, vla(n));
  printf("deep %d\n", D8(I8(deep)));
  return 0;
}
