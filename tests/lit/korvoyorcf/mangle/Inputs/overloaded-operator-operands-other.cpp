/*
 * Defines the operators of S and E, the ov overloads and the templates that use them, then
 * instantiates the templates for int. The operands inside decltype are not evaluated, but the
 * bodies are: z2, z6 and z12 change gs or a file-local counter, so later results depend on earlier
 * calls.
 */
#include "overloaded-operator-operands.h"
S gs = {10}, gt = {20};
S& S::operator+=(int k) { m += k; return *this; }
int S::operator-() const { return -m; }
bool S::operator==(const S& o) const { return m == o.m; }
S& S::operator++() { ++m; return *this; }
// A nonzero k selects this object's m; zero selects gt.m, whatever the object.
int& S::operator[](int k) { return k ? m : gt.m; }
S S::operator+(const S& o) const { S s = {m + o.m}; return s; }
int operator+(const S& s, int k) { return s.m + k; }
bool operator<(const S& a, const S& b) { return a.m < b.m; }
// Without the casts to int, a | b would call this same operator again. The cast back is needed
// because int does not convert implicitly to an enumeration.
E operator|(E a, E b) { return static_cast<E>(static_cast<int>(a) | static_cast<int>(b)); }
static int oi = 7;
static long ol = 8;
int& ov(int k) { return oi += k; }
long& ov(long k) { return ol += k; }
// The literal does not convert to S, so the free operator+ is picked: with gs.m at 10, z1(5) is
// 16.
template <class T> auto z1(T t) -> decltype(gs + 1 + t) { return gs + 1 + t; }
template <class T> auto z2(T t) -> decltype((gs += 1).m + t) { return (gs += 1).m + t; }
template <class T> auto z3(T t) -> decltype(-gs + t) { return -gs + t; }
template <class T> auto z4(T t) -> decltype((gs == gt) + t) { return (gs == gt) + t; }
template <class T> auto z5(T t) -> decltype((gs < gt) + t) { return (gs < gt) + t; }
template <class T> auto z6(T t) -> decltype((++gs).m + t) { return (++gs).m + t; }
template <class T> auto z7(T t) -> decltype(gs[1] + t) { return gs[1] + t; }
template <class T> auto z8(T t) -> decltype((ea | eb) + t) { return (ea | eb) + t; }
template <class T> auto z9(T t) -> decltype((gs + gt).m + t) { return (gs + gt).m + t; }
template <class T> auto z10(T t) -> decltype(gs.m + 1 + t) { return gs.m + 1 + t; }
// No operator+ accepts two E values, so both promote to int and the sum is 3 + t.
template <class T> auto z11(T t) -> decltype((ea + eb) + t) { return (ea + eb) + t; }
// The int argument picks the first ov; the first call raises oi from 7 to 8.
template <class T> auto z12(T t) -> decltype(ov(1) + t) { return ov(1) + t; }
template int z1(int);
template int z2(int);
template int z3(int);
template int z4(int);
template int z5(int);
template int z6(int);
template int z7(int);
template int z8(int);
template int z9(int);
template int z10(int);
template int z11(int);
template int z12(int);
