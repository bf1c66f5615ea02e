// C++ declarations whose type DIEs debug_types.py compares with the
// reference compiler's: classes with access and members, references,
// bool and wchar_t, namespaces and the members of classes.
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

Account v_account;
Pair v_pair;
Pair &v_ref = v_pair;
const Account *v_cptr;
bool v_flag;
wchar_t v_wide;
Mode v_mode;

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
