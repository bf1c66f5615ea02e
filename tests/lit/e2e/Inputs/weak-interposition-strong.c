// The strong definitions that replace weak-interposition.c's weak ones.
int pick(int a) { return a + 100; }
int positive(int a) { return a > 0 ? 2 : 0; }
int counted(int a) { return a * 100; }
int weak_value = 7;
int absent = 9;
int strong_unit_linked(void) { return 1; }
