// The targets attribute-weakref-run.c reaches through weak references.
int wr_present_routine(int x) { return x + 1; }
int wr_present_routine2(int x) { return x + 10; }
int wr_present_variable = 7;
int read_present(void) { return wr_present_variable; }
int used_directly(int x) { return x * x; }
