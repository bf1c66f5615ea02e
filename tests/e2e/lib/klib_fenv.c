/* <fenv.h> of the end-to-end tests' C library, over the floating-point
   status and control register (read and written by the start files'
   __k_get_fpscr and __k_set_fpscr). */
#include <fenv.h>

unsigned __k_get_fpscr(void);
void __k_set_fpscr(unsigned value);

enum {
  /* The causes of an invalid operation: the register's FE_INVALID is their
     summary, set while any of them is.  VXSOFT is the one software sets. */
  INVALID_CAUSES = 0x01f80700,
  INVALID_SOFTWARE = 0x00000400,
  /* Any exception since it was last cleared. */
  EXCEPTION_SUMMARY = (int)0x80000000,
  ROUND_FIELD = 3
};

const fenv_t __k_fe_dfl_env = 0.0;

/* The bits of the register that stand for the flags in excepts. */
static unsigned flag_bits(int excepts) {
  unsigned bits = (unsigned)excepts & FE_ALL_EXCEPT;
  if (bits & FE_INVALID) bits |= INVALID_CAUSES;
  return bits;
}

int feclearexcept(int excepts) {
  if ((unsigned)excepts & ~(unsigned)FE_ALL_EXCEPT) return -1;
  __k_set_fpscr(__k_get_fpscr() & ~flag_bits(excepts));
  return 0;
}

int feraiseexcept(int excepts) {
  unsigned bits = (unsigned)excepts & FE_ALL_EXCEPT;
  if ((unsigned)excepts & ~(unsigned)FE_ALL_EXCEPT) return -1;
  if (!bits) return 0;
  if (bits & FE_INVALID) bits = (bits & ~(unsigned)FE_INVALID) | INVALID_SOFTWARE;
  __k_set_fpscr(__k_get_fpscr() | bits | EXCEPTION_SUMMARY);
  return 0;
}

int fetestexcept(int excepts) { return (int)(__k_get_fpscr() & (unsigned)excepts & FE_ALL_EXCEPT); }

int fegetexceptflag(fexcept_t *flags, int excepts) {
  *flags = __k_get_fpscr() & flag_bits(excepts);
  return (unsigned)excepts & ~(unsigned)FE_ALL_EXCEPT ? -1 : 0;
}

/* Sets the flags of excepts as *flags has them (from fegetexceptflag),
   without raising them. */
int fesetexceptflag(const fexcept_t *flags, int excepts) {
  unsigned bits = flag_bits(excepts), saved = *flags & bits;
  if ((unsigned)excepts & ~(unsigned)FE_ALL_EXCEPT) return -1;
  /* The summary of the invalid causes cannot be written: a saved one comes
     back as the software cause. */
  if ((saved & FE_INVALID) && !(saved & INVALID_CAUSES)) saved |= INVALID_SOFTWARE;
  __k_set_fpscr((__k_get_fpscr() & ~bits) | saved);
  return 0;
}

int fegetround(void) { return (int)(__k_get_fpscr() & ROUND_FIELD); }

int fesetround(int round) {
  if ((unsigned)round > ROUND_FIELD) return 1;
  __k_set_fpscr((__k_get_fpscr() & ~(unsigned)ROUND_FIELD) | (unsigned)round);
  return 0;
}

/* The environment is the register's image: its low word. */
union __k_env {
  fenv_t env;
  unsigned words[2];
};

int fegetenv(fenv_t *env) {
  union __k_env u;
  u.words[0] = 0;
  u.words[1] = __k_get_fpscr();
  *env = u.env;
  return 0;
}

int fesetenv(const fenv_t *env) {
  union __k_env u;
  u.env = *env;
  __k_set_fpscr(u.words[1]);
  return 0;
}

/* Saves the environment, clears the flags and turns every trap off. */
int feholdexcept(fenv_t *env) {
  enum { TRAP_ENABLES = 0xf8 };
  fegetenv(env);
  __k_set_fpscr(__k_get_fpscr() & ~(flag_bits(FE_ALL_EXCEPT) | EXCEPTION_SUMMARY | TRAP_ENABLES));
  return 0;
}

/* Installs env, then raises the flags that were set before. */
int feupdateenv(const fenv_t *env) {
  int raised = fetestexcept(FE_ALL_EXCEPT);
  fesetenv(env);
  return feraiseexcept(raised);
}
