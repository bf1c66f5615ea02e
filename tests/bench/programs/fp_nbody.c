/* Floating-point loops: an n-body simulation step and a numerical integral. */
#include <stdio.h>
#include <stdlib.h>
#include <math.h>
/* Steps five bodies under mutual attraction and integrates 4 / (1 + x^2) over 0 to 1, which gives
   pi. The bodies are shared static state that is not reset between repetitions, so the final
   energy depends on the repetition count. The energy before and after is printed to show the
   drift. */
#define NB 5
typedef struct { double x, y, z, vx, vy, vz, m; } Body;
static Body bodies[NB] = {
  {0, 0, 0, 0, 0, 0, 39.47}, {4.84, -1.16, -0.10, 0.60, 2.81, -0.02, 0.037},
  {8.34, 4.12, -0.40, -1.01, 1.82, 0.008, 0.011}, {12.89, -15.11, -0.22, 1.08, 0.86, -0.01, 0.0017},
  {15.37, -25.91, 0.17, 0.97, 0.59, -0.03, 0.002},
};
static void advance(double dt) {
  /* All velocities are updated from the old positions before any body moves; moving bodies inside
     this loop would make the result depend on pair order. */
  for (int i = 0; i < NB; i++)
    for (int j = i + 1; j < NB; j++) {
      double dx = bodies[i].x - bodies[j].x, dy = bodies[i].y - bodies[j].y, dz = bodies[i].z - bodies[j].z;
      /* mag is dt over the distance cubed: at distance 2, d2 is 4 and the divisor 4 * 2 = 8. */
      double d2 = dx * dx + dy * dy + dz * dz, mag = dt / (d2 * sqrt(d2));
      bodies[i].vx -= dx * bodies[j].m * mag; bodies[i].vy -= dy * bodies[j].m * mag; bodies[i].vz -= dz * bodies[j].m * mag;
      bodies[j].vx += dx * bodies[i].m * mag; bodies[j].vy += dy * bodies[i].m * mag; bodies[j].vz += dz * bodies[i].m * mag;
    }
  for (int i = 0; i < NB; i++) { bodies[i].x += dt * bodies[i].vx; bodies[i].y += dt * bodies[i].vy; bodies[i].z += dt * bodies[i].vz; }
}
static double energy(void) {
  double e = 0;
  for (int i = 0; i < NB; i++) {
    e += 0.5 * bodies[i].m * (bodies[i].vx * bodies[i].vx + bodies[i].vy * bodies[i].vy + bodies[i].vz * bodies[i].vz);
    for (int j = i + 1; j < NB; j++) {
      double dx = bodies[i].x - bodies[j].x, dy = bodies[i].y - bodies[j].y, dz = bodies[i].z - bodies[j].z;
      e -= bodies[i].m * bodies[j].m / sqrt(dx * dx + dy * dy + dz * dz);
    }
  }
  return e;
}
/* n must be even for the weights 1, 4, 2, ..., 4, 1 to fit. With n = 2 the sum is 4 + 12.8 + 2 =
   18.8, giving 18.8 * 0.5 / 3 = 3.133. */
static double simpson(int n) {
  double h = 1.0 / n, s = 0;
  for (int i = 0; i <= n; i++) { double x = i * h, f = 4.0 / (1.0 + x * x); s += (i == 0 || i == n) ? f : (i & 1 ? 4 * f : 2 * f); }
  return s * h / 3;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  double e0 = energy(), pi = 0;
  for (int r = 0; r < reps; r++) { for (int k = 0; k < 1000; k++) advance(0.01); pi += simpson(2000); }
  printf("fp %.9f %.9f %.6f\n", e0, energy(), pi / reps);
  return 0;
}
