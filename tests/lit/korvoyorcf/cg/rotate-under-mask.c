// A shift or a rotate under a mask whose only reader is another rotate
// under a mask (or a logical shift right) of the low word becomes one
// rlwinm, and the first goes: `(v >> 8) & 0xff` is one instruction. Kept
// apart: a mask that takes srawi's sign copies, a shift whose value is
// also stored, and a mask that leaves nothing.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -s %t.s %s
// RUN: FileCheck --input-file=%t.s %s

unsigned byte1(unsigned v) { return (v >> 8) & 0xff; }
// CHECK-LABEL: .byte1:
// CHECK-NOT:   srwi
// CHECK:       rlwinm %r3,%r3,24,24,31
// CHECK-NEXT:  bclr

// Bits the shift cleared are taken off the mask.
unsigned high_clip(unsigned v) { return (v >> 20) & 0xffff; }
// CHECK-LABEL: .high_clip:
// CHECK-NEXT:  rlwinm %r3,%r3,12,20,31
// CHECK-NEXT:  bclr

int signed_field(int v) { return (v >> 4) & 0xf; }
// CHECK-LABEL: .signed_field:
// CHECK-NEXT:  rlwinm %r3,%r3,28,28,31
// CHECK-NEXT:  bclr

// The mask keeps bits srawi filled with the sign: both stay.
int signed_sign(int v) { return (v >> 4) & 0xf0000000; }
// CHECK-LABEL: .signed_sign:
// CHECK-NEXT:  srawi %r3,%r3,4
// CHECK-NEXT:  rlwinm %r3,%r3,0,0,3

unsigned left_field(unsigned v) { return (v << 8) & 0xff00; }
// CHECK-LABEL: .left_field:
// CHECK-NEXT:  rlwinm %r3,%r3,8,16,23
// CHECK-NEXT:  bclr

unsigned mask_then_shift(unsigned v) { return (v & 0xff00) >> 8; }
// CHECK-LABEL: .mask_then_shift:
// CHECK-NEXT:  rlwinm %r3,%r3,24,24,31
// CHECK-NEXT:  bclr

unsigned long long wide_left(unsigned long long v) { return (v << 4) & 0xff0; }
// CHECK-LABEL: .wide_left:
// CHECK-NEXT:  rlwinm %r3,%r3,4,20,27
// CHECK-NEXT:  bclr

unsigned shared(unsigned v, unsigned *o) {
  unsigned t = v >> 8;
  *o = t;
  return t & 0xff;
}
// CHECK-LABEL: .shared:
// CHECK:       srwi [[T:%r[0-9]+]],%r3,8
// CHECK:       rlwinm %r3,[[T]],0,24,31
// CHECK:       stw [[T]],0(%r4)

unsigned nothing_left(unsigned v) { return (v >> 24) & 0xff00; }
// CHECK-LABEL: .nothing_left:
// CHECK-NEXT:  srwi %r3,%r3,24
// CHECK-NEXT:  rlwinm %r3,%r3,0,16,23

// The byte lookups of a substitution round: one rlwinm each.
unsigned char box[256];
unsigned substitute(unsigned v) {
  return box[v & 0xff] | box[(v >> 8) & 0xff] << 8 | box[(v >> 16) & 0xff] << 16 | (unsigned)box[v >> 24] << 24;
}
// CHECK-LABEL: .substitute:
// CHECK-DAG:   rlwinm {{%r[0-9]+}},%r3,24,24,31
// CHECK-DAG:   rlwinm {{%r[0-9]+}},%r3,16,24,31
// CHECK-DAG:   srwi {{%r[0-9]+}},%r3,24
// CHECK-NOT:   srwi
// CHECK:       .size .substitute
