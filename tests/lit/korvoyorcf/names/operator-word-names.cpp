// Messages name the operators spelled as words the way they are written,
// "operator new" and "operator delete[]" (the identifiers themselves are
// "operatornew", and messages printed them so).
// RUN: %korvoyorcf -Xc=cp+bool+array_nd --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s < %t --implicit-check-not=operatornew --implicit-check-not=operatordelete
typedef __SIZE_TYPE__ size_t;
struct S {
private:
  void* operator new(size_t);
  void* operator new[](size_t);
};
void* operator new(size_t, double);
void operator delete[](void*, double);
void f() {
  S* p = new S;
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 266{{.*}}: function "S::operator new(size_t)" (declared at line 9) is inaccessible
  S* q = new S[2];
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 266{{.*}}: function "S::operator new[](size_t)" (declared at line 10) is inaccessible
  operator new(1, 2, 3);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 305: no instance of overloaded function "operator new" matches the argument list
  operator delete[](p, q, 1);
  // CHECK: ([[@LINE-1]],{{[0-9]+}}): error 305: no instance of overloaded function "operator delete[]" matches the argument list
}
// An identifier that merely begins with "operator" keeps its spelling.
int operatorx;
int operatorx;
// CHECK: ([[@LINE-1]],{{[0-9]+}}): error {{[0-9]+}}{{.*}}"operatorx"
