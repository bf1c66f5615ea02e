// Messages that name the types of a failed conversion print both types
// (they printed nothing between the quotes' places: "from  to  applies").
// RUN: %korvoyorcf -Xc=cp+gnu_ext+bool+exceptions --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s --match-full-lines --strict-whitespace < %t
struct S { operator int(); operator long(); };
void init(S s) { double d = s; (void)d; }
// CHECK:{{.*}}conversion-message-types.cpp([[@LINE-1]],28): error 419: more than one conversion function from "S" to "double" applies:
// CHECK-NEXT:            function "S::operator long()"
// CHECK-NEXT:            function "S::operator int()"
bool cond(S s) { if (s) return true; return false; }
// CHECK:{{.*}}conversion-message-types.cpp([[@LINE-1]],21): error 419: more than one conversion function from "S" to "bool" applies:
// CHECK-NEXT:            function "S::operator long()"
// CHECK-NEXT:            function "S::operator int()"
struct X { X(); X(X&); };
extern const X cx;
void thrown() { throw cx; }
// CHECK:{{.*}}conversion-message-types.cpp([[@LINE-1]],16): error 417: no suitable constructor exists to convert from "const X" to "X"
struct Y { Y(); private: Y(const Y&); };
void caught() { try { } catch (Y y) { } }
// CHECK:{{.*}}conversion-message-types.cpp([[@LINE-1]],31): error 417: no suitable constructor exists to convert from "Y" to "Y"
typedef int I __attribute__((nonnull));
// CHECK:{{.*}}conversion-message-types.cpp([[@LINE-1]],29): warning 1156: attribute "nonnull" does not apply to non-function type "I"
