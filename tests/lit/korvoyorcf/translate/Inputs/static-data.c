// File-scope objects with initializers of every C kind, compiled by
// korvoyorcf and by the cross gcc; their data must agree.
struct bf { unsigned a:3, b:5; int c; unsigned d:12; char e; signed int s:4; unsigned long long w:40; };
union u { int i; char c[6]; };
union u2 { struct { short h; char c; } s; double d; };
struct nested { char c; double d; short s; struct { char x[3]; int y; } in; };
struct pts { int x; float f; const char *name; };
extern void f(void);
extern int ext[];
int gi = 42, gneg = -2147483647 - 1;
short gs = -3;
signed char gc = -7;
unsigned char guc = 200;
long long gll = 0x123456789abcdefLL;
unsigned long long gull = 18446744073709551615ULL;
float gf = 1.5f, gfneg = -0.0f, gftiny = 1e-40f;
double gd = -2.25, gdbig = 1.7976931348623157e308;
long double gld = 3.0L;
int arr[5] = {1, 2, 3};
int *pi = &arr[2];
int *pext = &ext[3];
char *ps = "hello";
char str[10] = "abc";
char str2[] = "xyz\n\001";
char str3[3] = "abc";
struct bf sbf = {5, 17, -1, 0xabc, 'z', -3, 0x123456789aULL};
union u gu = {0x01020304};
union u2 gu2 = {{-2, 'q'}};
void (*fp)(void) = f;
char *fo = (char *)f + 4;
int zero[100];
int bigz[1000] = {[999] = 1};
struct nested nst = {1, 2.0, 3, {{'a', 'b'}, 9}};
struct nested nst2 = {.in.y = 5, .c = 2};
int darr[6] = {[4] = 4, [1] = 1};
static int sx = 7;
int *psx = &sx;
static int sarr[4] = {1, 2, 3, 4};
int *ps2 = &sarr[1];
const char *const names[] = {"one", "two", 0};
struct pts table[] = {{1, 0.5f, "a"}, {2, -1.0f, "bc"}, {3}};
_Bool gb = 1;
double dz;
int x2[2][3] = {{1, 2}, {4}};
char *pstr = str + 2;
const int ci = 5;
long gl = -5L;
unsigned short gus = 65535;
struct inner { char c; short s; };
struct outer { int a; struct inner in[3]; char tail; };
/* A member designated again keeps what the earlier designation set. */
struct outer redesig = {.in[1].s = 7, .in[2] = {'z', -1}, .tail = 'T', .a = 3, .in[1].c = 'c'};
struct outer redesig2[2] = {[1].in[0].c = 'q', [1].tail = 'u', [0] = {9}};
union uu { char c[6]; int i; double d; };
union uu ud = {.d = 1.25};
union uu uc = {.c = "abcde"};
struct __attribute__((packed)) pk { char c; int i; short s; };
struct pk pks = {'p', 0x11223344, 0x5566};
struct pk pka[2] = {{1, 2, 3}, {4, 5, 6}};
struct al { char c; int i __attribute__((aligned(16))); };
struct al als = {'a', 77};
int *past = &arr[5];
short *pmem = (short *)&redesig.in[1].s;
char *strmid = "hello" + 3;
const char *strs[3] = {[2] = "two", [0] = "zero"};
long double lds[2] = {1.5L, -2.0L};
unsigned char bytes[] = "\x80\xff\0\001\377";
signed char sbytes[3] = {-1, -128, 127};
float fz[3] = {[1] = -0.0f};

/* Initialized flexible array members: their elements are part of the
   object's symbol size. */
struct fam { int n; char tag[]; } famv = {3, "xyz"};
struct fam2 { short n; int v[]; } famw = {1, {2, 3}};
static struct fam famstatic = {4, "ab"};
struct fam *famp = &famstatic;

/* Designators that go back, name an element again, and a range. */
int backdesig[8] = {1, 2, [5] = 5, 6, [1] = 9, 10, [3 ... 4] = 7, [4] = 8};
short sneg[] = {-1, -32768, 32767, 0};
/* A long list: its data text (a line per element) spans several of the
   blocks the unit's data is copied to the assembler in. */
#define V4(n) n, -(n), 0x7fffffff - (n), -2147483647 - 1 + (n)
#define V16(n) V4(n), V4(n + 1), V4(n + 2), V4(n + 3)
#define V64(n) V16(n), V16(n + 4), V16(n + 8), V16(n + 12)
#define V256(n) V64(n), V64(n + 16), V64(n + 32), V64(n + 48)
#define V1024(n) V256(n), V256(n + 64), V256(n + 128), V256(n + 192)
int longlist[] = {V1024(0), V1024(256), V1024(512), V1024(768)};

/* Long runs of plain elements, which the front end holds packed: broken
   by designators (one going back into a run), by elements of another
   form, inside a member array; char, short, long long, unsigned and
   floating elements, negative values and zeros. */
#define L8 3, 0, -7, 12, 0, 255, -128, 99
#define L32 L8, L8, L8, L8
#define C8 3, 0, -7, 12, 0, 127, -128, 99
int pkdesig[120] = {L32, [40] = L32, 5, 6, [20] = 77, 78, L8, [100] = L8, 1};
long long pkmix[] = {1, 2, 3, 'a', 4u, 5LL, 6, 0x7fffffffffffffffLL, -1, 9, 1.0 == 1, 10, 11, 12};
struct pkm { char tag; short s[40]; int tail; } pkmem[2] = {{'x', {L32, 1, 2}, 5}, {'y', {-1, -2, L32}, 6}};
signed char pkc[] = {C8, C8, C8, C8, 127, -1, 0, 1};
unsigned char pku[] = {200, 255, 0, 1, 128, 200, 255, 0, 1, 128, 200, 255, 0, 1, 128, 7};
unsigned pkuns[] = {4294967295u, 1, 2, 3, 2147483648u, 0, 4294967295u, 5, 6, 7, 8, 9};
long long pkll[] = {1, -1, 0x100000000LL, -0x7fffffffffffffffLL - 1, 0, L8, 0x123456789aLL, L8};
int pkneg[] = {-1, -2, -3, -4, -5, -6, -7, -8, -2147483647 - 1, -9, -10, -11, -12, -13, -14, -15};
float pkf[] = {1.5f, -2.25f, 0.0f, -0.0f, 3.0f, 1e30f, 0.1, 0.1f, 7, 8.5f, 1e-40f, -1e30f};
double pkd[] = {0.1, 1e300, -0.0, 0.0, 2.5, 0.1f, 1.5, -3.75, 1e-310, 4, 5.0, 6.0};
/* The size of a deduced bound, and a packed list copied from a compound
   literal. */
int pkdeduced[] = {L32, L32, 1};
int pksize = sizeof pkdeduced / sizeof pkdeduced[0];
struct pkwrap { int v[40]; } pkw = (struct pkwrap){{L32, 1, 2, 3}};
