// Arrays of class objects: every element is constructed in order, from
// the first, and destroyed in the opposite order; local, static and
// multi-dimensional arrays, and arrays in blocks left early.
#include <stdio.h>
static int made = 0;
struct E {
  int id;
  E() : id(made++) { printf("E%d\n", id); }
  ~E() { printf("~E%d\n", id); }
};
E globals[3];
int count_until(int stop) {
  E local[4];
  for (int i = 0; i < 4; ++i)
    if (local[i].id == stop) return i;
  return -1;
}
int main() {
  printf("main\n");
  {
    E grid[2][2];
    printf("grid %d %d\n", grid[0][1].id, grid[1][0].id);
  }
  printf("found %d\n", count_until(made + 2));
  static E once[2];
  printf("once %d %d\n", once[0].id, once[1].id);
  return 0;
}
