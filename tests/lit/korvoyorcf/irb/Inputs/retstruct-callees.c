// Built with -Xretstruct=2: structures of one scalar come back as that
// scalar would; the caller declares them so.
struct I { int i; };
struct P { char *p; };
struct N { struct { long long v; } in; };
struct A1 { short s[1]; };
struct F { float f; };
struct I make_int(int x) { struct I r = {x - 1}; return r; }
struct P make_pointer(char *x) { struct P r = {x + 1}; return r; }
struct N make_nested(long long x) { struct N r = {{x << 33}}; return r; }
struct A1 make_array(short x) { struct A1 r = {{(short)-x}}; return r; }
struct F make_float(float x) { struct F r = {x * 2}; return r; }
