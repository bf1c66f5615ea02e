// A routine that makes calls puts its locals above its outgoing argument
// area; the homes the back end makes later (parameters read past the entry
// block) must land neither on those locals nor in the argument area, which a
// variadic callee writes its register arguments into. Here a local structure
// is cleared by a variadic call while the parameters live in frame homes:
// they must survive.
// REQUIRES: qemu-ppc64
// RUN: rm -rf %t && mkdir -p %t && cd %t
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/prog.o %s
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O0 -s %t/exit.o %S/Inputs/exit.c
// RUN: %daroduvuza -o %t/crt0.o %S/../../e2e/crt0.s
// RUN: %fixrelocs %t/crt0.o %t/prog.o %t/exit.o
// RUN: powerpc64-linux-gnu-ld -static -Ttext=0x10000000 --no-opd-optimize -o %t/prog %t/crt0.o %t/prog.o %t/exit.o
// RUN: sh -c 'qemu-ppc64 %t/prog; test $? -eq 42'

struct spec { int a, b, c, d, e, f, g, h; };

void clear(struct spec *s, ...) {
  __builtin_va_list ap;
  int *p = &s->a;
  int i, v;
  __builtin_va_start(ap, s);
  v = __builtin_va_arg(ap, int);
  __builtin_va_end(ap);
  for (i = 0; i < 8; i++) p[i] = v;
}

int walk(const char *text, int bias, int scale) {
  int n = 0;
  while (*text) {
    struct spec sp;
    clear(&sp, -1, 7, 7, 7, 7, 7, 7);
    n += sp.h + 1 + (*text == 'x') * scale;
    text++;
  }
  return n + bias;
}

int main(void) { return walk("axbxc", 2, 20); }
