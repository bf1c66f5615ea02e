/* A program for the debugger session at -O2: scale is inlined into
   top, and top into main (top keeps a body of its own as well).  The
   session stops in the inlined bodies by the routines' names and by
   line, prints their parameters and locals and walks the inlined
   frames.  A parameter the body only reads is a copy of the argument that
   the optimiser leaves out (the debugger shows it as optimised out): v
   changes, so it lives on its own.  At each place where the session stops the program prints the
   values the debugger prints. */
#include <stdio.h>

static int scale(int v, int f)
{
  int t = v * f;
  if (t > 10)
    t -= 7;
  v += t;
  printf("scale v=%d f=%d t=%d\n", v, f, t);
  return t + v - f; /* STOP scale */
}

int top(int a, int b)
{
  int r = 0;
  int k;
  for (k = 0; k < a; k++) {
    int q = scale(k, b);
    r += q;
  }
  printf("top a=%d b=%d r=%d\n", a, b, r);
  return r + a; /* STOP top */
}

int main(int argc, char **argv)
{
  int x = top(argc + 2, argc * 4);
  printf("main x=%d\n", x); /* STOP main */
  return argv[0] == 0;
}
