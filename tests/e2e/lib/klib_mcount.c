/* The call-count routine that programs compiled with -p call at each
   routine entry (".mcount"): it counts the call in the counter word it is
   given, and records each counter on its first call so that a test can
   read the counts back. */
enum { KPROF_MAX = 64 };

unsigned *kprof_counters[KPROF_MAX];
int kprof_count;

void mcount(unsigned *counter) {
  if (*counter == 0 && kprof_count < KPROF_MAX) kprof_counters[kprof_count++] = counter;
  ++*counter;
}
