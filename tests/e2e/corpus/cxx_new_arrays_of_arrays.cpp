// new-expressions of arrays of arrays (new T[n][2][3]): n elements of
// type T[2][3], each of its T's constructed in order and destroyed in
// reverse by delete[]; the count may be known at run time only.
#include <stdio.h>

struct Cell {
  int v;
  Cell() : v(next++) { printf("Cell %d\n", v); }
  ~Cell() { printf("~Cell %d\n", v); }
  static int next;
};
int Cell::next = 1;

static int rows(int n) { return n; }

int main() {
  int (*grid)[3] = new int[rows(4)][3];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) grid[i][j] = i * 10 + j;
  printf("%d %d %d\n", grid[0][2], grid[3][0], grid[3][2]);
  delete[] grid;
  Cell (*cells)[2][2] = new Cell[rows(2)][2][2];
  printf("%d %d\n", cells[0][1][0].v, cells[1][1][1].v);
  delete[] cells;
  double (*fixed)[4] = new double[3][4];
  fixed[2][3] = 2.5;
  printf("%d\n", (int)(fixed[2][3] * 2));
  delete[] fixed;
  return 0;
}
