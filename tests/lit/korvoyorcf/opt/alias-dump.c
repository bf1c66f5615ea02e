// Alias analysis runs for every routine; its results are dumped after the
// phase with -tr8: the controls, the processing order they chose, the
// loads and the memory and call TNs.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O1 -Xinlinesize=0 -tr8 -c %s -s %t.o | FileCheck %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -tr8 -c %s -s %t0.o | FileCheck --check-prefix=O0 %s

int g;
void h(int *);
int f(int *p) {
  int v = *p;
  g = v + 1;
  h(p);
  return g + *p;
}

// CHECK: -tr8 dump, TN's, XTN's, and alias vectors after Alias Analysis
// CHECK-NEXT: PU_Current PU=f
// CHECK-NEXT: control_alias  = 1
// CHECK-NEXT: control_callmod= 1
// CHECK-NEXT: control_defvol = 0
// CHECK-NEXT: alias_processing_order= 3
// CHECK-NEXT: all_any_loads_vec= [[LOADS:[0-9,]+]]{{$}}
// CHECK: complete_vec = [[LOADS]]{{$}}
// CHECK: TN{{[0-9]+}}=[load:sz=4:INS=OP_LOAD:]
// CHECK: TN{{[0-9]+}}=[dummy:store:sz=4:INS=OP_STORE:]
// CHECK: TN{{[0-9]+}}=[dummy:call:has_xtn:sz=4:INS=OP_INITCALL:]
// CHECK-NEXT: XTN=[call:vdne:]
// CHECK-NEXT: REF/MODvec={{[0-9,]+}}{{$}}

// O0: control_alias  = 0
// O0: alias_processing_order= 0
