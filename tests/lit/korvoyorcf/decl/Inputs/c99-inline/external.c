/* The unit that holds the external definitions. */
inline int twice(int x) { return 2 * x; }
extern int twice(int);
inline int thrice(int x) { return 3 * x; }
int thrice(int);
int (*thrice_here(void))(int) { return &thrice; }
