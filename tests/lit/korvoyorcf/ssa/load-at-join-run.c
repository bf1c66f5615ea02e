// A load from a phi of a join whose every incoming path already loaded the
// same bytes from the phi's input, nothing writing memory since, reads a
// phi of those values (204 on each path, then 199): a skip loop's pointer
// is not read again after the loop, nor in the tests after the first, and
// a join of three ways that each loaded *p reads none. A store or a call
// on one way keeps the load (here the store writes the very byte), and so
// does a wider load than the paths made. The programs print what the
// reference prints, with the step on and off (-tc57).
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -I%S/../../../e2e/include -O2 -tt33,0x110 -s %t/on.s %s > %t/opt
// RUN: FileCheck --check-prefix=OPT %s < %t/opt
// RUN: FileCheck %s < %t/on.s
// RUN: %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O2 -tc57"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O2 -tc57: same

#include <stdio.h>
#define NOINLINE __attribute__((noinline))
static const char *src;
static char buf[64];
int calls;
NOINLINE void note(void) { calls++; buf[3] = '!'; }

NOINLINE int skip_then_test(void) {
  while (*src == ' ') src++;
  if (*src == '*') return 1;
  if (*src == '/') return 2;
  return 0;
}
// OPT: opt: {{.*}} skip_then_test/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [204:
// OPT: opt: {{.*}} skip_then_test/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:
// CHECK-LABEL: .skip_then_test:
// CHECK:       lbz %r[[C:[0-9]+]],0(%r{{[0-9]+}})
// CHECK:     ..L.[[LOOP:[0-9]+]]:
// CHECK:       lbz %r[[C]],0(%r{{[0-9]+}})
// CHECK-NEXT:  cmpwi 0,%r[[C]],32
// CHECK-NEXT:  beq 0, ..L.[[LOOP]]
// CHECK-NOT:   lbz
// CHECK:       cmpwi 0,%r[[C]],42
// CHECK-NOT:   lbz
// CHECK:       cmpwi 0,%r[[C]],47
// CHECK-NOT:   lbz
// CHECK:       bclr 20,0

NOINLINE int three_ways(const unsigned char *p, int k) {
  if (*p == 'a') { p++; if (*p == 'b') k++; }
  return *p + k;
}
// OPT: opt: {{.*}} three_ways/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [199:
// CHECK-LABEL: .three_ways:
// CHECK:       lbz %r[[A:[0-9]+]],0(%r[[P:[0-9]+]])
// CHECK:       lbz %r[[A]],1(%r[[P]])
// CHECK-NOT:   lbz
// CHECK:       add %r3,%r[[A]],%r4
// CHECK:       bclr 20,0

NOINLINE int store_on_one_path(const unsigned char *p, unsigned char *q) {
  if (*p == 'a') { p++; if (*p == 'b') *q = 'z'; }
  return *p;
}
// CHECK-LABEL: .store_on_one_path:
// CHECK:       stb
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT:  lbz %r3,0(%r3)

NOINLINE int call_on_one_path(const unsigned char *p) {
  if (*p == 'a') { p++; if (*p == '!') note(); }
  return *p;
}
// CHECK-LABEL: .call_on_one_path:
// CHECK:       bl .note
// CHECK-NEXT:  nop
// CHECK-NEXT: ..L.{{[0-9]+}}:
// CHECK-NEXT:  lbz %r3,0(%r31)

NOINLINE int wider_load(const unsigned char *p) {
  int k = 0;
  if (*p == 1) { p += 2; k = *p; }
  return k + *(const unsigned short *)p;
}
// CHECK-LABEL: .wider_load:
// CHECK:       lhz

int main(void) {
  static const char *texts[] = {"   * x", "/", "  7", "", "    /  "};
  for (int i = 0; i < 5; i++) { src = texts[i]; printf("%d %d\n", skip_then_test(), (int)(src - texts[i])); }
  unsigned char s[8] = "abc";
  printf("%d %d %d\n", three_ways(s, 0), three_ways(s + 1, 0), three_ways((const unsigned char *)"ax", 5));
  printf("%c\n", store_on_one_path(s, s + 1));
  printf("%c\n", store_on_one_path((const unsigned char *)"ax", s));
  printf("%c %s\n", store_on_one_path((const unsigned char *)"q", s), (char *)s);
  buf[0] = 'a'; buf[1] = '!'; buf[2] = '?';
  printf("%d\n", call_on_one_path((unsigned char *)buf + 2));
  printf("%c %d\n", call_on_one_path((unsigned char *)buf), calls);
  static const unsigned char w[] = {1, 0, 2, 3};
  printf("%d %d\n", wider_load(w), wider_load(w + 2));
  return 0;
}
