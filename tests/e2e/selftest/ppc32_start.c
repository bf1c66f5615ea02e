/* The start and the system call of the test library on 32-bit PowerPC
   (GNU C only): lets the reference compiler build the test library, so
   that its output can be compared with the GNU C library's. */
int main(int argc, char **argv);
void exit(int status);

__asm__(".globl _start\n"
        "_start:\n"
        "  lwz 3, 0(1)\n"
        "  addi 4, 1, 4\n"
        "  li 0, 0\n"
        "  stwu 0, -16(1)\n"
        "  bl main\n"
        "  bl exit\n");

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
