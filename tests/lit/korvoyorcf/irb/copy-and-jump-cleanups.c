/* Two opt-in clean-ups of the tree before the IR builder (trace -tt0-1,4).
   -tc66: a copy read once before its variable is assigned again moves to
   its use; not past a call, nor when the read is not the only one.
   -tc102: a conditional jump over one more conditional jump is joined with
   it (if (a) goto L; if (b) goto M; L:  becomes  if (!a && b) goto M; L:),
   each window of three statements printed as it is examined; a window
   whose third statement is another label is left alone.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -Xreg=2 -tc66 -tt0-1,4 -s %t.s %s > %t.copy 2>&1
RUN: FileCheck --check-prefix=COPY %s < %t.copy
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -Xreg=2 -tc102 -tt0-1,4 -s %t.s %s > %t.jump 2>&1
RUN: FileCheck --check-prefix=JUMP %s < %t.jump
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -Xreg=2 -tt0-1,4 -s %t.s %s > %t.none 2>&1
RUN: FileCheck --check-prefix=NONE %s < %t.none
*/
int f(int);

/* COPY-LABEL: TREE AFTER
   COPY:       single_use
   COPY:       TO_NIL
   COPY-NEXT:  r.{{[0-9]+}}=OP_ASHL(a+b,I4:1)
   COPY-NEXT:  t.{{[0-9]+}}=I4:0
   NONE-LABEL: TREE AFTER
   NONE:       single_use
   NONE:       t.{{[0-9]+}}=a+b
*/
int single_use(int a, int b) {
  int t, r;
  t = a + b;
  r = t * 2;
  t = 0;
  return r + t;
}

/* COPY-LABEL: TREE AFTER
   COPY:       kept_copies
   COPY:       t.{{[0-9]+}}=a+b
   COPY-NEXT:  r.{{[0-9]+}}=f(I4:1)+t.{{[0-9]+}}
   COPY:       u.{{[0-9]+}}=a*b
   COPY-NEXT:  r.{{[0-9]+}}=r.{{[0-9]+}}+u.{{[0-9]+}}*u.{{[0-9]+}}
*/
int kept_copies(int a, int b) {
  int t, r, u;
  t = a + b;
  r = f(1) + t;
  t = 0;
  u = a * b;
  r = r + u * u;
  u = 0;
  return r + t + u;
}

/* JUMP:       recover_cfops DONE
   JUMP-NEXT:  recover_cfops {{[0-9a-f]+}} r=7
   JUMP:       TREE AFTER
   JUMP:       jumps
   JUMP:       TO_NIL
   JUMP-NEXT:  TO_LOGIF
   JUMP-NEXT:  TO_CFAND(a==I4:0,b!=I4:0)
   JUMP-NEXT:  goto Label [[M:[0-9]+]]
   JUMP-NEXT:  Label
   JUMP-NEXT:  return I4:1
   JUMP-NEXT:  Label [[M]]
   NONE-NOT:   recover_cfops
   NONE-NOT:   REC-CF
*/
int jumps(int a, int b) {
  if (a) goto L;
  if (b) goto M;
L:
  return 1;
M:
  return 2;
}
