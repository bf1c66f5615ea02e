// An anonymous union with a default member initializer gets a constructor
// of its own; no other unit can name it, so it is local to the object (a
// global one would be defined twice when two units have such unions).
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp+bool+wchar_t --c++11 -O0 -c -s %t/a.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/a.o | FileCheck %s
// CHECK-NOT: GLOBAL {{.*}}CPP
// CHECK: LOCAL {{.*}}_CPP.static.func.0
// CHECK-NOT: GLOBAL {{.*}}CPP

static union { int first = 1; float f; };
// (A constant initializer would be stored in place, with no constructor.)
int two();
int value() { union { char c; int local = two(); }; return first + local; }
