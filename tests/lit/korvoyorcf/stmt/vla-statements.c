/* Variable-length arrays in routine bodies: the declaration statement that
   allocates each, and its deallocation wherever its block is left (the end
   of the block, break, continue, return, a backward or forward goto); a
   return value is saved in a temporary before the arrays are freed.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen -tr1 %s 2>&1 | FileCheck %s
*/
int f(int n) {
  int s = 0;
  goto start;
again:
  s++;
start:
  {
    int a[n];
    a[0] = s;
    if (a[0] < 3) goto again;
    if (a[0] == 7) goto out;
  }
out:
  return s;
}
int g(int n) {
  int s = 0;
  for (int i = 0; i < n; i++) {
    int a[n];
    a[0] = i;
    if (i == 3) break;
    if (i == 4) continue;
    s += a[0];
  }
  {
    char b[n + 1];
    b[0] = 1;
    if (n > 5) return b[0];
  }
  return s;
}
/*
CHECK: ROUTINE {{.*}} f/
CHECK: STMT-vla_decl a
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-goto LABEL {{.*}} - again
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-goto LABEL {{.*}} - out
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-label LABEL {{.*}} - out
CHECK: ROUTINE {{.*}} g/
CHECK: STMT-vla_decl a
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-goto LABEL
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-goto LABEL
CHECK: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-label LABEL
CHECK: STMT-vla_decl b
CHECK: STMT-expr {{.*}}TMP{{.*}}=
CHECK-NEXT: STMT-expr {{.*}}vla_dealloc
CHECK-NEXT: STMT-return TMP
*/
