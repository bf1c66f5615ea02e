// Builtin calls, run: strcpy of a string literal into an array (whole, at
// a constant element, or past an offset) is stored inline, exactly the
// string and its terminator, whatever the alignment; into a pointer of
// unknown alignment it stays a call. GNU builtins that mean a C library
// routine (__builtin_abs, __builtin_llabs, __builtin_strlen, __builtin_memcpy, ...) call that
// routine: the program defines them itself, and links only because the
// calls name them. The exit status is the number of the first failed
// check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tt0-1,2 -s %t/prog.o %s > %t/trees.txt
// RUN: FileCheck %s < %t/trees.txt
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// CHECK-LABEL: XPRINT: code: before pre_irb: copies
// CHECK-NOT:   strcpy(
// CHECK-LABEL: XPRINT: code: before pre_irb: unknown
// CHECK:       strcpy(d,&(hi[I4:0]))

typedef unsigned size_t;
static int strcpy_calls;
char *strcpy(char *d, const char *s) {
  char *r = d;
  ++strcpy_calls;
  while ((*d++ = *s++) != 0) {
  }
  return r;
}
int abs(int x) { return x < 0 ? -x : x; }
long labs(long x) { return x < 0 ? -x : x; }
long long llabs(long long x) { return x < 0 ? -x : x; }
size_t strlen(const char *s) {
  size_t n = 0;
  while (s[n]) n++;
  return n;
}
void *memcpy(void *d, const void *s, size_t n) {
  for (size_t i = 0; i < n; i++) ((char *)d)[i] = ((const char *)s)[i];
  return d;
}
void *memset(void *d, int c, size_t n) {
  for (size_t i = 0; i < n; i++) ((char *)d)[i] = (char)c;
  return d;
}

static int same(const char *a, const char *b, int n) {
  for (int i = 0; i < n; i++)
    if (a[i] != b[i]) return 0;
  return 1;
}

int copies(void) {
  char local[12];
  memset(local, '#', sizeof local);
  strcpy(local, "abc");                 // 4 bytes at an aligned start
  if (!same(local, "abc\0####", 8)) return 1;
  strcpy(&local[1], "hello");           // odd start: bytes and halfwords
  if (!same(local, "ahello\0#####", 12)) return 2;
  strcpy(local + 6, "xyz");             // exactly 4 bytes: the next one stays
  if (!same(local, "ahellox" "yz\0##", 12)) return 3;
  strcpy(&local[9], "");
  if (local[9] != 0 || local[10] != '#') return 4;
  char *r = strcpy(local + 4, "ok");    // the value is the destination
  if (r != local + 4 || !same(local, "ahelok\0yz\0##", 12)) return 5;
  return 0;
}

int unknown(char *d) { return strcpy(d, "hi") == d; }

int main(void) {
  int bad = copies();
  if (bad) return bad;
  if (strcpy_calls != 0) return 6;
  char x[3];
  if (!unknown(x) || strcpy_calls != 1 || !same(x, "hi", 3)) return 7;
  if (__builtin_abs(-7) != 7 || __builtin_labs(-9L) != 9L) return 8;
  if (__builtin_llabs(-0x100000000LL) != 0x100000000LL) return 11;
  if (__builtin_strlen("four") != 4) return 9;
  char m[6] = "abcde";
  __builtin_memcpy(m + 1, "XY", 2);
  __builtin_memset(m + 3, 'z', 1);
  if (!same(m, "aXYze", 6)) return 10;
  return 42;
}
