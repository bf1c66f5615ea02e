/* Algorithms over arrays: a sieve of primes, eight queens by backtracking,
   and the game of life on a small torus. */
#include "kout.h"

/* Runs three independent computations on global arrays, relying on their zero start, and prints
   the counts and the final grid. */
#define LIMIT 5000
char composite[LIMIT];
int cols[8], solutions;

int safe(int row, int col) {
  int r;
  for (r = 0; r < row; ++r) {
    int c = cols[r];
    /* Equal column, or equal distance in rows and columns, means attack: a queen at row 0, column
       2 hits row 2, column 4, as -2 == -2. */
    if (c == col || c - col == r - row || c - col == row - r) return 0;
  }
  return 1;
}

void place(int row) {
  int c;
  if (row == 8) {
    solutions++;
    return;
  }
  for (c = 0; c < 8; ++c)
    if (safe(row, c)) {
      /* Nothing is undone on return, because safe reads only the rows above the one being filled. */
      cols[row] = c;
      place(row + 1);
    }
}

#define W 10
#define H 8
unsigned char grid[H][W], next_grid[H][W];

void step(void) {
  int r, c, dr, dc;
  for (r = 0; r < H; ++r)
    for (c = 0; c < W; ++c) {
      int n = 0;
      /* Adding H or W before the remainder keeps indexes non-negative: row -1 becomes 7. Results
         go to next_grid so later cells still count the old generation. */
      for (dr = -1; dr <= 1; ++dr)
        for (dc = -1; dc <= 1; ++dc)
          if (dr || dc) n += grid[(r + dr + H) % H][(c + dc + W) % W];
      next_grid[r][c] = (unsigned char)(n == 3 || (n == 2 && grid[r][c]));
    }
  for (r = 0; r < H; ++r)
    for (c = 0; c < W; ++c) grid[r][c] = next_grid[r][c];
}

int main(void) {
  int i, j, count = 0, last = 0, gen;
  for (i = 2; i < LIMIT; ++i) {
    if (composite[i]) continue;
    count++;
    last = i;
    for (j = i * i; j < LIMIT; j += i) composite[j] = 1;
  }
  out_kv("primes", count);
  out_kv("last", last);
  place(0);
  out_kv("queens", solutions);
  grid[1][2] = grid[2][3] = grid[3][1] = grid[3][2] = grid[3][3] = 1; /* a glider */
  for (gen = 0; gen < 12; ++gen) step();
  for (i = 0; i < H; ++i) {
    for (j = 0; j < W; ++j) putchar(grid[i][j] ? '#' : '.');
    putchar('\n');
  }
  return solutions & 0xff;
}
