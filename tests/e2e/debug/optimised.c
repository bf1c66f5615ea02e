/* A program for the debugger session with the full register allocators
   (debug_session.py compiles it with -Xreg=2): its locals and parameters
   live in registers, are saved across calls and change inside a loop, so
   the debugger finds them through location lists.  At each place where
   the session stops the program prints the values the debugger prints. */
#include <stdio.h>

int weigh(int x)
{
  return x * 3 + 1;
}

int walk(int n, int step)
{
  int total = 0;
  int i;
  for (i = 0; i < n; i++) {
    int w = weigh(i + step);
    if (i == 2)
      printf("loop i=%d w=%d total=%d n=%d step=%d\n", i, w, total, n, step);
    total += w; /* STOP loop */
  }
  printf("walk n=%d step=%d total=%d i=%d\n", n, step, total, i);
  return total + n * step + i; /* STOP walk */
}

long spread(long a, long b, long c)
{
  long lo = a < b ? a : b;
  long hi = a < b ? b : a;
  lo = lo < c ? lo : c;
  hi = hi > c ? hi : c;
  printf("spread lo=%ld hi=%ld\n", lo, hi);
  return hi - lo; /* STOP spread */
}

/* More values live across a call than there are registers that survive
   calls: some wait in the frame. */
int many(int k)
{
  int a0 = k + 1;
  int a1 = k * 3;
  int a2 = k + 15;
  int a3 = k * 5;
  int a4 = k + 29;
  int a5 = k * 7;
  int a6 = k + 43;
  int a7 = k * 9;
  int a8 = k + 57;
  int a9 = k * 11;
  int a10 = k + 71;
  int a11 = k * 13;
  int a12 = k + 85;
  int a13 = k * 15;
  int a14 = k + 99;
  int a15 = k * 17;
  int a16 = k + 113;
  int a17 = k * 19;
  int a18 = k + 127;
  int a19 = k * 21;
  int a20 = k + 141;
  int a21 = k * 23;
  k = weigh(k);
  printf("many k=%d a0=%d a1=%d a2=%d a3=%d a4=%d a5=%d a6=%d a7=%d a8=%d a9=%d a10=%d a11=%d a12=%d a13=%d a14=%d a15=%d a16=%d a17=%d a18=%d a19=%d a20=%d a21=%d\n", k, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21); /* STOP many */
  return k + a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11 + a12 + a13 + a14 + a15 + a16 + a17 + a18 + a19 + a20 + a21;
}

int main(void)
{
  int r = walk(5, 2);
  long s = spread(40, -7, 12);
  int m = many(3);
  printf("main r=%d s=%ld m=%d\n", r, s, m); /* STOP main */
  return 0;
}
