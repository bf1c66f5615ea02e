// The type information of arrays, functions and pointers to members is
// shared by the units that use it (weak, as its name); an object that
// depends on an incomplete class (a pointer to one, a pointer to one of its
// members, the class itself) or on a type of the unit's own is the unit's
// (local). Each kind refers to its run-time library table; the
// fundamental types and plain pointers to them are the library's.
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t+rtti --c++11 -O0 -s %t.o -I%S/../../../e2e/include %s
// RUN: powerpc64-linux-gnu-readelf -sW %t.o | FileCheck %s

// CHECK-DAG: WEAK {{.*}} _ZTIA3_i{{$}}
// CHECK-DAG: WEAK {{.*}} _ZTSA3_i{{$}}
// CHECK-DAG: WEAK {{.*}} _ZTIFviE{{$}}
// CHECK-DAG: WEAK {{.*}} _ZTIM1Ai{{$}}
// CHECK-DAG: WEAK {{.*}} _ZTIPVi{{$}}
// CHECK-DAG: LOCAL {{.*}} _ZTIP3Inc{{$}}
// CHECK-DAG: LOCAL {{.*}} _ZTIM3Inci{{$}}
// CHECK-DAG: LOCAL {{.*}} _ZTI3Inc{{$}}
// CHECK-DAG: WEAK {{.*}} _ZTSP3Inc{{$}}
// CHECK-DAG: LOCAL {{.*}} _ZTIA2_N12_GLOBAL__N_11LE{{$}}
// CHECK-DAG: LOCAL {{.*}} _ZTSA2_N12_GLOBAL__N_11LE{{$}}
// CHECK-DAG: UND _ZTVN10__cxxabiv117__array_type_infoE
// CHECK-DAG: UND _ZTVN10__cxxabiv120__function_type_infoE
// CHECK-DAG: UND _ZTVN10__cxxabiv129__pointer_to_member_type_infoE
// CHECK-DAG: UND _ZTIPi{{$}}
#include <typeinfo>
struct Inc;
struct A { int x; };
namespace { struct L { int y; }; }
const std::type_info* all[] = {&typeid(int[3]), &typeid(void(int)), &typeid(int A::*), &typeid(Inc*),
                               &typeid(int Inc::*), &typeid(L[2]), &typeid(int*), &typeid(volatile int*)};
