// C++ declarations whose type DIEs debug_types.py compares with the
// reference compiler's: classes with access and members, references,
// bool and wchar_t.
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
