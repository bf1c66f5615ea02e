/* The scalar clean-ups on the tree before the IR builder, seen in the tree
   after them (trace -tt0-1,4).
   -Xxopt=4: a local given one constant everywhere is that constant where it
   is read; two constants, an address, a volatile or a setjmp in the routine
   keep the variable.  With register candidates (-Xreg=2) a constant just
   assigned is also carried forward in its block up to the first statement
   that may change it; a loop that changes it starts from the assignment
   again (and a local then known everywhere loses its assignment).  -tc16 turns the propagation off, -tc19 the forward substitution.
   -Xxopt=2: a store through a cast of a local's own address becomes an
   assignment of the local.  -Xmopt=3: a nested assignment whose value
   reads its inner target computes the value into a temporary first.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -tt0-1,4 -s %t.s %s > %t.prop 2>&1
RUN: FileCheck --check-prefixes=PROP,BOTH %s < %t.prop
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tt0-1,4 -s %t.s %s > %t.fwd 2>&1
RUN: FileCheck --check-prefixes=FWD,BOTH %s < %t.fwd
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=4 -Xreg=2 -tc16 -tc19 -tt0-1,4 -s %t.s %s > %t.off 2>&1
RUN: FileCheck --check-prefix=OFF %s < %t.off
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xxopt=2 -Xreg=2 -tt0-1,4 -s %t.s %s > %t.addr 2>&1
RUN: FileCheck --check-prefix=ADDR %s < %t.addr
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=3 -tt0-1,4 -s %t.s %s > %t.split 2>&1
RUN: FileCheck --check-prefix=SPLIT %s < %t.split
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -Xmopt=2 -tt0-1,4 -s %t.s %s > %t.nosplit 2>&1
RUN: FileCheck --check-prefix=NOSPLIT %s < %t.nosplit
*/
typedef long long jmp_buf[40];
int setjmp(jmp_buf);

int g;
void use(int *);

/* BOTH-LABEL: TREE AFTER
   BOTH:       one_constant
   BOTH:       return k+I4:15
   OFF-LABEL:  TREE AFTER
   OFF:        one_constant
   OFF:        return {{x\.[0-9]+}}*I4:3+k
*/
int one_constant(int k) {
  int x;
  if (k) x = 5;
  else x = 5;
  return x * 3 + k;
}

/* BOTH-LABEL: TREE AFTER
   BOTH:       kept
   BOTH:       x.{{[0-9]+}}=I4:5
   BOTH:       w.{{[0-9]+}}=I4:2
   BOTH:       v.{{[0-9]+}}=I4:3
   BOTH:       x.{{[0-9]+}}=I4:6
   BOTH:       use(&(w.{{[0-9]+}}))
   BOTH:       return w.{{[0-9]+}}+x.{{[0-9]+}}+v.{{[0-9]+}}
*/
int kept(int k) {
  int x = 5, w = 2;
  volatile int v = 3;
  if (k > 2) x = 6;
  use(&w);
  return x + w + v;
}

/* PROP-LABEL: TREE AFTER
   PROP:       forward
   PROP:       y.{{[0-9]+}}=I4:0
   PROP:       a.{{[0-9]+}}=y.{{[0-9]+}}+I4:1
   FWD-LABEL:  TREE AFTER
   FWD:        forward
   FWD:        y.{{[0-9]+}}=I4:0
   FWD-NEXT:   TO_NOOP
   FWD-NEXT:   TO_BLOCK
   FWD-NEXT:   y.{{[0-9]+}}=I4:0
   FWD-NEXT:   TO_WHILE
   FWD:        return y.{{[0-9]+}}+I4:1
   OFF-LABEL:  TREE AFTER
   OFF:        forward
   OFF:        a.{{[0-9]+}}=y.{{[0-9]+}}+I4:1
*/
int forward(int n) {
  int y = 0, a;
  a = y + 1;
  while (n-- > 0) y += n;
  return y + a;
}

/* No constant crosses a setjmp.
   BOTH-LABEL: TREE AFTER
   BOTH:       after_setjmp
   BOTH:       return b.{{[0-9]+}} L
*/
jmp_buf jb;
int after_setjmp(void) {
  int b = 1;
  if (setjmp(jb)) return b;
  return 0;
}

/* ADDR-LABEL: TREE AFTER
   ADDR:       pun
   ADDR:       i.{{[0-9]+}}=TO_TAS_INT(u)
   ADDR:       return i.{{[0-9]+}}
*/
int pun(unsigned u) {
  int i;
  *(unsigned *)&i = u;
  return i;
}

/* SPLIT-LABEL: TREE AFTER
   SPLIT:       self_reference
   SPLIT:       TO_COMMA([[T:.rad[^=]*]]={{.*}},q.{{[0-9]+}}=x=[[T]])
   NOSPLIT-LABEL: TREE AFTER
   NOSPLIT:     self_reference
   NOSPLIT:     q.{{[0-9]+}}=x=
   NOSPLIT-NOT: TO_COMMA
*/
int self_reference(int x, int y) {
  int q;
  q = x = x * 2 + y;
  return q + x;
}
