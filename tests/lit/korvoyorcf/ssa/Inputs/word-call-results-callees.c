// Callees of word-call-results-widened-run.c, in a unit of their own:
// each returns its argument converted to the result type, which the
// return leaves extended to the whole register.
int w_int(long long x) { return (int)x; }
unsigned w_uint(long long x) { return (unsigned)x; }
signed char w_char(long long x) { return (signed char)x; }
unsigned char w_uchar(long long x) { return (unsigned char)x; }
short w_short(long long x) { return (short)x; }
unsigned short w_ushort(long long x) { return (unsigned short)x; }
enum w_kind { W_LOW = -3, W_HIGH = 0x7fffffff };
enum w_kind w_enum(long long x) { return (enum w_kind)x; }
long long w_keep(long long v) { return v; }
