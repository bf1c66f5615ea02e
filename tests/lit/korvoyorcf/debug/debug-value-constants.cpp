// File-scope integer constants that get no storage (every read was folded,
// or there is none) are still described, by their value: a variable DIE
// with DW_AT_const_value and no location, in its namespace, so the debugger
// prints them. A constant whose address is taken keeps its storage and its
// location. A float or double constant is described by its bytes in the
// target's order (a double initialiser of a float by the float it holds);
// a variable template's instances are not (they would share one name).
// REQUIRES: powerpc64-linux-gnu-readelf, powerpc64-linux-gnu-nm, gdb-multiarch
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O2 -g -s %t.o %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck %s
// RUN: powerpc64-linux-gnu-readelf --debug-dump=info %t.o | FileCheck --check-prefix=NONE %s
// RUN: powerpc64-linux-gnu-nm %t.o | FileCheck --check-prefix=NM %s
// RUN: gdb-multiarch -q -batch -ex 'print kMax' -ex 'print kS' -ex 'print ns::kL' -ex 'print kB' \
// RUN:   -ex 'print kC' -ex 'print kOn' -ex 'print kBig' -ex 'ptype kMax' -ex 'print kD' -ex 'print kF' \
// RUN:   -ex 'print ns::kN' -ex 'ptype kF' %t.o 2>&1 | FileCheck --check-prefix=GDB %s
// Without -g nothing changes.
// RUN: %korvoyorcf -Xc=cp+bool --c++14 -O2 -s %t.nog.o %s
// RUN: powerpc64-linux-gnu-nm %t.nog.o | FileCheck --check-prefix=NM %s
typedef unsigned char byte_t;
enum Color { Red, Green };
const int kMax = 10;
static const short kS = -3;
namespace ns { const long kL = 123456; }
const byte_t kB = 200;
const Color kC = Green;
constexpr bool kOn = true;
const long long kBig = 0x123456789LL;
const double kD = 1.5;
const float kF = 1.0 / 3;
namespace ns { const double kN = -2.75e-3; }
const int kAddr = 4;
const int *p = &kAddr;
int arr[kMax];
template <class T> constexpr T kPi = T(3);
int f(int x) { return x * kMax + ns::kL + kPi<int>; }
double g(double x) { return x * kD + kF + ns::kN; }

// CHECK:      DW_AT_name {{.*}}: kMax
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 4 byte block: 0 0 0 a
// CHECK:      DW_AT_name {{.*}}: kS
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 2 byte block: ff fd
// CHECK:      DW_AT_name {{.*}}: kD
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 8 byte block: 3f f8 0 0 0 0 0 0
// CHECK:      DW_AT_name {{.*}}: kF
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 4 byte block: 3e aa aa ab
// CHECK:      DW_AT_name {{.*}}: kAddr
// CHECK-NEXT: DW_AT_decl_file
// CHECK-NEXT: DW_AT_decl_line
// CHECK-NEXT: DW_AT_location
// CHECK:      DW_TAG_namespace
// CHECK:      DW_AT_name {{.*}}: ns
// CHECK:      DW_AT_name {{.*}}: kL
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 4 byte block: 0 1 e2 40
// CHECK:      DW_AT_name {{.*}}: kN
// CHECK-NOT:  DW_AT_location
// CHECK:      DW_AT_const_value : 8 byte block: bf 66 87 2b 2 c 49 ba
// NONE-NOT: DW_AT_name {{.*}}: kPi

// NM-NOT: kMax
// NM-NOT: kS
// NM:     _ZL5kAddr
// NM-NOT: kMax

// GDB:      $1 = 10
// GDB-NEXT: $2 = -3
// GDB-NEXT: $3 = 123456
// GDB-NEXT: $4 = 200 '\310'
// GDB-NEXT: $5 = Green
// GDB-NEXT: $6 = true
// GDB-NEXT: $7 = 4886718345
// GDB-NEXT: type = const int
// GDB-NEXT: $8 = 1.5
// GDB-NEXT: $9 = 0.333333343
// GDB-NEXT: $10 = -0.0027499999999999998
// GDB-NEXT: type = const float
