/* Warning 1781 for a cycle of calls made only of always_inline routines:
   once, for the routine the search meets again; a cycle through an
   ordinary routine can be inlined up to it and gets none. The routine's
   name is an insert of the message, so the warning names it as any
   front-end message does.
RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t.s %s 2>&1 | FileCheck %s --implicit-check-not=warning

CHECK: always-inline-recursion.c(11,{{[0-9]+}}): warning: always_inline function "pong(int)" may fail to inline due to recursion
CHECK: always-inline-recursion.c(16,{{[0-9]+}}): warning: always_inline function "self(int)" may fail to inline due to recursion
*/
static inline __attribute__((always_inline)) int pong(int n);
static inline __attribute__((always_inline)) int ping(int n) { return n ? pong(n - 1) : 0; }
static inline __attribute__((always_inline)) int pong(int n) { return n ? ping(n - 1) : 1; }
int plain(int n);
__attribute__((always_inline)) int via(int n) { return plain(n); }
__attribute__((always_inline)) int self(int n) { return n ? self(n - 1) : 2; }
int plain(int n) { return n ? via(n - 1) : 3; }
int main(void) { return ping(3) + self(2) + plain(4); }
