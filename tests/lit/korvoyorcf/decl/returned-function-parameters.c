/* A function that returns a pointer to a function has two parameter
   lists: its own, which its body sees, and the returned type's, whose
   names mean nothing outside it. Valid forms give no message; a name
   written twice in one list is still an error, and the returned type's
   names are unknown in the body.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen %s 2>&1 | count 0
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --display_error_number --no_code_gen -DERRORS %s 2>&1 | FileCheck %s --implicit-check-not=error
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen -tr1 %s | FileCheck %s --check-prefix=IL
*/
int g(int);
int g2(int, int);
int (*fp(int k))(int x) { return k ? g : 0; }
int (*fq(int k))(int) { return k ? g : 0; }
int (*fr(int k))(int k);
int (*fr(int k))(int k) { return k ? g : 0; }
int (*f1(int a, int b))(int c, int b) { return a + b ? g2 : 0; }
void (*sig(int s, void (*h)(int)))(int) { return s ? h : 0; }
int (*(*f2(int depth))(int d))(int e) { return depth ? fq : 0; }
int (*fo(n))(int x) int n; { return n ? g : 0; }
typedef int (*ret(int t))(int u);
// IL: ROUTINE {{.*}} fp/
// IL: VARIABLE sc_auto int {{.*}} k/
// IL-NOT: {{ }}x/
// IL: ROUTINE {{.*}} fq/

#ifdef ERRORS
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 101: duplicate parameter name
int (*e1(int a, int a))(int b);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 101: duplicate parameter name
int (*e2(int a))(int b, int b);
// CHECK: ([[@LINE+1]],{{[0-9]+}}): error 20: identifier "x" is undefined
int (*e3(int k))(int x) { return x ? g : 0; }
#endif
