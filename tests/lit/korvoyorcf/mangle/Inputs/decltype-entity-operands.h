/* Declares templates whose return types combine a parameter with a named entity: a variable,
   static member, enumerator, function or address. The parameter makes the operand dependent, so it
   stays in the signature and definitions must spell it alike. */
extern int gv;
/* Internal linkage gives each including unit its own sv, starting at 5. */
static int sv = 5;
namespace n {
extern int nv;
enum E { e1 = 3 };
}
struct S {
  static int sm;
  enum { k = 7 };
  static int f(int);
};
int g(int);
enum class EC { x = 2 };
template <class T> auto v1(T t) -> decltype(t, gv);
template <class T> auto v2(T t) -> decltype(t + sv);
template <class T> auto v3(T t) -> decltype(t + n::nv);
template <class T> auto v4(T t) -> decltype(t + n::e1);
template <class T> auto v5(T t) -> decltype(t + S::sm);
template <class T> auto v6(T t) -> decltype(t + S::k);
template <class T> auto v7(T t) -> decltype(t + &gv);
template <class T> auto v8(T t) -> decltype(t, g);
template <class T> auto v9(T t) -> decltype(t, &S::f);
template <class T> auto v10(T t) -> decltype(t, EC::x);
template <class T> auto v11(T t) -> decltype(t, &S::sm);
template <class T> auto v12(T t) -> decltype(t + n::E::e1);
template <class T> auto v13(T t) -> decltype(t + sizeof(gv));
