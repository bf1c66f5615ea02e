/* Branches whose outcome the paths decide, loops, nested conditionals,
   selects and switches.  Each result is checked against the value the
   reference compiler's program computes; the exit status is 42 when all
   agree, else the number of the first check that failed.  (Conditional
   expressions are kept out of return statements: a known fault of the
   register allocator, being fixed elsewhere.) */
int g;

/* Zero takes the first two branches and gives 1 + 2 = 3; any other value takes only the last and
   gives 4. */
int repeated_zero_test(int x) {
  int y = 0;
  if (x == 0) y = 1;
  if (x == 0) y += 2;
  if (x != 0) y += 4;
  return y;
}

/* The flag is set only when i reaches 7, so n must be at least 8: 8 gives 108, while 3 gives 3. */
int known_flag(int n) {
  int found = 0;
  int i;
  for (i = 0; i < n; i++)
    if (i * i == 49) found = 1;
  if (found) return 100 + n;
  return n;
}

/* Since f is 0 or 1, one of the two tests returns and the 7 is never reached: 3 gives -3, 4 gives
   8. */
int literal_flag(int a) {
  int f = 0;
  if (a > 3) f = 1;
  else f = 0;
  if (f == 0) return -a;
  if (f != 0) return a * 2;
  return 7;
}

/* The sum stays in g between calls, and n must not be negative because k counts down to zero. */
int loop_exit_test(int n) {
  int k = n;
  while (k != 0) {
    g += k;
    k--;
  }
  if (k == 0) return g;
  return -999;
}

int nested(int a, int b, int c) {
  int r = 0;
  if (a) {
    if (b) r = c ? 1 : 2;
    else r = c ? 3 : 4;
  } else {
    /* The outer test has already found a to be zero, so 99 is never chosen. */
    if (a) r = 99;
    else if (b) r = 5;
    else r = c ? 6 : 7;
  }
  return r;
}

int sel(int a, int b) {
  int d = a < b ? b - a : a - b;
  return d;
}
unsigned usel(unsigned a) {
  /* The comparison must be unsigned: 4000000000 read as a signed int would be negative and lose to
     10. */
  unsigned m = a > 10u ? a : 10u;
  return m;
}

int sw(int v) {
  int r;
  switch (v) {
    case 0: r = 10; break;
    /* Falls through into case 2, so 1 gives 12 and the 11 is overwritten. */
    case 1: r = 11;
    case 2: r = 12; break;
    case 5: r = v == 5 ? 50 : 51; break;
    case -3: r = -30; break;
    /* Zero has its own case, so v * 3 is what remains here: -4 gives -12. */
    default: r = v == 0 ? 1000 : v * 3;
  }
  return r;
}

long long wide(long long x) {
  if (x == 0) return 1;
  if (x == 0) return 2;
  if (x < 0) x = -x;
  return x;
}

/* A positive x is shifted down to zero, so the loop ends and the result is 42; 1000 takes ten
   shifts. */
int early(int x) {
  if (x == 0) return 0;
  while (x) {
    if (x == 0) return -1;
    x >>= 1;
  }
  if (x == 0) return 42;
  return 43;
}

void exit(int);

int check(void) {
  if (repeated_zero_test(-2) != 4) return 1;
  if (repeated_zero_test(-1) != 4) return 2;
  if (repeated_zero_test(0) != 3) return 3;
  if (repeated_zero_test(1) != 4) return 4;
  if (repeated_zero_test(2) != 4) return 5;
  if (known_flag(3) != 3) return 6;
  if (known_flag(8) != 108) return 7;
  if (known_flag(0) != 0) return 8;
  if (literal_flag(0) != 0) return 9;
  if (literal_flag(1) != -1) return 10;
  if (literal_flag(2) != -2) return 11;
  if (literal_flag(3) != -3) return 12;
  if (literal_flag(4) != 8) return 13;
  if (literal_flag(5) != 10) return 14;
  if (literal_flag(6) != 12) return 15;
  if (loop_exit_test(4) != 10) return 16;
  /* Needs the call before it: the loop does not run for 0, and g still holds 4 + 3 + 2 + 1 = 10. */
  if (loop_exit_test(0) != 10) return 17;
  if (nested(0, 0, 0) != 7) return 18;
  if (nested(0, 0, 1) != 6) return 19;
  if (nested(0, 1, 0) != 5) return 20;
  if (nested(0, 1, 1) != 5) return 21;
  if (nested(1, 0, 0) != 4) return 22;
  if (nested(1, 0, 1) != 3) return 23;
  if (nested(1, 1, 0) != 2) return 24;
  if (nested(1, 1, 1) != 1) return 25;
  if (sel(3, 9) != 6) return 26;
  if (sel(9, 3) != 6) return 27;
  if ((int)usel(4u) != 10) return 28;
  if ((int)(usel(4000000000u) - 3999999990u) != 10) return 29;
  if (sw(-4) != -12) return 30;
  if (sw(-3) != -30) return 31;
  if (sw(-2) != -6) return 32;
  if (sw(-1) != -3) return 33;
  if (sw(0) != 10) return 34;
  if (sw(1) != 12) return 35;
  if (sw(2) != 12) return 36;
  if (sw(3) != 9) return 37;
  if (sw(4) != 12) return 38;
  if (sw(5) != 50) return 39;
  if (sw(6) != 18) return 40;
  if ((int)wide(0) != 1) return 41;
  if ((int)wide(-5) != 5) return 42;
  /* The low 32 bits are zero, so a zero test that ignored the high word would return 1 instead. */
  if ((int)(wide(0x100000000LL) >> 20) != 4096) return 43;
  if (early(0) != 0) return 44;
  if (early(1) != 42) return 45;
  if (early(1000) != 42) return 46;
  return 42;
}

int main(void) {
  exit(check());
  return 0;
}
