/* Arrays of run-time size: a jump into the scope of one, of a pointer to
   one or of a typedef naming one is an error (gcc -fsyntax-only agrees on
   each; leaving such a scope forward or backward is fine), and the
   translator's checks of explicit __vla_alloc/__vla_dealloc calls.
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 --no_code_gen %s 2>&1 | FileCheck %s --check-prefix=JUMP --implicit-check-not=error --implicit-check-not=warning
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -DTWICE -s %t.o %s 2>&1 | FileCheck %s --check-prefix=TWICE
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -DUNMATCHED -s %t.o %s 2>&1 | FileCheck %s --check-prefix=UNMATCHED
RUN: not %korvoyorcf -Xc=mixed+gnu_ext+c99 -DNOT_VARIABLE -s %t.o %s 2>&1 | FileCheck %s --check-prefix=NOTVAR
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -DPAIRED -s %t.o %s
*/
#if !defined(TWICE) && !defined(UNMATCHED) && !defined(NOT_VARIABLE) && !defined(PAIRED)
int into_array(int n) {
  goto in;
  {
    int a[n];
  in:
    a[0] = 1;
    return a[0];
  }
}
int switch_into(int n, int x) {
  switch (x) {
    int b[n];
  case 1:
    b[0] = 2;
    return b[0];
  }
  return 0;
}
int into_pointer(int n) {
  goto in3;
  {
    int (*p)[n] = 0;
  in3:
    return p != 0;
  }
}
int into_typedef(int n) {
  goto in4;
  {
    typedef int T[n];
  in4:
    return sizeof(T);
  }
}
int leave_forward(int n) {
  {
    int c[n];
    c[0] = 1;
    goto out;
  }
out:
  return 0;
}
int leave_backward(int n) {
  int k = 0;
back:
  {
    int d[n];
    d[0] = k;
    if (++k < 3) goto back;
  }
  return k;
}
#endif
/*
JUMP: vla-errors.c(13,2): error: transfer of control bypasses initialization of:
JUMP-NEXT: variable length array "a" (declared at line 15)
JUMP: vla-errors.c(22,2): error: transfer of control bypasses initialization of:
JUMP-NEXT: variable length array "b" (declared at line 23)
JUMP: vla-errors.c(31,2): error: transfer of control bypasses initialization of:
JUMP-NEXT: variable "p" (declared at line 33)
JUMP: vla-errors.c(39,2): error: transfer of control bypasses initialization of:
JUMP-NEXT: type "T" (declared at line 41)
*/

void __vla_alloc(void *, int);
void __vla_dealloc(void *);
#ifdef TWICE
int twice(void) {
  int *p;
  __vla_alloc((void *)&p, 40);
  __vla_alloc((void *)&p, 40);
  return p[0];
}
// TWICE: vla-errors.c(83): error: Invalid __vla_alloc(p)
#endif
#ifdef UNMATCHED
void unmatched(void) {
  int *q;
  __vla_dealloc((void *)&q);
}
// UNMATCHED: vla-errors.c(91): error: Invalid use of __vla_dealloc(q)
#endif
#ifdef NOT_VARIABLE
void not_variable(int **pp) {
  __vla_alloc((void *)pp, 8);
}
// NOTVAR: vla-errors.c(97): error: invalid __va_alloc or __va_dealloc
#endif
#ifdef PAIRED
int paired(int n) {
  int *r;
  __vla_alloc((void *)&r, n * 4);
  r[0] = n;
  int v = r[0];
  __vla_dealloc((void *)&r);
  return v;
}
#endif
