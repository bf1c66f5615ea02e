// -Xhooktrace=3: every routine calls the entry hook after its prologue and
// the exit hook before each return, with its own address and the address
// it returns to. The object assembles, and the run checks both arguments:
// the routine is `traced`, and the address it returns to lies inside the
// caller (between the caller's start and the end of the text). The exit
// status is the number of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xhooktrace=3 -s %t/prog.s %s
// RUN: FileCheck --check-prefix=ASM %s < %t/prog.s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xhooktrace=3 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/hooks.o %S/Inputs/hooks.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/hooks.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/hooks.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// Only general registers carry the hook's arguments.
// ASM-LABEL: .traced:
// ASM-NOT: %l
// ASM: bl .__cyg_profile_func_enter
// ASM-NOT: %l
// ASM: bl .__cyg_profile_func_exit
// ASM-LABEL: .main:

extern void *last_fn[2], *last_site[2];
extern int entries, exits;

int traced(int x) { return x + 1; }

int main(void) {
  int before_entries = entries, before_exits = exits;
  int r = traced(41);
  if (r != 42) return 1;
  if (entries != before_entries + 1 || exits != before_exits + 1) return 2;
  if (last_fn[0] != (void *)traced || last_fn[1] != (void *)traced) return 3;
  // The function value is the descriptor; its first word the code address.
  unsigned main_code = *(unsigned *)(void *)main;
  unsigned site = (unsigned)last_site[0];
  if (site != (unsigned)last_site[1]) return 4;
  if (site <= main_code || site > main_code + 4096) return 5;
  return 42;
}
