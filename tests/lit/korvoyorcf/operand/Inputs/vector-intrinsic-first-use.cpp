// Vector intrinsics are first called under C linkage, then alongside a namespace's own vec_sub.
typedef vector signed int Vsi;
extern "C" {
Vsi f(Vsi a) { return vec_add(a, a); }
}
namespace N {
Vsi g(Vsi a) { return vec_add(a, a); }
char *vec_sub(int, int);
}
Vsi k(Vsi a) { return vec_sub(vec_add(a, a), a); }
char *m() { return N::vec_sub(1, 2); }
