/* The other unit of call-params.c: the calls its loops cannot see into. */
int g;
int *kept;

int next(int i) { g += i; return i * 5 - 3; }
void tick(int i) { g += i; }
void keep(int *p) { kept = p; }
void bump(int v) { *kept += v; }
long long widen(long long v) { return v + 1; }
