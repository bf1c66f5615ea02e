// Long runs of plain elements (held packed by the front end) read in
// constant expressions afterwards and copied.
#define L8 3, 0, -7, 12, 0, 255, -128, 99
#define L32 L8, L8, L8, L8
extern constexpr int pkt[] = {L32, 1, 2, 3};
template <int N> struct pick { static const int v = N; };
int pkpick = pick<pkt[7] + pkt[33]>::v;
int pkbound[pkt[3] + sizeof pkt / sizeof pkt[0]] = {pkt[0], pkt[34]};
constexpr int sum(const int* p, int n) { return n ? p[0] + sum(p + 1, n - 1) : 0; }
int pksum = sum(pkt, 35);
struct pkS { int a[40]; };
constexpr pkS pks = {{L32, 4, 5}};
constexpr pkS pks2 = pks;
int pkread = pks2.a[33] + pks.a[5];
pkS pkcopy = pks2;
#define C8 3, 0, -7, 12, 0, 127, -128, 99
extern constexpr signed char pkchars[] = {C8, C8, C8, C8, 0};
int pkcharsum = pick<pkchars[5] + pkchars[6]>::v;
