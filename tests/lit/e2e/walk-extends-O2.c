// Zero extensions carried round a loop. A pointer stepped to its next
// value through its own zero extension (s++ with the test reading *s)
// keeps its register extended without it when every iteration accesses
// memory through it; an unsigned sum read after the loop is extended once,
// where it leaves. Every line must equal the reference build's.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: %S/../../e2e/run-ref.sh %s > %t.ref
// RUN: sh -c 'KORVO_E2E_CFLAGS="-O2 -Xfusedmadd=0" KORVO_BIN=$(dirname %korvoyorcf) %S/../../e2e/run-c.sh %s' > %t.O2
// RUN: diff %t.ref %t.O2
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -I%S/../../e2e/include -s %t.s %s
// RUN: FileCheck %s < %t.s
#include <stdio.h>

__attribute__((noinline)) unsigned upper_hash(const char *s) {
  unsigned h = 0;
  for (; *s; s++) {
    char c = *s;
    if (c >= 'a' && c <= 'z') c = (char)(c - 32);
    h = h * 33 + (unsigned char)c;
  }
  return h;
}
// CHECK-LABEL: .upper_hash:
// CHECK:       ..L.[[LOOP:[0-9]+]]:
// CHECK-NOT:   rldicl {{%r[0-9]+}},{{%r[0-9]+}},0,32
// CHECK:       bne 0, ..L.[[LOOP]]
// CHECK-NEXT:  rldicl {{%r[0-9]+}},{{%r[0-9]+}},0,32
// CHECK:       .size .upper_hash

// The end of the walk is read after the loop.
__attribute__((noinline)) const char *skip_digits(const char *s, unsigned *value) {
  unsigned v = 0;
  for (; *s >= '0' && *s <= '9'; s++) v = v * 10 + (unsigned)(*s - '0');
  *value = v;
  return s;
}

int main(void) {
  static const char *const t[] = {"", "a", "hello, World", "\xff\x80zZ", "the quick brown fox"};
  for (unsigned k = 0; k < sizeof t / sizeof t[0]; k++) printf("hash %u\n", upper_hash(t[k]));
  static const char *const d[] = {"", "x1", "7", "123abc", "4294967295!", "99999999999"};
  for (unsigned k = 0; k < sizeof d / sizeof d[0]; k++) {
    unsigned v;
    const char *e = skip_digits(d[k], &v);
    printf("digits %u %d\n", v, (int)(e - d[k]));
  }
  return 0;
}
