/* Image processing: a 3x3 box blur, a Sobel edge filter and a histogram over 8-bit pixels. */
#include <stdio.h>
#include <stdlib.h>
/* Blurs an image into tmp, writes the edge strength back into img, and hashes a histogram of it.
   Each repetition works on the previous output, with one pixel inverted so that the input keeps
   changing. */
#define W 160
#define H 120
static unsigned char img[H][W], tmp[H][W];
static int hist[256];
static void blur(void) {
  /* The outermost pixels lack neighbours and are skipped, so the border of tmp stays zero and
     sobel reads those zeros. */
  for (int y = 1; y < H - 1; y++)
    for (int x = 1; x < W - 1; x++) {
      int s = 0;
      for (int dy = -1; dy <= 1; dy++) for (int dx = -1; dx <= 1; dx++) s += img[y + dy][x + dx];
      /* Nine pixels sum to at most 2295, so the mean fits in a byte. */
      tmp[y][x] = (unsigned char)(s / 9);
    }
}
static void sobel(void) {
  for (int y = 1; y < H - 1; y++)
    for (int x = 1; x < W - 1; x++) {
      int gx = -tmp[y - 1][x - 1] - 2 * tmp[y][x - 1] - tmp[y + 1][x - 1] + tmp[y - 1][x + 1] + 2 * tmp[y][x + 1] + tmp[y + 1][x + 1];
      int gy = -tmp[y - 1][x - 1] - 2 * tmp[y - 1][x] - tmp[y - 1][x + 1] + tmp[y + 1][x - 1] + 2 * tmp[y + 1][x] + tmp[y + 1][x + 1];
      int g = (gx < 0 ? -gx : gx) + (gy < 0 ? -gy : gy);
      /* The two gradients can add up to 2040, hence the cap. */
      img[y][x] = (unsigned char)(g > 255 ? 255 : g);
    }
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  for (int y = 0; y < H; y++) for (int x = 0; x < W; x++) img[y][x] = (unsigned char)((x * x + y * 3) ^ (x * y));
  unsigned h = 0;
  for (int r = 0; r < reps; r++) {
    blur(); sobel();
    for (int i = 0; i < 256; i++) hist[i] = 0;
    for (int y = 0; y < H; y++) for (int x = 0; x < W; x++) hist[img[y][x]]++;
    for (int i = 0; i < 256; i++) h = h * 3 + (unsigned)hist[i];
    img[r % H][r % W] ^= 0xff;
  }
  printf("image %u\n", h);
  return 0;
}
