// A copy into a loop's phi TN of a value computed just before it: the
// computation writes the phi's TN itself (253), so no move is left at the
// end of each iteration. Without the step the sum is computed into its own
// register and moved. In *p++ = v the increment of p blocks the store from
// reading p past its copy; the increment moves after the store (226) and
// the copy goes. A value computed in the loop's exiting block and read
// only after the loop is computed once after it (260). (Without these
// steps the code generator's copy removal in each block now takes the
// same copies, so the assembly is not compared against a run without them.)
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 %ssa_level6 -Xopt_enable=194+199+200+204+205+207+210+415+253+306+226+260 -tt33,0x10 -s %t.s %s > %t.out
// RUN: FileCheck --check-prefix=OPT %s < %t.out
// RUN: FileCheck --check-prefix=ASM %s < %t.s

int prefix(int n, int *a) {
  int x = 0;
  for (int i = 0; i < n; i++) {
    int t = x + a[i];
    a[i] = t;
    x = t;
  }
  return x;
}
// OPT: opt: {{ *[0-9]+}} prefix/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [253:renaming source of copy to match phi node({{[0-9]+}})]
// ASM-LABEL: .prefix:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: or
// ASM: blt 0, ..L.[[LOOP]]

void fill(int *p, int n, int v) {
  while (n-- > 0)
    *p++ = v;
}
// OPT: opt: {{ *[0-9]+}} fill/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [226:instruction blocking a copy removal was moved forwards({{[0-9]+}})]
// ASM-LABEL: .fill:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM: stw {{%r[0-9]+}},0([[P:%r[0-9]+]])
// ASM: addi [[P]],[[P]],4
// ASM: bgt 0, ..L.[[LOOP]]

int last(int n, int *a, int k) {
  int i = 0, v = 0;
  do {
    v = a[i] ^ k;
    i++;
  } while (i < n);
  return v;
}
// OPT: opt: {{ *[0-9]+}} last/TN{{[0-9]+ *}}/BB{{[0-9]+ *}} [260:evicting invariant result({{[0-9]+}})]
// ASM-LABEL: .last:
// ASM: ..L.[[LOOP:[0-9]+]]:
// ASM-NOT: xor
// ASM: blt 0, ..L.[[LOOP]]
// ASM-NEXT: xor
