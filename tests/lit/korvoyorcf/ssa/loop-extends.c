// Sign extensions carried round a loop (57): an int extended at the end of
// every iteration whose uses inside the loop read only its low word is
// extended once, where it leaves the loop. A value that also leaves the
// loop another way (a break into the block after the loop, 58) is extended
// once after the join of the exits.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6 -Xopt_enable=194 -tt33,0x110 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// Disabled, the extension stays in the loop.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_loops6+57+58 -Xopt_enable=194 -s %t2.s %s
// RUN: FileCheck --check-prefix=OFF %s < %t2.s

// The loop is guarded: after it the sum meets the zero-trip value in a phi.
int bytes(const unsigned char *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) s += p[i];
  return s;
}
// OPT: opt: {{.*}} bytes/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [57:extend migrated 1
// ASM-LABEL: .bytes:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: bdnz 0, ..L.[[LOOP]]
// ASM-NEXT: extsw [[S:%r[0-9]+]],[[S]]
// OFF-LABEL: .bytes:
// OFF: ..L.[[LOOP:[0-9]+]]:
// OFF: extsw
// OFF: bdnz 0, ..L.[[LOOP]]

// A fixed trip count (too many to unroll completely): the extension lands
// in the block after the loop.
unsigned char img[100][160];
int window(int y, int x) {
  int s = 0;
  for (int dx = -8; dx <= 8; dx++) s += img[y][x + dx];
  return s;
}
// OPT: opt: {{.*}} window/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [57:
// ASM-LABEL: .window:
// ASM: ..L.[[WLOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: bdnz 0, ..L.[[WLOOP]]
// ASM-NEXT: extsw %r3,%r3

// The sum leaves through the break as well: one extension after the join.
int firstneg(const int *p, int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    s += p[i];
    if (s < 0) break;
  }
  return s;
}
// OPT: opt: {{.*}} firstneg/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [58:extend migrated 2
// ASM-LABEL: .firstneg:
// ASM: ..L.[[FLOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: bdnz 0, ..L.[[FLOOP]]
// ASM-NEXT: ..L.{{[0-9]+}}:
// ASM-NEXT: extsw %r3,
// OFF-LABEL: .firstneg:
// OFF: ..L.[[FLOOP:[0-9]+]]:
// OFF: extsw
// OFF: bdnz 0, ..L.[[FLOOP]]

// Searches: the index leaves at the match (the header's value) and at the
// end (the stepped value); the bound test in the loop reads the low word.
int find(const int *a, int n, int x) {
  int i;
  for (i = 0; i < n; i++)
    if (a[i] == x) break;
  return i;
}
int match(const unsigned char *s, const unsigned char *t, int max) {
  int k = 0;
  while (k < max && s[k] == t[k]) k++;
  return k;
}
// ASM-LABEL: .find:
// ASM: ..L.[[SLOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: bdnz 0, ..L.[[SLOOP]]
// ASM-NEXT: ..L.{{[0-9]+}}:
// ASM-NEXT: extsw %r3,
// ASM-LABEL: .match:
// ASM-NOT: extsw
// ASM: extsw %r3,
// ASM-NEXT: bclr 20,0
// ASM-NEXT: .size .match

// A use after the loop that reads the whole register through an exit of
// the loop's own (the early exit leaves without the counter): the
// extension is made in that exit, not in the loop.
long long scaled(const short *p, int n) {
  int i = 0;
  do {
    if (p[i] == 0) return -1;
    i++;
  } while (i < n);
  return (long long)i * 3;
}
// ASM-LABEL: .scaled:
// ASM: ..L.[[CLOOP:[0-9]+]]:
// ASM-NOT: extsw
// ASM: ..L.[[CLOOP]]
// ASM-NEXT: extsw

// An index whose next value is extended at the end of each pass (i = j + 1)
// is extended in its phi, though that value is computed after the phi's
// first reading: the walk over s that starts from i needs no extension.
void reverse_words(char *s, int n) {
  for (int i = 0; i < n;) {
    int j = i;
    while (j < n && s[j] != ' ') j++;
    for (int a = i, b = j - 1; a < b; a++, b--) { char c = s[a]; s[a] = s[b]; s[b] = c; }
    i = j + 1;
  }
}
// ASM-LABEL: .reverse_words:
// ASM: ..L.{{[0-9]+}}:
// ASM-NOT: extsw
// ASM: ..L.{{[0-9]+}}:
// ASM: .size .reverse_words
