// A member pointer cast to void ("(void)pm", as code does to silence an
// unused variable) is evaluated and discarded; a static_cast choosing one
// member of an overloaded set keeps its type.
#include <stdio.h>
struct S {
  int k;
  int m(int x) { return x + k; }
  int m(double) { return -1; }
};
static int calls;
static int S::*data() {
  ++calls;
  return &S::k;
}
int main() {
  auto p = static_cast<int (S::*)(int)>(&S::m);
  (void)p;
  (void)data();
  int S::*q = &S::k;
  (void)q;
  S s = {4};
  printf("%d %d %d\n", (s.*p)(3), calls, s.*q);
  return 0;
}
