/* Accumulates the arguments of successive calls in a global other units can read. */
int g;
void tick(int i) { g += i; }
