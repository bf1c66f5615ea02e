/* Linked into the reference build of a program that reads the rounding
   mode or installs an environment (run-ref.sh): the GNU C library's
   fegetround and fesetenv read the register with mffsl, which qemu-ppc's
   32-bit processors do not decode (the hardware takes it as mffs), and the
   program would stop on an illegal instruction. These do the same with
   mffs and mtfsf. */
typedef double fenv_t;

int __wrap_fegetround(void) {
  union {
    double d;
    unsigned w[2];
  } u;
  __asm__ volatile("mffs %0" : "=f"(u.d));
  return u.w[1] & 3;
}

int __wrap_fesetenv(const fenv_t *env) {
  __asm__ volatile("mtfsf 0xff, %0" : : "f"(*env));
  return 0;
}
