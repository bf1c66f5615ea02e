// #pragma reverse_bitfields in packed structs: a bit field keeps its
// packed place (a container that packing moves off a multiple of its
// size, as the packed layout of GNU 4.3 gives, or none), and its accesses
// and initial values read it mirrored in the unit of its declared type's
// size, at a multiple of that size, that holds its first bit (they
// stopped as not available). The cross gcc has no such pragma, so the
// bytes are written out here: "version" is the low nibble of byte 0,
// "flags" the low 3 bits of bytes 2-3, "a" the low nibble of bytes 4-7,
// "d" (bits 8..23 of the word of bytes 8-11) where it lies, and "x" of
// "moved" byte 6. The object file holds the initialized objects so.
// REQUIRES: qemu-ppc64
// RUN: sh -c 'KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: sh -c 'KORVO_E2E_CFLAGS=-O2 KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s' | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -c %s -s %t.o
// RUN: powerpc64-linux-gnu-objdump -s -j .data %t.o | FileCheck --check-prefix=DATA %s
// DATA:      0000 a53c91a2 0abcdef9 77beef00 00116162
// DATA-NEXT: 0010 63640000 5a00
// CHECK:      size 14
// CHECK-NEXT: stored: a5 3c 91 a2 0a bc de f9 77 be ef 00 00 11
// CHECK-NEXT: initialized: a5 3c 91 a2 0a bc de f9 77 be ef 00 00 11
// CHECK-NEXT: read 5 a 3c 2 1234 9 abcdef 77 beef 11
// CHECK-NEXT: same 1
// CHECK-NEXT: after 1235 2 1abcdef 9
// CHECK-NEXT: moved size 9
// CHECK-NEXT: moved: 00 00 00 00 00 00 5a 00 00
// CHECK-NEXT: moved initialized: 61 62 63 64 00 00 5a 00 00
// CHECK-NEXT: moved read 5b 5a
//
// Where the mirrored unit would read bits of another member, bits past
// the class, or the field does not lie inside the unit, the compilation
// stops.
// RUN: printf '#pragma reverse_bitfields on\nstruct __attribute__((packed)) X { unsigned char c; unsigned short s : 4; } x;\n' > %t.member.c
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.member.o %t.member.c 2>&1 | FileCheck --check-prefix=MEMBER %s
// MEMBER: reversed bit fields read from the bits of another member in packed classes is not available yet
// RUN: printf '#pragma reverse_bitfields on\nstruct __attribute__((packed)) X { unsigned char c; unsigned int x : 28; } x;\n' > %t.cross.c
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.cross.o %t.cross.c 2>&1 | FileCheck --check-prefix=CROSS %s
// CROSS: reversed bit fields crossing a unit of their type in packed classes is not available yet
// RUN: printf '#pragma reverse_bitfields on\nstruct X { char c; unsigned b : 4 __attribute__((packed)); } x;\n' > %t.outside.c
// RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -s %t.outside.o %t.outside.c 2>&1 | FileCheck --check-prefix=OUTSIDE %s
// OUTSIDE: reversed bit fields read from bits outside their packed class is not available yet
#include <stdio.h>
#include <string.h>

#pragma reverse_bitfields on
/* Fields that fill the units of their types, in a packed struct. */
struct __attribute__((packed)) header {
  unsigned char version : 4, length : 4;
  unsigned char service;
  unsigned short flags : 3, offset : 13;
  unsigned int a : 4, b : 28;
  unsigned char c;
  unsigned int d : 16;  /* at bits 8..23 of the word from byte 4: read where it lies */
  unsigned char e;
};
/* A container that packing puts at byte 5: its field is read mirrored in
   the word of bytes 4 to 7, at byte 6. */
struct __attribute__((packed)) moved {
  char c[5];
  unsigned int x : 8;
};
#pragma reverse_bitfields off

struct header initialized = {0x5, 0xA, 0x3C, 0x2, 0x1234, 0x9, 0x0ABCDEF, 0x77, 0xBEEF, 0x11};
struct moved moved_initialized = {"abcd", 0x5A};

static void dump(const char *what, const void *p, unsigned n) {
  const unsigned char *b = p;
  printf("%s:", what);
  for (unsigned i = 0; i < n; ++i) printf(" %02x", b[i]);
  printf("\n");
}

int main(void) {
  struct header h;
  memset(&h, 0, sizeof h);
  h.version = 0x5;
  h.length = 0xA;
  h.service = 0x3C;
  h.flags = 0x2;
  h.offset = 0x1234;
  h.a = 0x9;
  h.b = 0x0ABCDEF;
  h.c = 0x77;
  h.d = 0xBEEF;
  h.e = 0x11;
  printf("size %u\n", (unsigned)sizeof h);
  dump("stored", &h, sizeof h);
  dump("initialized", &initialized, sizeof initialized);
  printf("read %x %x %x %x %x %x %x %x %x %x\n", h.version, h.length, h.service, h.flags, h.offset, h.a, h.b, h.c,
         h.d, h.e);
  printf("same %d\n", memcmp(&h, &initialized, sizeof h) == 0);
  h.offset += 1;
  h.b ^= 0x1000000;
  printf("after %x %x %x %x\n", h.offset, h.flags, h.b, h.a);
  struct moved m;
  memset(&m, 0, sizeof m);
  m.x = 0x5A;
  printf("moved size %u\n", (unsigned)sizeof m);
  dump("moved", &m, sizeof m);
  dump("moved initialized", &moved_initialized, sizeof moved_initialized);
  m.x += 1;
  printf("moved read %x %x\n", m.x, moved_initialized.x);
  return 0;
}
