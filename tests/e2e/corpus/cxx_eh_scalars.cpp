// EXCEPTIONS
// Scalars thrown and caught: in one routine, across calls, by type, by
// reference and with catch (...), a throw that no inner handler matches,
// rethrow, nested try blocks and a handler that returns.
#include <stdio.h>

// Counts calls to thrower, including those that throw, because the increment comes first. The
// calls made from main add up to 12.
static int depth = 0;

int thrower(int kind) {
  ++depth;
  if (kind == 1) throw 7;
  if (kind == 2) throw 2.5;
  if (kind == 3) throw 'c';
  if (kind == 4) throw 4L;
  return kind * 10;
}

// Has no handler, so exceptions pass straight through to classify; kind 0 returns 0 + 100.
int middle(int kind) {
  int local = kind + 100;
  int r = thrower(kind);
  return r + local;
}

// Handlers match by exact type, without arithmetic conversions: the char from kind 3 skips the int
// handler and gives 4000, while 2.5 gives 2000 + 5.
int classify(int kind) {
  try {
    return middle(kind);
  } catch (int v) {
    return 1000 + v;
  } catch (double d) {
    return 2000 + (int)(d * 2);
  } catch (long l) {
    return 3000 + (int)l;
  } catch (...) {
    return 4000;
  }
}

int only_int(int kind) {
  try {
    return thrower(kind);
  } catch (int v) {
    return v;
  }
}

// The bare throw passes on the same exception object, still an int, so the outer handler gets 7
// and returns 8.
int rethrows(int kind) {
  try {
    try {
      thrower(kind);
    } catch (...) {
      printf("inner caught, rethrowing\n");
      throw;
    }
  } catch (int &v) {
    return v + 1;
  }
  return -1;
}

// For kind 1 the inner double handler does not match, so the outer one sets -7; kind 2 stops at
// the inner one with -2.
int nested(int kind) {
  int result = 0;
  try {
    try {
      result = thrower(kind);
    } catch (double) {
      result = -2;
    }
  } catch (int v) {
    result = -v;
  }
  return result;
}

int main() {
  for (int k = 0; k <= 4; ++k) printf("classify(%d) = %d\n", k, classify(k));
  printf("only_int(0) = %d\n", only_int(0));
  printf("only_int(1) = %d\n", only_int(1));
  try {
    only_int(2);
    printf("not reached\n");
  } catch (double d) {
    printf("outer caught %g\n", d);
  }
  printf("rethrows(1) = %d\n", rethrows(1));
  printf("nested(1) = %d, nested(2) = %d, nested(0) = %d\n", nested(1), nested(2), nested(0));
  int count = 0;
  // The 34 multiples of 3 add their sum, 1683, and the other 66 passes add 1 each, giving 1749.
  for (int i = 0; i < 100; ++i) {
    try {
      if (i % 3 == 0) throw i;
      count += 1;
    } catch (int v) {
      count += v;
    }
  }
  printf("loop count %d, depth %d\n", count, depth);
  return 0;
}
