// Assignments, compound assignments, prefix increments, commas and
// conditionals used as objects: bound to references, their address taken,
// assigned, incremented and updated again. The object is found once; the
// side effects on the way to it run once.
#include <stdio.h>
int a = 1, b = 2, c = 3;
int calls = 0;
struct S { int x, y; };
int& pick(int& r) { ++calls; return r; }
int& assign_through(int& to, int v) { return to = v; }
int& global_ref = (a = 5);
int* global_ptr = &(b += 10);
int main() {
  printf("%d %d %d %d\n", a, b, global_ref, *global_ptr);
  int k = 1;
  int& r = (a = c);
  r++;
  printf("ref %d %d\n", a, r);
  int* p = &++a;
  *p += 10;
  printf("pre %d\n", a);
  (a += 2) *= 3;
  printf("compound %d\n", a);
  (a = 2)++;
  (++a) -= 1;
  printf("post %d\n", a);
  (pick(b) = 7) += 1;
  ++(pick(c) *= 2);
  printf("calls %d %d %d\n", b, c, calls);
  int x[4] = {1, 2, 3, 4};
  int i = 0;
  (x[i++] = 5) += 1;
  int& e = (x[i++] *= 10);
  e += 1;
  printf("array %d %d %d %d i=%d\n", x[0], x[1], x[2], x[3], i);
  int& m = (k, x[2]);
  m = 8;
  (b, x[3])++;
  printf("comma %d %d\n", x[2], x[3]);
  (k ? a : b) *= 3;
  (k ? (a = 5) : b) += 2;
  int* q = &(k ? (c += 1) : (b, c));
  *q += 100;
  (k ? a : b)++;
  int& z = (!k ? a : b) += 4;
  z--;
  printf("cond %d %d %d\n", a, b, c);
  S s{1, 2}, t{3, 4};
  S& sr = (s = t);
  sr.x = 9;
  (s.y = 4) += 3;
  printf("class %d %d %d\n", s.x, s.y, t.x);
  assign_through(a, 40) += 2;
  printf("returned %d\n", a);
  long long big = 1;
  (big <<= 40) |= 3;
  double d = 1.5;
  (d *= 2) += 0.25;
  printf("wide %lld %.2f\n", big, d);
  return 0;
}
