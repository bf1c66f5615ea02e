// Loops whose addresses become walks at -O2: a counter plus a literal
// (x - 1, x + 1) in an index, rows of a 2-D array read at fixed offsets
// from one extended base, negative displacements, an unsigned counter that
// wraps through 0 in the middle of the loop, indices near 2^31 whose byte
// offsets wrap at 32 bits, a walk stepping down. Every sum must equal the
// reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
#include <stdio.h>

#define W 12
#define H 9
static unsigned char img[H][W], out[H][W];
static int flat[H * W];
static int arr[32];

__attribute__((noinline)) void blur(void) {
  for (int y = 1; y < H - 1; y++)
    for (int x = 1; x < W - 1; x++) {
      int s = 0;
      for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) s += img[y + dy][x + dx];
      out[y][x] = (unsigned char)(s / 9);
    }
}

// Column -1 of a row is the last of the row before: the walk starts one
// element before the row.
__attribute__((noinline)) int flat_window(int w, int h) {
  int s = 0;
  for (int y = 1; y < h; y++)
    for (int x = 0; x < w; x++) s += flat[y * w + x - 1] * 3 - flat[y * w + x + 1] + flat[(y - 1) * w + x];
  return s;
}

__attribute__((noinline)) int neighbours(const int *p, int n) {
  int s = 0;
  for (int i = 1; i < n - 1; i++) s += p[i - 1] - 2 * p[i] + p[i + 1];
  return s;
}

__attribute__((noinline)) int down(const int *p, int n) {
  int s = 0;
  for (int i = n - 1; i >= 1; i--) s = s * 3 + p[i - 1] - p[i];
  return s;
}

// u runs 0xfffffffc, ..., 0xffffffff, 0, ..., 3: p[u] is p[-4] ... p[3].
__attribute__((noinline)) int wrap_unsigned(const int *p) {
  int s = 0;
  for (unsigned u = 0xfffffffcu; u != 4; u++) s = s * 5 + p[u];
  return s;
}

// base + i wraps through 0 as well, the counter itself does not.
__attribute__((noinline)) int wrap_offset(const int *p, unsigned base, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s = s * 7 + p[base + i] + p[base + i + 1];
  return s;
}

// q[i] for i near 2^31: 4 * i wraps at 32 bits onto the array.
__attribute__((noinline)) int near_top(const int *q, int lo, int n) {
  int s = 0;
  for (int i = lo; i < lo + n; i++) s = s * 3 + q[i] - q[i - 1];
  return s;
}

__attribute__((noinline)) int rows(unsigned char (*a)[W], int r, int c, int n) {
  int s = 0;
  for (int k = 0; k < n; k++) s += a[r][c + k] + 2 * a[r + 1][c + k] + 3 * a[r + 2][c + k - 1];
  return s;
}

__attribute__((noinline)) void store_walk(int *p, int n, int v) {
  for (int x = 1; x <= n; x++) {
    p[x - 1] = v + x;
    p[x + 7] = v - x;
  }
}

static unsigned table[256];
static unsigned short slots[1024];
static int hist[300];

__attribute__((noinline)) unsigned crc(const unsigned char *p, int n) {
  unsigned c = 0xffffffffu;
  for (int i = 0; i < n; i++) c = table[(c ^ p[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

// The probe wraps from the last slot to the first.
__attribute__((noinline)) unsigned probe(unsigned short k, unsigned h) {
  unsigned i = h & 1023;
  while (slots[i] && slots[i] != k) i = (i + 1) & 1023;
  slots[i] = k;
  return i;
}

__attribute__((noinline)) void histogram(const unsigned char *p, const unsigned short *q, int n) {
  for (int i = 0; i < n; i++) {
    hist[p[i]] += 1;
    hist[(q[i] >> 4) & 0xff] += 2;
    hist[(p[i] & 0x1f) + 256] -= 1;
  }
}

int main(void) {
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) img[y][x] = (unsigned char)((x * x + y * 7) ^ (x * y));
  for (int i = 0; i < H * W; i++) flat[i] = (i * 37) % 101 - 50;
  for (int i = 0; i < 32; i++) arr[i] = i * i - 10 * i + 3;
  blur();
  unsigned h = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) h = h * 31 + out[y][x];
  printf("blur %u\n", h);
  printf("flat %d\n", flat_window(W, H));
  printf("neighbours %d %d\n", neighbours(arr, 32), neighbours(arr + 5, 3));
  printf("down %d %d\n", down(arr, 32), down(arr + 30, 1));
  printf("wrap %d %d %d\n", wrap_unsigned(arr + 8), wrap_offset(arr + 10, 0xfffffff8u, 12),
         wrap_offset(arr, 0, 20));
  // q = arr + 16 - 0x7ffffff0 elements, taken at 32 bits: q[0x7ffffff0] is arr[16].
  const int *q = (const int *)((const char *)(arr + 16) - 0x7ffffff0u * 4u);
  printf("top %d\n", near_top(q, 0x7ffffff0, 14));
  printf("rows %d %d\n", rows(img, 2, 1, 10), rows(img, 0, 3, 5));
  store_walk(arr + 4, 12, 1000);
  h = 0;
  for (int i = 0; i < 32; i++) h = h * 13 + (unsigned)arr[i];
  printf("store %u\n", h);
  for (unsigned n = 0; n < 256; n++) {
    unsigned c = n;
    for (int k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  printf("crc %u %u\n", crc(&img[0][0], H * W), crc((const unsigned char *)arr, 100));
  h = 0;
  for (unsigned k = 1; k < 900; k++) h = h * 7 + probe((unsigned short)(k * 40503u), k * 2654435761u >> 7);
  h = h * 7 + probe(7, 1023) + probe(8, 1023);
  printf("probe %u\n", h);
  static unsigned short hq[64];
  for (int i = 0; i < 64; i++) hq[i] = (unsigned short)(i * 2654u);
  histogram(&img[0][0], hq, 64);
  h = 0;
  for (int i = 0; i < 300; i++) h = h * 17 + (unsigned)hist[i];
  printf("hist %u\n", h);
  return 0;
}
