/* Loops that store to variables held in memory: each prints what it
   computed and what the variables hold afterwards. */
#include <stdio.h>

int total, count, other;
short small;
unsigned char tiny;
signed char stiny;
double acc;
int arr[64];
int *where;
volatile int vol;

void touch(void) { other += 1; }
int peek(void) { return total; }

/* The sum lives in a register in the loop; memory is written once. */
void sum_array(int n) {
  for (int i = 0; i < n; i++) total += arr[i];
}

/* A loop that may not run: the store after it must not store a stale value. */
void counted(int n) {
  count = 7;
  for (int i = 0; i < n; i++) count += i;
}

/* Stores that wrap: short and char locations read back extended. */
void narrow(int n) {
  for (int i = 0; i < n; i++) {
    small += 20000;
    tiny += 100;
    stiny -= 77;
  }
}

void floating(int n) {
  for (int i = 0; i < n; i++) acc = acc * 0.5 + arr[i];
}

/* A call reads the sum in the loop: nothing may be promoted. */
int with_call(int n) {
  int seen = 0;
  for (int i = 0; i < n; i++) {
    total += i;
    seen += peek();
  }
  return seen;
}

/* A store through a pointer that may point at the sum. */
void through_pointer(int n) {
  for (int i = 0; i < n; i++) {
    total += 3;
    *where += 1;
  }
}

/* A store on one path only, and an early way out. */
int conditional(int n, int limit) {
  for (int i = 0; i < n; i++) {
    if (arr[i] & 1) count += arr[i];
    if (count > limit) return i;
  }
  return -1;
}

/* Two ways out of the loop, one of them a break. */
void two_exits(int n) {
  int i = 0;
  while (1) {
    total += i;
    if (total > 1000) break;
    if (++i >= n) break;
  }
  other = total;
}

/* Nested loops over one counter; the inner one also reads it. */
void nested(int n) {
  for (int i = 0; i < n; i++)
    for (int j = 0; j < n; j++) count += count & 3 ? j : i;
}

/* A volatile location is never promoted. */
void volatile_sum(int n) {
  for (int i = 0; i < n; i++) vol += i;
}

/* Two locations in one loop. */
void pair(int n) {
  for (int i = 0; i < n; i++) {
    count += 2;
    other ^= i;
  }
}

/* The array element the loop writes is another place in the same object. */
void element(int n) {
  for (int i = 0; i < n; i++) {
    arr[1] += arr[0];
    arr[0] = i;
  }
}

/* The loop reads the stored place before and after the store. */
int read_around(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += total;
    total = s + i;
    s ^= total;
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 64; i++) arr[i] = i * 3 - 20;
  where = &total;
  sum_array(64);
  printf("sum_array %d\n", total);
  counted(0);
  printf("counted0 %d\n", count);
  counted(10);
  printf("counted10 %d\n", count);
  narrow(5);
  printf("narrow %d %d %d\n", small, tiny, stiny);
  floating(20);
  printf("floating %.6f\n", acc);
  printf("with_call %d %d\n", with_call(10), total);
  through_pointer(5);
  printf("through_pointer %d\n", total);
  where = &other;
  through_pointer(5);
  printf("through_pointer2 %d %d\n", total, other);
  count = 0;
  printf("conditional %d %d\n", conditional(64, 300), count);
  count = 0;
  printf("conditional2 %d %d\n", conditional(64, 100000), count);
  total = 0;
  two_exits(100);
  printf("two_exits %d %d\n", total, other);
  total = 0;
  two_exits(5);
  printf("two_exits2 %d %d\n", total, other);
  count = 1;
  nested(9);
  printf("nested %d\n", count);
  volatile_sum(10);
  printf("volatile %d\n", vol);
  pair(11);
  printf("pair %d %d\n", count, other);
  element(6);
  printf("element %d %d\n", arr[0], arr[1]);
  total = 5;
  printf("read_around %d %d\n", read_around(9), total);
  return 0;
}
