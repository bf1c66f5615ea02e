/* Nonzero x enters a loop with no exit; zero returns at once. */
void spin(int x) { if (x) for (;;) ; }
