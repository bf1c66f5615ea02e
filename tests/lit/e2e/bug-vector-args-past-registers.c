// Vector arguments past the twelve vector argument registers go to their
// quadwords of the argument area (they were stored with `std` of a vector
// register, which the assembler refused), and vector values spilled by the
// register binder use the indexed forms (the spill and reload pseudo
// instructions reached the assembler).  Exit status 42 under qemu, and the
// same for the gcc -maltivec reference build.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -Xmopt=1 -s %t/prog1.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/prog1.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog1 %t/crt0.o %t/prog1.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'
// RUN: sh -c 'qemu-ppc64 %t/prog1; test $? -eq 42'
// RUN: powerpc-linux-gnu-gcc -maltivec -mabi=altivec -std=gnu99 -O0 -w -static -mlong-double-64 -fsigned-char -funsigned-bitfields -Wl,--no-warn-mismatch -o %t/ref %s
// RUN: sh -c 'qemu-ppc -cpu 7450 %t/ref; test $? -eq 42'
typedef vector signed int vsi;

static int lane(vsi v, int i) { return ((int *)&v)[i]; }

// 14 vectors and an int: the last two vectors and the int are in memory.
static vsi many(vsi a, vsi b, vsi c, vsi d, vsi e, vsi f, vsi g, vsi h, vsi i, vsi j, vsi k, vsi l, vsi m, vsi n,
                int z) {
  return a + b + c + d + e + f + g + h + i + j + k + l + m + n + (vsi){z, z, z, z};
}
// The same in another order: a scalar first, vectors after the registers.
static int last(int s, vsi a, vsi b, vsi c, vsi d, vsi e, vsi f, vsi g, vsi h, vsi i, vsi j, vsi k, vsi l, vsi m,
                vsi n, vsi o) {
  return s + lane(m, 0) * 1000 + lane(n, 1) * 100 + lane(o, 3) + lane(a, 0);
}

int main(void) {
  vsi v[15];
  for (int i = 0; i < 15; i++) v[i] = (vsi){i, i * 2, -i, 100 + i};
  // Each lane sums 0..13 (91), twice that, minus it, 14 * 100 + 91; plus 7.
  vsi r = many(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], 7);
  if (lane(r, 0) != 98 || lane(r, 1) != 189 || lane(r, 2) != -84 || lane(r, 3) != 1498) return 1;
  // m = v[12], n = v[13], o = v[14]: 12 * 1000 + 26 * 100 + 114 + 0 + 5.
  if (last(5, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], v[12], v[13], v[14]) !=
      14719)
    return 2;
  return 42;
}
