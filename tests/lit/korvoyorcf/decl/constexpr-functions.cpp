// A constexpr function definition needs literal result and parameter types
// (void counts as literal from C++14 on); g++ rejects the same two at C++11.
// (No stop message may follow the last message
// checked.)
// RUN: %korvoyorcf -Xc=cp --c++11 --display_error_number --no_code_gen %s > %t.11 2>&1 || true
// RUN: FileCheck --check-prefixes=CHECK,CXX11 %s < %t.11
// RUN: %korvoyorcf -Xc=cp --c++14 --display_error_number --no_code_gen %s > %t.14 2>&1 || true
// RUN: FileCheck --check-prefix=CHECK %s < %t.14
// CHECK-NOT: error
struct S;
enum E { e };
constexpr int f(int x) { return x; }
constexpr E m(E x, int &r, S *p) { return x; }
constexpr int n(S);
constexpr void g() { }
// CXX11: constexpr-functions.cpp([[@LINE-1]],15): error 2550: a constexpr function cannot have a nonliteral return type "void"
constexpr int k(int, S s) { return 1; }
// CHECK: constexpr-functions.cpp([[@LINE-1]],14): error 2551: a constexpr function cannot have a parameter of nonliteral type "S"
// CHECK: constexpr-functions.cpp([[@LINE-2]],23): error 70: incomplete type is not allowed
// CHECK-NOT: error
// CHECK-NOT: is not available yet
