// Nested for statements whose conditions declare objects with destructors,
// without init or increment, with a for-init object around the loop and a
// label inside the body that a goto re-enters (no exceptions in this unit).
#include <stdio.h>
struct R { int id; R(int i):id(i){printf(" make %d\n",id);} ~R(){printf(" drop %d\n",id);} explicit operator bool() const {return id>0;} };
int n = 3;
int main() {
  for (; R r = n--;) printf("a %d\n", r.id);
  n = 2;
  for (R outer(50); R r = n--;) {
    int m = 2;
    for (; R q = m--;) {
      if (m == 0) continue;
    again:
      printf("in %d %d\n", r.id, q.id);
      if (q.id == 2 && outer.id++ < 52) goto again;
    }
  }
  printf("end\n");
}
