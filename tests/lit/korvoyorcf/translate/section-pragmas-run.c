// code_seg and str_seg: routines after code_seg("kcode") go into kcode (a
// static one too, though it is emitted at the end of the file; a routine's
// own section attribute wins over the pragma, as it does alone), strings
// after str_seg go into that section with their labels, the later of two
// pragmas wins, "()" goes back to the defaults, and an equal string outside
// the section stays outside. The sections get the flags and alignment the
// GNU section attribute gives (code: AX, data: A). The library names of
// comment(lib, ...) go into the .linker_cmd section (a halfword 1, the
// length with the NUL, the bytes and the NUL: quotes and backslashes
// arrive as written in the literal's value), which leaves the link alone.
// The program runs.
// REQUIRES: qemu-ppc64, powerpc64-linux-gnu-objdump
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: powerpc64-linux-gnu-objdump -t %t/prog.o | FileCheck --check-prefix=SYM %s
// RUN: powerpc64-linux-gnu-objdump -h %t/prog.o | FileCheck --check-prefix=HDR %s
// RUN: powerpc64-linux-gnu-objdump -s -j kstr.b -j .rodata %t/prog.o | FileCheck --check-prefix=DATA %s
// RUN: powerpc64-linux-gnu-objdump -s -j .linker_cmd %t/prog.o | FileCheck --check-prefix=LINK %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/../../e2e/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
//
// Names that may not reach the assembly output, a code_seg inside a
// routine (reported, no effect):
// RUN: printf '#pragma code_seg("a b")\n#pragma str_seg("x;.text #")\n#pragma str_seg("\\x41")\nint f(void) {\n#pragma code_seg("inner")\n  return 1;\n}\n#pragma str_seg("")\nconst char *g(void) { return "q"; }\n' > %t/bad.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/bad.s %t/bad.c > %t/bad.out 2>&1
// RUN: FileCheck --check-prefix=BAD --input-file=%t/bad.out %s
// RUN: FileCheck --check-prefix=BADASM --input-file=%t/bad.s %s
//
// Strings that are writable data (writable_strings=2) stay writable in the
// named section:
// RUN: printf '#pragma str_seg("ws")\nchar *f(void) { return "abc"; }\n' > %t/ws.c
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xwritable_strings=2 -s %t/ws.s %t/ws.c
// RUN: FileCheck --check-prefix=WS --input-file=%t/ws.s %s
// WS: .section "ws","aw",@progbits
//
// SYM-DAG: F kcode {{.*}} .inseg
// SYM-DAG: F kcode {{.*}} .helper
// SYM-DAG: F .text {{.*}} .back
// SYM-DAG: F kattr {{.*}} .attributed
// SYM-DAG: F kattr {{.*}} .attributed2
// SYM-DAG: F .text {{.*}} .main
// HDR:      kcode
// HDR-NEXT: CONTENTS, ALLOC, LOAD, {{(RELOC, )?}}READONLY, CODE
// HDR:      kstr.b 00000008 {{.*}} 2**2
// HDR-NEXT: CONTENTS, ALLOC, LOAD, READONLY, DATA
// HDR-NOT:  kstr.a
// DATA-LABEL: Contents of section .rodata:
// DATA-NEXT:  0000 706c6169 6e000000 64757000 61667465 plain...dup.afte
// DATA-LABEL: Contents of section kstr.b:
// DATA-NEXT:  0000 73656700 64757000 seg.dup.
// LINK:      Contents of section .linker_cmd:
// LINK-NEXT: 0000 00010002 6d000001 00066122 625c6300 ....m.....a"b\c.
//
// BAD:      bad.c(1): warning 1665: Invalid pragma: code_seg ( "a b" )
// BAD-NEXT: bad.c(2): warning 1665: Invalid pragma: str_seg ( "x;.text #" )
// BAD-NEXT: bad.c(3): warning 1665: Invalid pragma: str_seg ( "\x41" )
// BAD-NEXT: bad.c(8): warning 1665: Invalid pragma: str_seg ( "" )
// BAD-NEXT: bad.c(5): warning 1683: code_seg pragma not allowed inside functions
// BADASM-NOT: progbits

extern void exit(int);

#pragma comment(lib, "m")
#pragma comment(lib, "a\"b\\c")

#pragma code_seg("kcode")
int inseg(int x) {
  switch (x) {
    case 0: return 3; case 1: return 5; case 2: return 7; case 3: return 11;
    case 4: return 13; case 5: return 17; case 6: return 19; case 7: return 23;
  }
  return x + 1;
}
static int helper(int x) { return inseg(x) + inseg(x + 1); }
__attribute__((section("kattr"))) int attributed(int x) { return x - 1; }
#pragma code_seg()
__attribute__((section("kattr"))) int attributed2(int x) { return attributed(x) * 3; }
int back(int x) { return helper(x) * 2; }

const char *str1(void) { return "plain"; }
const char *dup1(void) { return "dup"; }
#pragma str_seg("kstr.a")
#pragma str_seg("kstr.b")
const char *str2(void) { return "seg"; }
const char *dup2(void) { return "dup"; }
#pragma str_seg()
const char *str3(void) { return "after"; }

static int same(const char *a, const char *b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

int main(void) {
  if (back(2) != 2 * (7 + 11)) exit(1);
  if (inseg(9) != 10 || attributed2(5) != 12) exit(2);
  if (!same(str1(), "plain") || !same(str2(), "seg") || !same(str3(), "after")) exit(3);
  if (!same(dup1(), "dup") || !same(dup2(), "dup") || dup1() == dup2()) exit(4);
  exit(42);
  return 0;
}
