/* GNU rules: "extern inline" is for inlining only; a plain inline
   definition is an external one. */
extern inline int twice(int x) { return 2 * x; }
inline int quad(int x) { return 4 * x; }
int twice_gnu(int x) { return twice(x) + quad(0); }
