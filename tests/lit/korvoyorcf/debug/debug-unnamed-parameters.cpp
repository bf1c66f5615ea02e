// A parameter the definition leaves unnamed is described by its type, with
// no name and not artificial: the debugger reads a routine's parameter
// list from its formals (it showed "int (int)" for "int u(int, int b)").
// REQUIRES: powerpc64-linux-gnu-readelf, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti+array_nd --c++11 -O0 -g -s %t.o %s
// RUN: gdb-multiarch -q -batch -ex 'ptype s' -ex 'ptype u' -ex 'ptype big' %t.o 2>&1 | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=DIE %s
struct T { int a; double d; };
struct Big { int v[20]; };
int s(T) { return -2; }
int u(int, int b) { return b; }
int big(Big, const Big &b, long) { return b.v[0]; }
int main() {
  T t = {1, 2};
  Big g = {{3}};
  return s(t) + u(1, 2) + big(g, g, 4);
}

// CHECK:      type = int (T)
// CHECK-NEXT: type = int (int, int)
// CHECK-NEXT: type = int (Big, const Big &, long)

// DIE:      DW_AT_name {{.*}}: u
// DIE:      DW_TAG_formal_parameter
// DIE-NOT:  DW_AT_name
// DIE-NOT:  DW_AT_artificial
// DIE:      DW_AT_type
// DIE:      DW_TAG_formal_parameter
// DIE-NEXT: DW_AT_name {{.*}}: b
