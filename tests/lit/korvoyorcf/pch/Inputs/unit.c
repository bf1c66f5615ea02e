/* A header prefix of two includes and two definitions, then the code. */
#include "first.h"
#define LIMIT 10
#define OFFSET 2
#include "second.h"

int table[blue + 1];

int scaled_dot(point a, point b) {
  int s = SCALE(dot(a, b)) + OFFSET;
  return s > LIMIT ? LIMIT : s;
}
