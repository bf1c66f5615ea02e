// Reference binding of non-class objects where the mode decides: an rvalue
// reference bound to an lvalue is an error from GNU version 40500 on (the
// default GNU version, 40100, accepts it); the anachronisms option turns a
// non-const reference bound to an rvalue into a warning about the temporary.
// The forms g++ decides alike are in decl-oracle's C++ tables.
// RUN: %korvoyorcf -Xc=cp --c++11 --gnu_version=40500 --display_error_number --no_code_gen %s > %t.new 2>&1 || true
// RUN: FileCheck --check-prefix=NEW %s < %t.new
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.old 2>&1 || true
// RUN: FileCheck --check-prefix=OLD %s < %t.old
// RUN: %korvoyorcf -Xc=cp --c++11 --gnu_version=40500 --anachronisms --display_error_number --no_code_gen %s > %t.ana 2>&1 || true
// RUN: FileCheck --check-prefix=ANA %s < %t.ana
int x;
int &&r = x;
// NEW: (13,10): error 1923: an rvalue reference cannot be bound to an lvalue
// ANA: (13,10): error 1923:
// OLD-NOT: (13,
int &n = 1;
// NEW: (17,9): error 463: initial value of reference to non-const must be an lvalue
// OLD: (17,9): error 463:
// ANA: (17,9): warning 428: temporary used for initial value of reference to non-const (anachronism)
const volatile int &cv = 2;
// NEW: (21,25): error 676: initial value of reference to const volatile must be an lvalue
// ANA: (21,25): warning 674: temporary used for initial value of reference to const volatile (anachronism)
// A returned reference to a local variable or parameter, or to a temporary,
// is warned about (as g++ does); static locals and referents of reference
// parameters outlive the call.
int &ret_local(int p) { int x = p; if (p) return x; return p; }
// NEW: ([[@LINE-1]],49): warning 838: returning reference to local variable
// NEW: ([[@LINE-2]],59): warning 838: returning reference to local variable
const int &ret_temp() { return 1; }
// NEW: ([[@LINE-1]],31): warning 432: returning reference to local temporary
int &ret_static() { static int s; return s; }
int &ret_param(int &r) { return r; }
// NEW-NOT: warning
// An xvalue is no lvalue: a reference to non-const does not bind it, a
// reference to const and an rvalue reference do.
int &&xvalue();
int &xr = xvalue();
// NEW: ([[@LINE-1]],10): error 463: initial value of reference to non-const must be an lvalue
// OLD: ([[@LINE-2]],10): error 463:
int &xc = static_cast<int &&>(x);
// NEW: ([[@LINE-1]],10): error 463:
const int &xok = xvalue();
int &&xok2 = xvalue();
// NEW-NOT: error
