// Labels of the source get DW_TAG_label DIEs among their routine's
// children, at the address where their code starts: "again" at the loop's
// test, "done" at the load of the result.  The compiler's own labels get
// none.
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-objdump
// RUN: %korvoyorcf -Xc=mixed -O0 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o > %t.txt
// RUN: powerpc64-linux-gnu-objdump -d %t.o >> %t.txt
// RUN: FileCheck %s < %t.txt

int f(int v)
{
  if (v > 3) goto done;
  v = v * 2;
again:
  if (v < 10) { v++; goto again; }
done:
  return v;
}

// CHECK: DW_TAG_subprogram
// CHECK: DW_AT_name : {{.*}}: f
// CHECK: <2>{{.*}}(DW_TAG_label)
// CHECK-NEXT: DW_AT_low_pc : 0x[[#%x,AGAIN:]]
// CHECK-NEXT: DW_AT_name : {{.*}}: again
// CHECK-NEXT: <2>{{.*}}(DW_TAG_label)
// CHECK-NEXT: DW_AT_low_pc : 0x[[#%x,DONE:]]
// CHECK-NEXT: DW_AT_name : {{.*}}: done
// CHECK-NOT: DW_TAG_label
// CHECK: bgt [[#%x,DONE]] <
// CHECK: [[#%x,AGAIN]]: {{.*}} lwa r31,48(r1)
// CHECK-NEXT: cmpwi r31,10
// CHECK: b [[#%x,AGAIN]] <
// CHECK-NEXT: [[#%x,DONE]]: {{.*}} lwa r31,48(r1)
// CHECK-NEXT: mr r3,r31
