// typeid: without <typeinfo> it is an error (g++ agrees), as is the type
// information of an incomplete class; with it, typeid of an object read
// through a pointer checks the pointer and calls __cxa_bad_typeid for a
// null one, and typeid of a type is the address of its object.
// RUN: %korvoyorcf -Xc=cp+bool+rtti --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not='): error'
// RUN: %korvoyorcf -Xc=cp+bool+rtti --c++11 --display_error_number --no_code_gen -DINCLUDED -I%S/../../../e2e/include %s > %t.inc 2>&1 || true
// RUN: FileCheck --check-prefix=INC %s < %t.inc --implicit-check-not='): error'
// RUN: %korvoyorcf -Xc=cp+bool+rtti --c++11 -O0 -DINCLUDED -DVALID -I%S/../../../e2e/include -s %t.o %s
// RUN: powerpc64-linux-gnu-objdump -dr %t.o | FileCheck --check-prefix=CODE %s
#ifdef INCLUDED
#include <typeinfo>
#endif
struct P { virtual ~P() {} };
struct Incomplete;
#ifndef VALID
const char *before(P *p) { return typeid(*p).name(); }
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error 695: <typeinfo> must be included before typeid is used
#ifdef INCLUDED
void incomplete(Incomplete *i) { typeid(*i); }
// INC: ([[@LINE-1]],{{[0-9]+}}): error 70: incomplete type is not allowed
#endif
#endif
#ifdef VALID
const std::type_info &of_object(P *p) { return typeid(*p); }
// CODE-LABEL: <._Z9of_objectP1P>:
// CODE: R_PPC64_REL24 .__cxa_bad_typeid
// CODE: blr
const std::type_info &of_type() { return typeid(P); }
// CODE-LABEL: <._Z7of_typev>:
// CODE-NOT: bl
// CODE: R_PPC64_ADDR16_HA _ZTI1P
// CODE: blr
#endif
