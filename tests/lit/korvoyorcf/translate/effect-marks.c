/* Marks the need-marking walk leaves for translation: a static never
   written is read as its initial value (at -Xmopt=2); one incremented,
   one whose address a file-scope pointer holds, and one written through a
   pointer in a body are read from memory. A routine that only returns
   comparisons, 0/1 constants, or conditionals and calls of such routines
   (itself included) answers 0 or 1, so `& 1` on its call folds away; on a
   routine returning a parameter it stays.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -tt0-1,2 -s %t.s %s > %t.out 2>&1
RUN: FileCheck %s < %t.out

CHECK-LABEL: XPRINT: code: before pre_irb: bools
CHECK:      return lt(a,b)+either(a,b)+self(a)+value(a)&I4:1 L
CHECK-LABEL: XPRINT: code: before pre_irb: reads
CHECK:      return bumped+I4:5+pointed+via_body L
*/
static int never = 5;
static int bumped = 1;
static int pointed = 3;
int *keeps = &pointed;
static int via_body = 4;

int lt(int a, int b) { return a < b; }
int either(int a, int b) { return a ? lt(a, b) : (b == 2); }
int value(int a) { return a; }
int self(int n) {
  if (n > 3) return self(n - 1);
  return n == 3;
}
void writes(void) {
  bumped++;
  int *q = &via_body;
  *q = 9;
}
int bools(int a, int b) { return (lt(a, b) & 1) + (either(a, b) & 1) + (self(a) & 1) + (value(a) & 1); }
/* Reads of statics are replaced from -Xmopt=2 on. */
#pragma control mopt=2
int reads(void) { return never + bumped + pointed + via_body; }
