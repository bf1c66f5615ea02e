// C++ declarations whose type DIEs debug_types.py compares with the
// reference compiler's: classes with access and members, references,
// bool, wchar_t, char16_t and char32_t, bit-fields, namespaces and the members of
// classes.
class Account {
 public:
  int id;
  double balance;
 protected:
  short level;
 private:
  char code[4];
};
struct Pair { int first; long second; };
enum Mode { OFF, ON };
// Plain int and char bit-fields are unsigned in this data model (as with
// -funsigned-bitfields): described as unsigned types.
struct Flags { int plain : 3; char small : 2; signed int s : 4; unsigned u : 1; long long wide : 33; };

Account v_account;
Pair v_pair;
Pair &v_ref = v_pair;
const Account *v_cptr;
bool v_flag;
wchar_t v_wide;
char16_t v_utf16;
const char32_t *v_utf32;
Mode v_mode;
Flags v_flags;

// Namespaces (one opened twice), a class with nested types, a member
// function and a static data member.
namespace geo {
struct Vec {
  int x, y;
  struct Unit { short u; } unit;
  enum Axis { X, Y } axis;
  typedef long coord;
  coord c;
  static int count;
  int len() const;
};
Vec v_vec;
}
namespace geo {
namespace deep { Vec::Unit v_unit; }
const Vec *v_vptr;
}

// Bases, virtual bases (located through the virtual table), pointers to
// members and an rvalue reference.
struct Base1 { int b1; };
struct Base2 { short b2; };
struct Multi : Base1, Base2 { char m; };
struct VRoot { int vr; };
struct VMid : virtual VRoot { int vm; };
Multi v_multi;
VMid v_vmid;
int Pair::*v_pmdata = &Pair::first;
int (Account::*v_pmfunc)(int);
int &&v_rref = 5;

// Class template instances: named with their arguments, which are their
// first children.
template <class T, int N> struct Ring { T items[N]; int head; };
template <class T> struct Holder { T held; Holder<T> *next; };
Ring<short, 4> v_ring;
Holder<Pair> v_holder;
template <bool B, char K, Mode M, unsigned U, long L> struct Knobs { int k; };
Knobs<true, 'a', ON, 7u, -3L> v_knobs;
// An instance whose argument is an instance, and one whose argument points
// to one.
Holder<Ring<short, 4> > v_nested;
Ring<int, 2> v_ring2;
Holder<Ring<int, 2> *> v_nested_ptr;
// Arguments declared in namespaces and classes are named in full.
Holder<geo::Vec> v_scoped;
Holder<const geo::Vec::Unit *> v_scoped_ptr;
// An argument written as a typedef is named by the type it names.
typedef Account AccountAlias;
template <class T> struct Tagged { int n; };
Tagged<const AccountAlias *> v_alias_arg;
// A member declared with a parameter whose argument was written as a
// typedef has the type itself (the instance is one whatever the argument's
// spelling); a member declared with the typedef keeps its name.
typedef unsigned int count_t;
typedef const count_t ccount_t;
typedef count_t *count_ptr;
template <class T> struct Kept { T by_param; const T *by_ptr; count_t by_name; T get() const { return by_param; } };
Kept<count_t> v_kept;
Kept<ccount_t> v_kept_const = {};
Kept<count_ptr> v_kept_ptr;
// A pointer's own qualifiers in an argument's name follow its '*'.
Tagged<const char *const> v_const_ptr_arg;
Tagged<int (*const)(int)> v_const_fptr_arg;
