// A word load of bytes just written by smaller stores (235): tiled by the
// stores, it is the stored values rotated into place, one rlwinm and an
// rlwimi for each further store; not tiled, the bytes loaded before the
// first store with each stored value inserted. A store reaching past the
// loaded bytes leaves the load. Disabled, or below its level, the load
// stays.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=235 -tt33,0x10 -s %t2.s %s > %t2.out
// RUN: FileCheck --check-prefix=OFF %s < %t2.s
// RUN: FileCheck --check-prefix=NONE %s < %t2.out
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xpostopt=5 -tt33,0x10 -s %t3.s %s > %t3.out
// RUN: FileCheck --check-prefix=NONE %s < %t3.out
// NONE-NOT: [235:

union U { unsigned int w; unsigned short h[2]; unsigned char b[4]; };

// Two halfword stores tile the word.
unsigned int join(unsigned short a, unsigned short b) {
  union U u;
  u.h[0] = a;
  u.h[1] = b;
  return u.w;
}
// OPT: opt: {{ *[0-9]+}} join/TN{{[0-9]+ *}}/BB1   [235:big load of small stores replaced by logic ops({{[0-9]+}})]
// ASM-LABEL: .join:
// ASM-NEXT: rlwinm [[X:%r[0-9]+]],%r3,16,0,15
// ASM-NEXT: rlwimi [[X]],%r4,0,16,31
// ASM-NOT: lwz
// ASM: bclr
// OFF-LABEL: .join:
// OFF: sth
// OFF: sth
// OFF: lwz

// Four byte stores, in any order.
unsigned int bytes(unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
  union U u;
  u.b[3] = d;
  u.b[1] = b;
  u.b[0] = a;
  u.b[2] = c;
  return u.w;
}
// OPT: opt: {{ *[0-9]+}} bytes/TN{{[0-9]+ *}}/BB1   [235:big load of small stores replaced by logic ops({{[0-9]+}})]
// ASM-LABEL: .bytes:
// ASM-NOT: lwz
// ASM: rlwinm [[Y:%r[0-9]+]],%r3,24,0,7
// ASM-NEXT: rlwimi [[Y]],%r4,16,8,15
// ASM-NEXT: rlwimi [[Y]],%r5,8,16,23
// ASM-NEXT: rlwimi [[Y]],%r6,0,24,31

// A halfword load of two byte stores.
unsigned short half(unsigned char a, unsigned char b) {
  union U u;
  u.b[2] = a;
  u.b[3] = b;
  return u.h[1];
}
// OPT: opt: {{ *[0-9]+}} half/TN{{[0-9]+ *}}/BB1   [235:big load of small stores replaced by logic ops({{[0-9]+}})]
// ASM-LABEL: .half:
// ASM-NOT: lhz
// ASM: rlwinm [[H:%r[0-9]+]],%r3,8,16,23
// ASM-NEXT: rlwimi [[H]],%r4,0,24,31

// One store into the loaded word: the word loaded before it, the
// stored halfword inserted.
unsigned int part(union U *u, unsigned short b) {
  u->h[1] = b;
  return u->w;
}
// OPT: opt: {{ *[0-9]+}} part/TN{{[0-9]+ *}}/BB1   [235:big load of small stores replaced by logic ops({{[0-9]+}})]
// ASM-LABEL: .part:
// ASM-NEXT: lwz [[P:%r[0-9]+]],0(%r3)
// ASM-NEXT: sth %r4,2(%r3)
// ASM-NEXT: rlwimi [[P]],%r4,0,16,31
// OFF-LABEL: .part:
// OFF-NEXT: sth %r4,2(%r3)
// OFF-NEXT: lwz %r3,0(%r3)

// A byte store overlapping the first halfword ends the walk: the bytes
// loaded before the byte store, the byte and the second halfword
// inserted (the first halfword then the same way).
unsigned int overlapping(union U *u, unsigned short a, unsigned short b, unsigned char c) {
  u->h[0] = a;
  u->b[1] = c;
  u->h[1] = b;
  return u->w;
}
// OPT: opt: {{ *[0-9]+}} overlapping/TN{{[0-9]+ *}}/BB1   [235:big load of small stores replaced by logic ops({{[0-9]+}})]
// ASM-LABEL: .overlapping:
// ASM: lwz [[O:%r[0-9]+]],0(%r3)
// ASM: sth %r4,0(%r3)
// ASM: rlwimi [[O]],%r4,16,0,15
// ASM: rlwimi [[O]],%r6,16,8,15
// ASM: rlwimi [[O]],%r5,0,16,31

// A third store reaching past the word: nothing changes.
unsigned int past(unsigned char *p, unsigned short a, unsigned short b, unsigned short c) {
  union U *u = (union U *)p;
  u->h[0] = a;
  u->h[1] = b;
  *(unsigned short *)(p + 3) = c;
  return u->w;
}
// OPT-NOT: past/TN{{[0-9]+ *}}/BB1   [235:
// ASM-LABEL: .past:
// ASM-NOT: rlwimi
// ASM: lwz
// ASM: bclr

// A volatile load is left alone.
unsigned int keep(volatile union U *u, unsigned short b) {
  u->h[1] = b;
  return u->w;
}
// OPT-NOT: keep/TN{{[0-9]+ *}}/BB1   [235:
// ASM-LABEL: .keep:
// ASM-NOT: rlwimi
// ASM: lwz
