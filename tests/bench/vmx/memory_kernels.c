/* VMX kernels written with the vector unit's load and store intrinsics:
   a three-tap filter that loads each vector of its input for the tap
   before and after too, an update that stores an accumulator and reads
   it back, rows stored twice (the first store dead), and one element of
   each vector scattered with vec_ste. */
#include <stdio.h>
#include <stdlib.h>
#ifdef REF
#include <altivec.h>
#endif

typedef vector float vf;
typedef vector signed int vsi;

#define N 512
static float in[N + 8] __attribute__((aligned(16)));
static float out[N + 8] __attribute__((aligned(16)));
static int acc[N] __attribute__((aligned(16)));
static int picks[N / 4] __attribute__((aligned(16)));

// out[i..i+3] from the vectors at i - 4, i and i + 4: each vector is
// loaded by three steps; the loads of one step repeat those of the step
// before only through the same address.
__attribute__((noinline)) void filter(const float *x, float *y, int n) {
  const vf k0 = (vf){0.25f, 0.25f, 0.25f, 0.25f}, k1 = (vf){0.5f, 0.5f, 0.5f, 0.5f};
  for (int i = 4; i < n; i += 4) {
    vf c = vec_ld(0, x + i);
    vf s = vec_madd(vec_ld(-16, x + i), k0, vec_madd(vec_ld(16, x + i), k0, (vf){0, 0, 0, 0}));
    vf m = vec_madd(c, k1, s);
    vec_st(m, 0, y + i);
    // The same address again: the vector just stored.
    vf back = vec_ld(0, y + i);
    vec_st(vec_add(back, vec_ld(0, x + i)), 0, y + i);
  }
}

// Accumulates into acc: the first store of each row is overwritten.
__attribute__((noinline)) void accumulate(int *a, const vsi *v, int n) {
  for (int i = 0; i < n; i += 4) {
    vsi s = vec_ld(0, a + i);
    vec_st(vec_splat_s32(0), 0, a + i);
    vec_st(vec_add(s, v[(i / 4) & 7]), 0, a + i);
  }
}

// Word 2 of each accumulated vector into picks.
__attribute__((noinline)) void scatter(int *p, const int *a, int n) {
  for (int i = 0; i < n; i += 4) vec_ste(vec_ld(0, a + i), 8, p + i / 4 - 2);
}

int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  vsi v[8];
  for (int i = 0; i < N + 8; i++) in[i] = (float)(i % 17) - 8.0f;
  for (int i = 0; i < 8; i++) v[i] = (vsi){i, -i, 2 * i, 3};
  for (int r = 0; r < reps; r++) {
    filter(in, out, N);
    accumulate(acc, v, N);
    scatter(picks, acc, N);
  }
  float s = 0;
  long t = 0;
  for (int i = 0; i < N; i++) s += out[i], t += acc[i];
  for (int i = 0; i < N / 4; i++) t += picks[i] * (i + 1);
  printf("vmx memory %g %ld\n", s, t);
  return 0;
}
