/* A program for the scripted debugger session (debug_session.py): it
   prints, at each place where the session stops, the values that the
   debugger prints there. */
#include <stdio.h>

struct rec {
  int id;
  short kind;
  char name[8];
  double weight;
};

int counter = 10;
static int table[3] = {4, 5, 6};
struct rec shared = {2, 3, "shared", 2.25};

int leaf(int a, int b)
{
  int sum = a + b;
  {
    int scaled = sum * 3;
    counter += scaled;
    printf("leaf a=%d b=%d sum=%d scaled=%d counter=%d table1=%d shared.kind=%d\n", a, b, sum, scaled, counter, table[1], shared.kind); /* STOP leaf */
  }
  return sum;
}

int middle(struct rec *r, int k)
{
  int got = leaf(r->id, k);
  return got + r->kind;
}

/* Narrow parameters: each arrives widened in a word of the frame; and a
   static local. */
int narrow(char c, short s, unsigned char u)
{
  static int calls = 40;
  int n = c + s + u;
  calls++;
  printf("narrow c=%d s=%d u=%d n=%d calls=%d\n", c, s, u, n, calls); /* STOP narrow */
  return n;
}

int main(void)
{
  int arr[3] = {7, 8, 9};
  struct rec local = {5, 6, "loc", 0.5};
  int result = middle(&local, arr[1]);
  printf("main result=%d arr=%d,%d,%d local.id=%d local.kind=%d\n", result, arr[0], arr[1], arr[2], local.id, local.kind); /* STOP main */
  narrow(3, -4, 200);
  return 0;
}
