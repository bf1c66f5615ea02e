// A strong definition of a routine that weak-alias-run.c defines weak.
int pw(void) { return 10; }
