/* <stdlib.h> and <string.h> corners: the allocator's alignment (16 bytes,
   as vector data needs), requests too large or overflowing (NULL and
   ENOMEM, never a short block), realloc to zero and from NULL; qsort of
   many equal, sorted and reversed keys (no quadratic time, no deep
   recursion) and bsearch at the ends; the string functions on high bytes,
   empty strings and overlapping moves. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int by_value(const void *a, const void *b) {
  /* The comparison avoids x - y, which could overflow for keys far apart. It yields -1, 0 or 1, as
     qsort and bsearch both need. */
  int x = *(const int *)a, y = *(const int *)b;
  return x < y ? -1 : x > y;
}

/* Checks neighbours only, so 0 or 1 elements count as sorted. It cannot tell that a key was lost
   or doubled; the sum taken in main covers that. */
static int sorted(const int *v, int n) {
  int i;
  for (i = 1; i < n; ++i)
    if (v[i - 1] > v[i]) return 0;
  return 1;
}

enum { MANY = 50000 };
static int keys[MANY];

int main(void) {
  static const unsigned sizes[] = {0, 1, 7, 8, 15, 16, 17, 100, 4096};
  unsigned i, aligned = 1;
  char *p, *q;
  void *big;
  int k, found;
  long sum;

  for (i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
    p = (char *)malloc(sizes[i]);
    /* The low four address bits must be zero. One failure clears the flag for good, and a NULL
       from the zero size counts as a failure too. */
    if (!p || ((unsigned long)p & 15) != 0) aligned = 0;
    q = (char *)calloc(sizes[i] + 1, 3);
    if (!q || ((unsigned long)q & 15) != 0) aligned = 0;
  }
  printf("malloc and calloc results 16-byte aligned: %d\n", aligned);
  /* A success need not reset errno, so it is cleared before each request; otherwise ENOMEM from an
     earlier one would pass for this one's. */
  errno = 0;
  /* Only 7 below SIZE_MAX: an allocator that adds a header or rounds up without a check would wrap
     to a tiny size. */
  big = malloc((size_t)-8);
  printf("malloc(SIZE_MAX - 7): %s errno ENOMEM %d\n", big ? "a block" : "NULL", errno == ENOMEM);
  errno = 0;
  big = malloc((size_t)-1 / 2 + 1);
  printf("malloc(2 GiB): %s errno ENOMEM %d\n", big ? "a block" : "NULL", errno == ENOMEM);
  errno = 0;
  /* The product is 4 past the range of size_t: with 32 bits, 1073741825 * 4 wraps to 4, so an
     unchecked multiplication would hand out a 4-byte block. */
  big = calloc((size_t)-1 / 4 + 2, 4);
  printf("calloc overflowing: %s errno ENOMEM %d\n", big ? "a block" : "NULL", errno == ENOMEM);
  p = (char *)realloc(NULL, 10);
  strcpy(p, "kept");
  p = (char *)realloc(p, 5000);
  printf("realloc(NULL, 10) then larger keeps [%s]\n", p);
  p = (char *)realloc(p, 3);
  /* Three bytes hold "kep" without a terminator, so the precision keeps printf inside the block. */
  printf("realloc smaller keeps [%.3s]\n", p);
  printf("realloc(p, 0) is NULL: %d\n", realloc(p, 0) == NULL);
  p = (char *)malloc(0);
  printf("malloc(0) not NULL: %d\n", p != NULL);
  free(p);
  free(NULL);

  for (k = 0; k < MANY; ++k) keys[k] = 7;
  qsort(keys, MANY, sizeof keys[0], by_value);
  printf("equal keys sorted: %d\n", sorted(keys, MANY));
  /* Interleaves a rising and a falling run: 0, 49999, 49998, 3, 49996 and so on. */
  for (k = 0; k < MANY; ++k) keys[k] = k % 3 == 0 ? k : MANY - k;
  qsort(keys, MANY, sizeof keys[0], by_value);
  printf("mixed keys sorted: %d\n", sorted(keys, MANY));
  qsort(keys, MANY, sizeof keys[0], by_value);
  printf("sorted keys again: %d\n", sorted(keys, MANY));
  for (k = 0; k < MANY; ++k) keys[k] = MANY - k;
  qsort(keys, MANY, sizeof keys[0], by_value);
  /* Keys 1 to 50000 give 50 full rounds of 0 to 999, so the sum is 50 * 499500 = 24975000; a lost
     or repeated key would normally change it. */
  for (sum = 0, k = 0; k < MANY; ++k) sum += keys[k] % 1000;
  printf("reversed keys sorted: %d sum %ld\n", sorted(keys, MANY), sum);
  qsort(keys, 0, sizeof keys[0], by_value);
  qsort(keys, 1, sizeof keys[0], by_value);
  {
    /* The array now holds 1 to MANY, so 0 and MANY + 1 fall just outside and are absent, while 1
       and MANY are its first and last elements. */
    static const int probes[] = {0, 1, 2, MANY, MANY + 1, 25000};
    for (i = 0; i < sizeof probes / sizeof probes[0]; ++i) {
      int *r = (int *)bsearch(&probes[i], keys, MANY, sizeof keys[0], by_value);
      printf("bsearch %d: %s\n", probes[i], r ? (*r == probes[i] ? "found" : "wrong") : "absent");
    }
    found = bsearch(&probes[1], keys, 0, sizeof keys[0], by_value) != NULL;
    printf("bsearch in nothing: %d\n", found);
  }

  {
    char buf[32];
    /* Bytes compare as unsigned char: 0x80 is 128 and above 'a' (97), though as a signed char it
       would be negative. Only the sign is specified, so only that is printed. */
    printf("strcmp high bytes: %d %d\n", strcmp("\x80", "a") > 0, strcmp("a", "\xff") < 0);
    printf("strncmp: %d %d %d\n", strncmp("abc", "abd", 2), strncmp("abc", "abd", 3) < 0, strncmp("", "", 5));
    printf("memcmp high bytes: %d\n", memcmp("\x81", "\x01", 1) > 0);
    /* The terminator counts as part of the string, so searching for 0 gives offset 3. The sought
       value is converted to char first: 354 becomes 98, 'b'. */
    printf("strchr end: %d, strrchr end: %d, strchr 256+'b': %d\n", (int)(strchr("abc", 0) - "abc"),
           (int)(strrchr("abc", 0) - "abc"), strchr("abc", 256 + 'b') != NULL);
    printf("memchr 256+'c': %d\n", memchr("abc", 256 + 'c', 3) != NULL);
    printf("strstr empty needle: %d, in empty: %d, absent: %d\n", (int)(strstr("abc", "") - "abc"),
           strstr("", "a") == NULL, strstr("aab", "ab") != NULL);
    printf("spans: %u %u %u %u\n", (unsigned)strspn("aabbc", "ab"), (unsigned)strspn("x", ""),
           (unsigned)strcspn("abc", ""), (unsigned)strcspn("abc", "c"));
    /* The fill shows where strncpy stops: bytes 2 to 4 become zero and byte 5 is still 'x'. */
    memset(buf, 'x', sizeof buf);
    strncpy(buf, "ab", 5);
    printf("strncpy pads: %d %d %d %c\n", buf[2], buf[3], buf[4], buf[5]);
    /* Copies three characters and no terminator; the zero left at buf[3] by the padding above ends
       the string. */
    strncpy(buf, "abcdef", 3);
    printf("strncpy cuts: %.4s\n", buf);
    strcpy(buf, "ab");
    strncat(buf, "cdef", 2);
    strncat(buf, "", 5);
    printf("strncat: [%s]\n", buf);
    strcpy(buf, "0123456789");
    /* Gives 0101234589. A plain forward copy would reread bytes it had just written and give
       0101010189. */
    memmove(buf + 2, buf, 6);
    printf("memmove up: [%s]\n", buf);
    strcpy(buf, "0123456789");
    memmove(buf, buf + 3, 7);
    printf("memmove down: [%s]\n", buf);
    /* The result is the full length needed, 3, even when the buffer is too small. A null
       destination is allowed only because the size is 0. */
    printf("strxfrm: %u %u\n", (unsigned)strxfrm(buf, "abc", 2), (unsigned)strxfrm(NULL, "hello", 0));
    printf("strerror: [%s] [%s]\n", strerror(0), strerror(12345));
  }
  return 0;
}
