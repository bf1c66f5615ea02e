/* Declarations whose type DIEs debug_types.py compares with the reference
   compiler's: every C type form, each reached through a global. */
typedef unsigned int u32;
enum color { RED, GREEN = 5, BLUE };
struct inner { char c; double d; };
struct outer {
  int i;
  unsigned short us;
  struct inner in;
  struct outer *next;
  int grid[2][3];
  unsigned flag : 1;
  unsigned mode : 3;
  signed level : 5;
  long tail;
};
union mixed { int i; float f; char bytes[6]; };

char v_char;
signed char v_schar;
unsigned char v_uchar;
short v_short;
unsigned short v_ushort;
int v_int;
unsigned int v_uint;
long v_long;
unsigned long v_ulong;
long long v_llong;
unsigned long long v_ullong;
float v_float;
double v_double;
long double v_ldouble;
_Bool v_bool;
_Complex float v_cfloat;
const _Complex double v_cdouble;
struct { _Complex double z[2]; } v_cpair;
const int v_const = 3;
volatile int v_volatile;
const volatile short v_cv;
int *v_ptr;
const char *v_str;
char *const v_constptr = 0;
int v_array[10];
double v_matrix[3][4];
struct outer v_outer;
union mixed v_mixed;
enum color v_color;
int (*v_fptr)(int, char *);
u32 v_u32;
struct inner *v_inners[2];
/* Typedef names in a routine type: its return and parameter types. */
typedef long count_t;
typedef count_t (*counter_fn)(u32, const char *, count_t *);
counter_fn v_counter;
u32 (*v_u32fn)(count_t, ...);
