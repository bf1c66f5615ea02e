/* VMX intrinsic kernels whose permutes fold: 4x4 transposes done twice
   (the identity once folded), element broadcasts of broadcasts, byte
   reversals of reversals; and a permute with a constant control in a
   loop. */
#include <stdio.h>
#include <stdlib.h>
#ifdef REF
#include <altivec.h>
#endif

// Builds N groups of four float vectors and N int vectors, then on each repetition runs the float
// permutes through rows_dot and round_trip and the int ones through reverse_twice, adding one lane
// of each result to an accumulator. M and W do not change during the repetitions; swap_bytes
// rewrites W only afterwards. The printed line covers both sums and one swapped element.
typedef vector float vf;
typedef vector signed int vsi;
typedef vector unsigned char vuc;

#define N 256
static vf M[N][4];
static vsi W[N];

// Works in place on four lvalues: interleaving rows 0 with 2 and 1 with 3, then interleaving those
// results, turns rows into columns. Arguments must not be named t0 to t3, which the block declares
// itself.
#define TRANSPOSE(r0, r1, r2, r3)                                                                   \
  do {                                                                                              \
    vf t0 = vec_mergeh(r0, r2), t1 = vec_mergeh(r1, r3), t2 = vec_mergel(r0, r2), t3 = vec_mergel(r1, r3); \
    r0 = vec_mergeh(t0, t1);                                                                        \
    r1 = vec_mergel(t0, t1);                                                                        \
    r2 = vec_mergeh(t2, t3);                                                                        \
    r3 = vec_mergel(t2, t3);                                                                        \
  } while (0)

// Transposed and back: the same rows.
__attribute__((noinline)) vf round_trip(vf a, vf b, vf c, vf d) {
  TRANSPOSE(a, b, c, d);
  TRANSPOSE(a, b, c, d);
  return vec_add(vec_add(a, b), vec_add(c, d));
}

__attribute__((noinline)) vf rows_dot(vf a, vf b, vf c, vf d) {
  // Every lane of the inner splat already holds a[1], so the outer index is immaterial: x is a[1]
  // * b + c[2].
  vf x = vec_madd(vec_splat(vec_splat(a, 1), 0), b, vec_splat(c, 2));
  // vec_mergeh(d, d) is d0 d0 d1 d1, so its element 1 is d0 and the result is x * d0 + d3.
  return vec_madd(x, vec_splat(vec_mergeh(d, d), 1), vec_splat(vec_splat(d, 3), 2));
}

__attribute__((noinline)) vsi reverse_twice(vsi v) {
  const vuc rev = (vuc){15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  // Control bytes 0 to 15 select from the first operand only, so the outer permute undoes the
  // inner one and v comes back.
  return vec_perm(vec_perm(v, v, rev), vec_perm(v, v, rev), rev);
}

// Byte order reversed in place with a constant control.
__attribute__((noinline)) void swap_bytes(vsi *v, int n) {
  for (int i = 0; i < n; i++) v[i] = vec_perm(v[i], v[i], ((vuc){3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12}));
}

int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  for (int i = 0; i < N; i++) {
    for (int j = 0; j < 4; j++) M[i][j] = (vf){(float)(i + j), (float)(i - j), 0.5f * j, 1.0f};
    W[i] = (vsi){i, -i, i * 3, 7};
  }
  float acc = 0;
  int iacc = 0;
  for (int r = 0; r < reps; r++)
    for (int i = 0; i < N; i++) {
      vf a = M[i][0], b = M[i][1], c = M[i][2], d = M[i][3];
      vf x = vec_add(rows_dot(a, b, c, d), round_trip(a, b, c, d));
      acc += ((float *)&x)[r & 3];
      vsi w = reverse_twice(W[i]);
      iacc += ((int *)&w)[i & 3];
    }
  swap_bytes(W, N);
  // Element 1 of W[7] was -7, or 0xfffffff9; with its bytes swapped it is 0xf9ffffff and prints as
  // -100663297.
  printf("vmx %g %d %d\n", acc, iacc, ((int *)&W[7])[1]);
  return 0;
}
