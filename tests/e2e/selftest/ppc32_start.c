/* The start, the system call, setjmp and longjmp of the test library on 32-bit PowerPC
   (GNU C only): lets the reference compiler build the test library, so
   that its output can be compared with the GNU C library's. */
int main(int argc, char **argv);
void exit(int status);

/* The constructor routines run before main; exit() runs the destructor
   routines through __krun_fini_array. */
typedef void (*__k_routine)(void);
extern __k_routine __init_array_start[], __init_array_end[], __fini_array_start[], __fini_array_end[];

int __kstart_main(int argc, char **argv) {
  __k_routine *p;
  for (p = __init_array_start; p < __init_array_end; ++p) (*p)();
  return main(argc, argv);
}

void __krun_fini_array(void) {
  __k_routine *p = __fini_array_end;
  while (p > __fini_array_start) (*--p)();
}

__asm__(".globl _start\n"
        "_start:\n"
        "  lwz 3, 0(1)\n"
        "  addi 4, 1, 4\n"
        "  li 0, 0\n"
        "  stwu 0, -16(1)\n"
        "  mr 30, 3\n"
        "  mr 31, 4\n"
        "  bl __ktls_setup\n"
        "  mr 3, 30\n"
        "  mr 4, 31\n"
        "  bl __kstart_main\n"
        "  bl exit\n");

/* Thread-local storage: the image's TLS segment (found through the program
   headers of the auxiliary vector) is copied into a block of its own, its
   zero-filled part cleared, and r2, the thread pointer, points 0x7000 past
   the block's start, as the ABI has it. A segment too large for the block
   exits with 127. */
static unsigned char tls_block[61440] __attribute__((aligned(128)));
/* The environment's pointers, as the 64-bit start file keeps them. */
char *__k_environ[1024];

void __ktls_setup(int argc, char **argv) {
  char **envp = argv + argc + 1;
  unsigned count = 0;
  for (; *envp; envp++) {
    if (count == 1023) exit(127);
    __k_environ[count++] = *envp;
  }
  const unsigned *phdr = 0;
  unsigned phnum = 0;
  for (const unsigned *aux = (const unsigned *)(envp + 1); aux[0]; aux += 2) {
    if (aux[0] == 3) phdr = (const unsigned *)aux[1];
    if (aux[0] == 5) phnum = aux[1];
  }
  for (; phdr && phnum; phnum--, phdr += 8) {
    if (phdr[0] != 7) continue; /* PT_TLS */
    const unsigned char *image = (const unsigned char *)phdr[2];
    if (phdr[5] > sizeof tls_block) exit(127);
    for (unsigned i = 0; i < phdr[5]; i++) tls_block[i] = i < phdr[4] ? image[i] : 0;
    __asm__ volatile("addi 2, %0, 0x7000" : : "b"(tls_block));
    return;
  }
}

int __ksyscall(int number, int a, int b, int c, int d) {
  register int r0 __asm__("r0") = number;
  register int r3 __asm__("r3") = a;
  register int r4 __asm__("r4") = b;
  register int r5 __asm__("r5") = c;
  register int r6 __asm__("r6") = d;
  __asm__ volatile("sc\n\tbns+ 1f\n\tneg 3, 3\n1:"
                   : "+r"(r3), "+r"(r0), "+r"(r4), "+r"(r5), "+r"(r6)
                   :
                   : "cr0", "r7", "r8", "r9", "r10", "r11", "r12", "memory");
  return r3;
}
__asm__(".globl setjmp\n"
        "setjmp:\n"
        "  mflr 0\n"
        "  stw 0, 0(3)\n"
        "  stw 1, 4(3)\n"
        "  stw 2, 8(3)\n"
        "  mfcr 0\n"
        "  stw 0, 12(3)\n"
        "  stmw 14, 16(3)\n"
        "  stfd 14, 88(3)\n"
        "  stfd 15, 96(3)\n"
        "  stfd 16, 104(3)\n"
        "  stfd 17, 112(3)\n"
        "  stfd 18, 120(3)\n"
        "  stfd 19, 128(3)\n"
        "  stfd 20, 136(3)\n"
        "  stfd 21, 144(3)\n"
        "  stfd 22, 152(3)\n"
        "  stfd 23, 160(3)\n"
        "  stfd 24, 168(3)\n"
        "  stfd 25, 176(3)\n"
        "  stfd 26, 184(3)\n"
        "  stfd 27, 192(3)\n"
        "  stfd 28, 200(3)\n"
        "  stfd 29, 208(3)\n"
        "  stfd 30, 216(3)\n"
        "  stfd 31, 224(3)\n"
        "  li 3, 0\n"
        "  blr\n"
        ".globl longjmp\n"
        "longjmp:\n"
        "  lwz 0, 0(3)\n"
        "  mtlr 0\n"
        "  lwz 1, 4(3)\n"
        "  lwz 2, 8(3)\n"
        "  lwz 0, 12(3)\n"
        "  mtcrf 0xff, 0\n"
        "  lmw 14, 16(3)\n"
        "  lfd 14, 88(3)\n"
        "  lfd 15, 96(3)\n"
        "  lfd 16, 104(3)\n"
        "  lfd 17, 112(3)\n"
        "  lfd 18, 120(3)\n"
        "  lfd 19, 128(3)\n"
        "  lfd 20, 136(3)\n"
        "  lfd 21, 144(3)\n"
        "  lfd 22, 152(3)\n"
        "  lfd 23, 160(3)\n"
        "  lfd 24, 168(3)\n"
        "  lfd 25, 176(3)\n"
        "  lfd 26, 184(3)\n"
        "  lfd 27, 192(3)\n"
        "  lfd 28, 200(3)\n"
        "  lfd 29, 208(3)\n"
        "  lfd 30, 216(3)\n"
        "  lfd 31, 224(3)\n"
        "  mr. 3, 4\n"
        "  bnelr\n"
        "  li 3, 1\n"
        "  blr\n");

/* The floating-point status and control register (klib_fenv.c). */
unsigned __k_get_fpscr(void) {
  union {
    double d;
    unsigned w[2];
  } u;
  __asm__ volatile("mffs %0" : "=f"(u.d));
  return u.w[1];
}

void __k_set_fpscr(unsigned value) {
  union {
    double d;
    unsigned w[2];
  } u;
  u.w[0] = 0;
  u.w[1] = value;
  __asm__ volatile("mtfsf 0xff, %0" : : "f"(u.d));
}
