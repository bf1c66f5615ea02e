/* <signal.h> of the end-to-end tests' C library: handlers are the
   system's own (rt_sigaction), so a signal the system sends reaches them as
   one raise() sends; raise() sends the signal to the process itself. */
#include <errno.h>
#include <signal.h>

#include "klib_stream.h"

/* The system's record of a handler: its words have the width of the
   system's long (64 bits for the compiled tests' 64-bit process, 32 for the
   reference's), the signal mask is 64 bits. */
#ifdef __PPC64__
typedef unsigned long long __k_word;
#else
typedef unsigned long __k_word;
#endif
struct __k_sigaction {
  __k_word handler, flags, restorer;
  unsigned long long mask;
};

enum { SA_RESTART_FLAG = 0x10000000, SIGSET_BYTES = 8, SIG_UNBLOCK_HOW = 1 };

/* The program's handlers: the system calls the dispatcher, which calls
   them (the system's calling convention of a handler is not the compiled
   code's). */
static void (*handlers[NSIG])(int);

void __k_signal_dispatch(int sig) {
  if (sig > 0 && sig < NSIG && handlers[sig]) handlers[sig](sig);
}

#ifdef __PPC64__
/* The dispatcher's descriptor in the system's form (ksignal.s). */
extern char __k_signal_entry[];
#define DISPATCHER ((__k_word)(unsigned)__k_signal_entry)
#else
#define DISPATCHER ((__k_word)(unsigned)__k_signal_dispatch)
#endif

/* A handler stays installed and interrupted system calls go on, as the
   GNU C library's signal() has it; the signal is held while its handler
   runs. */
void (*signal(int sig, void (*handler)(int)))(int) {
  struct __k_sigaction act, old;
  void (*previous)(int);
  int r;
  if (sig <= 0 || sig >= NSIG) {
    errno = EINVAL;
    return SIG_ERR;
  }
  previous = handlers[sig];
  if (handler == SIG_DFL || handler == SIG_IGN) {
    act.handler = (__k_word)(unsigned)handler;
  } else {
    handlers[sig] = handler;
    act.handler = DISPATCHER;
  }
  act.flags = SA_RESTART_FLAG;
  act.restorer = 0;
  act.mask = 1ULL << (sig - 1);
  r = __ksyscall(SYS_RT_SIGACTION, sig, (int)&act, (int)&old, SIGSET_BYTES);
  if (r < 0) {
    handlers[sig] = previous;
    errno = -r;
    return SIG_ERR;
  }
  if (old.handler == DISPATCHER) return previous;
  return (void (*)(int))(unsigned)old.handler;
}

int raise(int sig) {
  int r = __ksyscall(SYS_KILL, __ksyscall(SYS_GETPID, 0, 0, 0, 0), sig, 0, 0);
  if (r < 0) {
    errno = -r;
    return -1;
  }
  return 0;
}

/* The program ends by SIGABRT whatever its handler does; the streams are
   not flushed (what they hold is lost, as with the GNU C library). */
void abort(void) {
  unsigned long long abrt = 1ULL << (SIGABRT - 1);
  __ksyscall(SYS_RT_SIGPROCMASK, SIG_UNBLOCK_HOW, (int)&abrt, 0, SIGSET_BYTES);
  raise(SIGABRT);
  signal(SIGABRT, SIG_DFL);
  raise(SIGABRT);
  for (;;) __ksyscall(SYS_EXIT_GROUP, 127, 0, 0, 0);
}
