#ifndef FIRST_H
#define FIRST_H
typedef struct point { int x, y; } point;
static inline int dot(point a, point b) { return a.x * b.x + a.y * b.y; }
#include "second.h"
#endif
