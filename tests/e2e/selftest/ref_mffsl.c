/* Linked into every reference build (run-ref.sh).  The GNU C library's
   fegetround, fesetenv, atan2, sincos and others read the floating-point
   status and control register with mffsl and mffscrni, which a processor
   older than the one they were added for takes as mffs (the library counts
   on it and asks the processor's features before it relies on more), but
   which qemu-ppc's 32-bit processors refuse as illegal instructions.  A
   handler of SIGILL does what the older processor does and goes on; any
   other illegal instruction ends the program as before. */
#define _GNU_SOURCE 1
#include <signal.h>
#include <string.h>
#include <ucontext.h>

enum {
  MFFS_FORM = 0xfc00048eu, /* primary 63, extended 583: mffs and its newer variants */
  MFFS_FORM_MASK = 0xfc0007ffu,
  NIP = 32
};

static void __kref_on_sigill(int sig, siginfo_t *info, void *context) {
  ucontext_t *uc = (ucontext_t *)context;
  mcontext_t *mc = uc->uc_mcontext.uc_regs;
  unsigned insn = *(const unsigned *)mc->gregs[NIP];
  union {
    double d;
    unsigned w[2];
  } v;
  (void)info;
  if ((insn & MFFS_FORM_MASK) != MFFS_FORM) {
    signal(sig, SIG_DFL);
    return;
  }
  v.d = mc->fpregs.fpscr;
  v.w[0] = 0;
  mc->fpregs.fpregs[(insn >> 21) & 31] = v.d;
  mc->gregs[NIP] += 4;
}

__attribute__((constructor)) static void __kref_emulate_mffs_forms(void) {
  struct sigaction act;
  memset(&act, 0, sizeof act);
  act.sa_sigaction = __kref_on_sigill;
  act.sa_flags = SA_SIGINFO;
  sigaction(SIGILL, &act, 0);
}
