// Microsoft mode turns the GNU extensions off, even when "gnu_ext" is listed
// too: "__asm__", "__typeof__", "__extension__" are then no keywords. Such a
// spelling called as a function is an undefined identifier, never a
// function declared implicitly (which would make a call of "__asm__" out of
// an asm statement). Other undeclared names are still declared implicitly.
// In GNU C the same statement is an asm statement.
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: not %korvoyorcf -Xc=mixed+msvc_ext+gnu_ext -O0 -s %t/ms.s %s 2> %t/ms.err
// RUN: FileCheck --check-prefix=MS --input-file=%t/ms.err %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext -O0 -s %t/gnu.s %s
// RUN: FileCheck --check-prefix=GNU --input-file=%t/gnu.s %s
// MS: error 20: identifier "__asm__" is undefined
// MS: error 20: identifier "__extension__" is undefined
// MS-NOT: error
// MS-NOT: "my_fn"
// GNU-NOT: __asm__
// GNU: nop
// GNU-NOT: __asm__

int f(int x) {
  __asm__("nop");
  return __extension__(x) + my_fn(1);
}
