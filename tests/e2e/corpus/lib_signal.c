/* <signal.h>: raise() of a handled signal runs its handler before raise
   returns, handlers stay installed, SIG_IGN drops the signal, signal()
   answers the previous handler or SIG_ERR with EINVAL, and abort() ends the
   program by SIGABRT after its handler returns, without flushing what
   standard output holds. */
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>

static volatile sig_atomic_t last, count;

static void note(int sig) {
  last = sig;
  count++;
}

/* Raises another signal from inside a handler: that handler runs first. */
static void nest(int sig) {
  printf("nest %d enters\n", sig);
  raise(SIGUSR2);
  printf("nest %d leaves (last %d)\n", sig, (int)last);
}

static void on_abort(int sig) {
  printf("abort handler %d\n", sig);
  fflush(stdout);
  printf("lost: abort() does not flush standard output\n");
}

int main(void) {
  static const int bad[] = {0, -1, NSIG, 1000, SIGKILL, SIGSTOP};
  void (*old)(int);
  unsigned i;
  printf("SIGABRT %d SIGFPE %d SIGILL %d SIGINT %d SIGSEGV %d SIGTERM %d\n", SIGABRT, SIGFPE, SIGILL, SIGINT,
         SIGSEGV, SIGTERM);
  printf("sizeof(sig_atomic_t) %u\n", (unsigned)sizeof(sig_atomic_t));

  old = signal(SIGUSR1, note);
  printf("first handler is SIG_DFL: %d\n", old == SIG_DFL);
  printf("raise %d, last %d, count %d\n", raise(SIGUSR1), (int)last, (int)count);
  printf("raise %d, last %d, count %d (handler stays)\n", raise(SIGUSR1), (int)last, (int)count);
  old = signal(SIGUSR1, SIG_IGN);
  printf("previous is the handler: %d\n", old == note);
  printf("ignored: raise %d, count %d\n", raise(SIGUSR1), (int)count);
  printf("previous is SIG_IGN: %d\n", signal(SIGUSR1, SIG_DFL) == SIG_IGN);

  signal(SIGFPE, note);
  signal(SIGTERM, note);
  raise(SIGFPE);
  printf("SIGFPE handled: last %d\n", (int)last);
  raise(SIGTERM);
  printf("SIGTERM handled: last %d count %d\n", (int)last, (int)count);

  signal(SIGUSR2, note);
  signal(SIGINT, nest);
  raise(SIGINT);
  printf("after nest: last %d count %d\n", (int)last, (int)count);

  for (i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
    errno = 0;
    old = signal(bad[i], note);
    printf("signal(%d): SIG_ERR %d errno EINVAL %d\n", bad[i], old == SIG_ERR, errno == EINVAL);
  }
  errno = 0;
  printf("raise(-1) %d errno EINVAL %d\n", raise(-1) != 0, errno == EINVAL);
  printf("raise(0) %d\n", raise(0));
  /* SIGCHLD's default is to ignore: raise returns. */
  printf("SIGCHLD default: raise %d\n", raise(SIGCHLD));

  fflush(stdout);
  signal(SIGABRT, on_abort);
  abort();
  printf("not reached\n");
  return 0;
}
