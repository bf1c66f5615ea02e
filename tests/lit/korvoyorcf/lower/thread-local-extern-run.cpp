// Thread-local variables of another unit are reached through wrappers
// ("_ZTW" + name, weak) that call the defining unit's "_ZTH" routine when
// it has one (a weak reference: null for a constant-initialized
// variable), so that a variable initialized at run time is initialized
// before its first use in the thread, once. The exit status is the number
// of the first failed check, 42 when all hold.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-readelf -sW %t/prog.o | FileCheck --check-prefix=SYMS %s
// RUN: %korvoyorcf -Xc=cp --c++11 -O0 -s %t/other.o %S/Inputs/thread-local-other.cpp
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/other.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

// SYMS-DAG: WEAK {{.*}} ._ZTW7counted
// SYMS-DAG: WEAK {{.*}} UND ._ZTH7counted
// SYMS-DAG: WEAK {{.*}} UND ._ZTH5plain

struct Box {
  int v;
  Box();
};
extern int made;
extern thread_local int counted;
extern thread_local int plain;
extern thread_local Box box;

extern "C" void exit(int);

int main() {
  if (made != 0) exit(1);        // nothing initialized before the first use
  if (plain != 5) exit(2);
  if (counted != 10) exit(3);    // the unit's thread-local initialization ran
  if (box.v != 21 || made != 2) exit(4);
  counted += 1;
  if (counted != 11 || made != 2) exit(5);  // once per thread
  return 42;
}
