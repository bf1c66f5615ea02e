// The thread-local object of another unit that thread-local-run.c uses.
__thread int other = 7;
int other_value(void) { return other; }
