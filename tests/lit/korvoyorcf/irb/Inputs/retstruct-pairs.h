// Structures of 9 to 16 bytes: bytes, halfwords, words, floats, doubles
// and mixed members.
struct C9 { char c[9]; };
// Eleven bytes leave three after the first eight, a tail that no single 1, 2, 4 or 8 byte access
// matches.
struct C11 { char c[11]; };
struct C13 { char c[13]; };
struct C15 { char c[15]; };
struct S10 { short s[5]; };
struct S14 { short s[7]; };
struct I12 { int a, b, c; };
struct I16 { int a, b, c, d; };
struct F12 { float x, y, z; };
struct D16 { double x, y; };
struct DI { double d; int i; };
// The int shares the first eight bytes with a float; the last float stands alone.
struct FIF { float f; int i; float g; };
struct C9 make_C9(int);
struct C11 make_C11(int);
struct C13 make_C13(int);
struct C15 make_C15(int);
struct S10 make_S10(int);
struct S14 make_S14(int);
struct I12 make_I12(int);
struct I16 make_I16(int);
struct F12 make_F12(int);
struct D16 make_D16(int);
struct DI make_DI(int);
struct FIF make_FIF(int);
