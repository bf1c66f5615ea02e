// Callees of narrow-call-results-run.c, in a unit of their own: each
// returns its argument converted to the result type, which the return
// leaves extended to the whole register.
signed char to_char(int x) { return (signed char)x; }
unsigned char to_uchar(int x) { return (unsigned char)x; }
short to_short(int x) { return (short)x; }
unsigned short to_ushort(int x) { return (unsigned short)x; }
_Bool to_bool(int x) { return x != 0; }
int to_int(int x) { return x; }
long long widen(long long v) { return v; }
