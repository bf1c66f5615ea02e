/* A small bytecode interpreter: a stack machine running loops and calls. */
#include <stdio.h>
#include <stdlib.h>
/* Interprets a fixed program that adds up f(i) for i below n, modulo 1000003, calling f once per
   step. Operands, arguments and return values travel on one shared stack, while each call depth
   has its own eight local slots. Jump and call targets are absolute indices into prog, so
   inserting an instruction means renumbering them. */
enum { PUSH, LOAD, STORE, ADD, SUB, MUL, LT, JZ, JMP, CALL, RET, PRINT, HALT, MOD, DUP };
typedef struct { int op, arg; } Ins;
static int stack[256], frames[64], locals[64][8];
/* fib(n) iterative: sum of fib(i) % 1000 for i < n, and a call per step */
static const Ins prog[] = {
  {PUSH, 0}, {STORE, 0},            /* i = 0 */
  {PUSH, 0}, {STORE, 1},            /* sum = 0 */
  /* 4: loop */
  {LOAD, 0}, {LOAD, 7}, {LT, 0}, {JZ, 21},
  {LOAD, 0}, {CALL, 23}, {LOAD, 1}, {ADD, 0}, {PUSH, 1000003}, {MOD, 0}, {STORE, 1},
  {LOAD, 0}, {PUSH, 1}, {ADD, 0}, {STORE, 0}, {JMP, 4}, {HALT, 0},
  /* 21: done */
  {LOAD, 1}, {HALT, 0},
  /* 23: f(n) = loop a,b n times */
  {STORE, 2}, {PUSH, 0}, {STORE, 3}, {PUSH, 1}, {STORE, 4},
  /* 28 */
  {LOAD, 2}, {JZ, 44},
  {LOAD, 3}, {LOAD, 4}, {ADD, 0}, {PUSH, 1000}, {MOD, 0}, {LOAD, 4}, {STORE, 3}, {STORE, 4},
  {LOAD, 2}, {PUSH, 1}, {SUB, 0}, {STORE, 2}, {JMP, 28}, {HALT, 0},
  /* 44 */
  {LOAD, 3}, {RET, 0},
};
static int run(int n) {
  int sp = 0, fp = 0, pc = 0;
  int *lv = locals[0];
  lv[7] = n;
  for (;;) {
    /* pc already points at the next instruction here, which is why CALL can save it unchanged as
       the return address. */
    Ins in = prog[pc++];
    switch (in.op) {
    case PUSH: stack[sp++] = in.arg; break;
    case LOAD: stack[sp++] = lv[in.arg]; break;
    case STORE: lv[in.arg] = stack[--sp]; break;
    case ADD: sp--; stack[sp - 1] += stack[sp]; break;
    /* The right operand is on top: pushing 7 and then 2 leaves 5. */
    case SUB: sp--; stack[sp - 1] -= stack[sp]; break;
    case MUL: sp--; stack[sp - 1] *= stack[sp]; break;
    case MOD: sp--; stack[sp - 1] %= stack[sp]; break;
    case LT: sp--; stack[sp - 1] = stack[sp - 1] < stack[sp]; break;
    case DUP: stack[sp] = stack[sp - 1]; sp++; break;
    case JZ: if (!stack[--sp]) pc = in.arg; break;
    case JMP: pc = in.arg; break;
    /* Slot 7 carries n into the new frame. The other slots keep old values, so a callee must store
       before it loads. */
    case CALL: frames[fp++] = pc; lv = locals[fp]; lv[7] = locals[fp - 1][7]; pc = in.arg; break;
    case RET: pc = frames[--fp]; lv = locals[fp]; break;
    case PRINT: printf("%d\n", stack[--sp]); break;
    case HALT: return sp ? stack[sp - 1] : 0;
    }
  }
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  long t = 0;
  for (int r = 0; r < reps; r++) t += run(120 + r % 3);
  printf("interp %ld\n", t);
  return 0;
}
