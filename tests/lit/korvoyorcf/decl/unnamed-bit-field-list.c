// A declarator after an unnamed bit field in the same list is named again:
// `f` was entered as a second unnamed field, and `v.f` was "no field".
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -tr1 %s 2>&1 | FileCheck %s
// CHECK-NOT: error
// CHECK: unsigned_int NND a:u8
// CHECK-NEXT: unsigned_int NND NO_NAME_OF({{.*}}):u8
// CHECK-NEXT: unsigned_int NND f:u16
// CHECK-NEXT: unsigned_int NND NO_NAME_OF({{.*}}){{$}}
// CHECK-NEXT: unsigned_int NND g:u4
// CHECK-NOT: error
struct s { unsigned a : 8, : 8, f : 16, : 0, g : 4; } v;
int use(void) { return v.f + v.g; }
