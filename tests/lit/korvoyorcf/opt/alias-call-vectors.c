// What each call may reference and modify (its REF/MOD vector, dumped
// with -tr8) under the three values of -Xcallmod:
//  1 (the default) builds each call's own vector: every load but those
//    of the routine's private locals, here the array a, which nothing
//    hands out (b is passed by address and so may be reached by any call);
//  0 gives every call all the loads of the routine (complete_vec);
//  2 is lowered to 1, the highest value the driver supports.
// A local array whose address leaves the routine in any other way (a
// decay, a copy of the pointer) is reachable as well.
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -tr8 -c %s -s %t1.o | FileCheck --check-prefixes=CHECK,ONE %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xcallmod=1 -tr8 -c %s -s %t1b.o | FileCheck --check-prefixes=CHECK,ONE %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xcallmod=0 -tr8 -c %s -s %t0.o | FileCheck --check-prefixes=CHECK,ZERO %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xcallmod=2 -tr8 -c %s -s %t2.o | FileCheck --check-prefixes=CHECK,ONE %s
// The vectors are for the global optimiser's passes: the objects do not change.
// RUN: cmp %t1.o %t0.o
// RUN: cmp %t1.o %t2.o

int g;
volatile int vg;
void h(int *);
void k(int);

int f(int *p, int i) {
  int a[8], b[8];
  a[i] = 3;
  b[i] = 4;
  h(&b[1]);
  k(a[i]);
  return g + *p + a[i] + b[i] + vg;
}

// CHECK-LABEL: PU_Current PU=f
// ZERO: control_callmod= 0
// ONE: control_callmod= 1
// CHECK: alias_processing_order= 3
// CHECK-NEXT: all_any_loads_vec= [[A:[0-9]+]],[[P:[0-9]+]],[[G:[0-9]+]],[[B:[0-9]+]],[[V:[0-9]+]]{{$}}
// CHECK-NEXT: all_adr_loads_vec= [[B]]{{$}}
// CHECK-NEXT: all_ptr_loads_vec= [[P]]{{$}}
// CHECK-NEXT: all_ext_loads_vec= [[G]]{{$}}
// CHECK-NEXT: all_fml_loads_vec= {{$}}
// CHECK-NEXT: all_vol_loads_vec= [[V]]{{$}}
// CHECK: complete_vec = [[A]],[[P]],[[G]],[[B]],[[V]]{{$}}
// CHECK-NEXT: base_call_vec = [[P]],[[G]],[[B]],[[V]]{{$}}
// CHECK: TN{{[0-9]+}}=[dummy:call:has_xtn:sz=4:INS=OP_INITCALL:]
// CHECK-NEXT: XTN=[call:vdne:]
// ONE-NEXT: REF/MODvec=[[P]],[[G]],[[B]],[[V]]{{$}}
// ZERO-NEXT: REF/MODvec=[[A]],[[P]],[[G]],[[B]],[[V]]{{$}}
// CHECK: TN{{[0-9]+}}=[dummy:call:has_xtn:sz=4:INS=OP_INITCALL:]
// CHECK-NEXT: XTN=[call:vdne:]
// ONE-NEXT: REF/MODvec=[[P]],[[G]],[[B]],[[V]]{{$}}
// ZERO-NEXT: REF/MODvec=[[A]],[[P]],[[G]],[[B]],[[V]]{{$}}

int escapes(int i) {
  int a[8], c[8];
  int *q = a;
  a[i] = 1;
  c[i] = 2;
  h(0);
  return q[1] + a[i] + c[i];
}

// CHECK-LABEL: PU_Current PU=escapes
// CHECK: all_adr_loads_vec= [[QA:[0-9]+]]{{$}}
// CHECK: base_call_vec = {{.*}}[[QA]]
// CHECK: REF/MODvec={{.*}}[[QA]]
