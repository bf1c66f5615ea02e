/* Routines translated after a later control pragma was read: a static
   routine used only below the pragma (built at the end of the file) and a
   routine translated after the inline callee defined below it. */
static inline int callee(int x);
int caller(int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i] * 3; return s + callee(n); }
static int first(int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i] * 3; return s; }
static double widened(int x) { return x; }
#ifdef PRAGMA
#pragma control O=0 perfwarn=1
#endif
static inline __attribute__((always_inline)) int callee(int x) { return x * 5; }
static int second(int *a, int n) { int s = 0; for (int i = 0; i < n; i++) s += a[i] * 3; return s; }
static double widened_after(int x) { return x; }
int (*tab[])(int *, int) = { first, second };
double (*wid[])(int) = { widened, widened_after };
