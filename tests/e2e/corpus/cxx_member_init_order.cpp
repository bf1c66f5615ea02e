// Members are initialized in declaration order, so a later member may use
// an earlier one; plain members without initializers in the list keep
// what the body assigns.
#include <stdio.h>
struct Log {
  int v;
  Log(int x) : v(x) { printf("Log %d\n", v); }
  ~Log() { printf("~Log %d\n", v); }
};
struct Window {
  int width;
  Log first;
  int area;
  Log second;
  int extra;
  Window(int w) : width(w), first(width * 2), area(width * first.v), second(area + 1) {
    extra = second.v - 1;
    printf("Window %d %d %d\n", width, area, extra);
  }
  ~Window() { printf("~Window\n"); }
};
int main() {
  Window w(3);
  printf("%d %d\n", w.first.v, w.second.v);
  return 0;
}
