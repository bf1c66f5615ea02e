// CXX_LIBRARY
// EXCEPTIONS
// Copies, moves and destructions counted where a program returns and passes
// objects: return of a temporary and of a named object (one and two
// candidates), pairs and aggregates returned by braces, by-value parameters,
// vector growth with a noexcept move and with a move that may throw, swap,
// sort, lifetime of temporaries bound to references (a derived object, a
// member of a temporary), inline namespaces, constexpr tables and a
// conversion operator template.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <map>
#include <tuple>
#include <utility>
#include <memory>
#include <algorithm>

// Traces what happens to objects as text in log_ and as counters in Obj and NoMove, with one
// scenario to a block of main. flush prints the text gathered since the previous call and empties
// it, so a flush inside a block misses the destructors of that block's locals, while one after the
// closing brace includes them. The counters are never reset, so figures printed midway include
// earlier blocks.
std::ostringstream log_;
struct Obj {
  std::string n; static int copies, moves, dtors;
  explicit Obj(std::string s) : n(std::move(s)) { log_ << "+" << n << " "; }
  Obj(const Obj& o) : n(o.n) { ++copies; log_ << "c" << n << " "; }
  // The source is renamed after its string is taken, so its later destruction shows up as
  // "-moved". noexcept lets a growing vector move elements; without it the vector would copy them.
  Obj(Obj&& o) noexcept : n(std::move(o.n)) { ++moves; log_ << "m" << n << " "; o.n = "moved"; }
  // Assignments go to the trace but leave copies and moves alone, so those two counters cover
  // construction only.
  Obj& operator=(const Obj& o) { n = o.n; log_ << "=c" << n << " "; return *this; }
  Obj& operator=(Obj&& o) noexcept { n = std::move(o.n); log_ << "=m" << n << " "; return *this; }
  ~Obj() { ++dtors; log_ << "-" << n << " "; }
};
int Obj::copies = 0, Obj::moves = 0, Obj::dtors = 0;
// The move constructor may throw and a copy constructor exists, so vector growth copies to keep
// its strong exception guarantee. If capacity doubles from 1, five emplace_back calls relocate 1 +
// 2 + 4 elements, giving 7 copies.
struct NoMove { int v; static int copies; explicit NoMove(int x) : v(x) {} NoMove(const NoMove& o) : v(o.v) { ++copies; } NoMove(NoMove&& o) : v(o.v) { o.v = -1; } };
int NoMove::copies = 0;

Obj rvo(const std::string& s) { return Obj(s); }
// Which object is returned depends on flip, so compilers normally can't build it in the caller's
// slot and the return moves it instead. With flip true that gives "mn2", then "-moved" for b and
// "-n1" for a.
Obj nrvo(const std::string& s, bool flip) { Obj a(s + "1"); Obj b(s + "2"); if (flip) return b; return a; }
// With a single candidate the compiler may build a directly in the caller's object, and the trace
// then has no move. The appended "!" shows that the changed object is the one returned.
Obj nrvo1(const std::string& s) { Obj a(s); a.n += "!"; return a; }
// The pair's constructor takes the Obj by reference, so the temporary can't be elided: it is
// built, moved into first and destroyed.
std::pair<Obj, int> pairret() { return {Obj("p"), 3}; }
std::vector<std::string> listret() { return {"x", "y", "z"}; }
std::map<std::string, int> mapret() { return {{"a", 1}, {"b", 2}}; }
std::tuple<int, std::string, double> tupret() { return std::make_tuple(1, "t", 2.5); }
// The parameter's cost depends on the argument: a temporary is built in place, an lvalue is copied
// and a std::move result is moved.
void sink(Obj o) { log_ << "sink(" << o.n << ") "; }

// The destructor is not virtual, yet a Base reference bound directly to a Derived temporary still
// ends with ~Derived and then ~Base, because the temporary is destroyed as the type it was created
// with.
struct Base { std::string name; explicit Base(std::string n) : name(std::move(n)) {} ~Base() { log_ << "~Base(" << name << ") "; } };
struct Derived : Base { explicit Derived(std::string n) : Base(n) {} ~Derived() { log_ << "~Derived(" << name << ") "; } };
// Binding a reference to x of a temporary Holder keeps the whole Holder alive, so member is
// destroyed when the reference goes out of scope.
struct Holder { Obj member; int x; };
Holder makeHolder() { return Holder{Obj("held"), 7}; }
// Reserving first means neither emplace_back relocates an element. Returning the vector moves no
// Obj either, since at worst its buffer changes hands.
std::vector<Obj> makeVec() { std::vector<Obj> v; v.reserve(3); v.emplace_back("v1"); v.emplace_back("v2"); return v; }

namespace geo { inline namespace v2 { struct Pt { int x, y; }; Pt operator+(Pt a, Pt b) { return Pt{a.x + b.x, a.y + b.y}; } std::string describe(const Pt& p) { return "v2(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; } }
  namespace v1 { struct Pt { int x; }; } }

struct Lit { int a, b; constexpr Lit(int x, int y) : a(x), b(y) {} constexpr int sum() const { return a + b; } };
constexpr Lit table[] = {Lit(1, 2), Lit(3, 4), Lit(5, 6)};
static_assert(table[2].sum() == 11, "constexpr");
// Doubles before casting, so a Conv<double> holding 1.25 becomes 2 as an int and 2.5 as a double.
template <typename T> struct Conv { T v; template <typename U> operator U() const { return static_cast<U>(v * 2); } };

void flush(const char* what) { std::cout << what << ": " << log_.str() << "\n"; log_.str(""); }

int main() {
  { Obj a = rvo("r"); flush("rvo"); Obj b = nrvo("n", true); flush("nrvo-flip"); Obj c = nrvo1("one"); flush("nrvo1"); }
  // Locals die in reverse order, so this prints "-one! -n2 -r".
  flush("scope");
  { auto p = pairret(); flush("pair"); sink(Obj("tmp")); flush("sink-tmp"); Obj l("lv"); sink(l); flush("sink-lv"); sink(std::move(l)); flush("sink-mv"); }
  // l was moved from, so it appears as "-moved" ahead of "-p".
  flush("scope2");
  { std::vector<Obj> v; for (int i = 0; i < 4; ++i) v.push_back(Obj("e" + std::to_string(i))); flush("growth"); std::cout << "moves " << Obj::moves << " copies " << Obj::copies << "\n"; }
  flush("vec-dtor");
  { std::vector<NoMove> nv; for (int i = 0; i < 5; ++i) nv.emplace_back(i); std::cout << "NoMove copies " << NoMove::copies << " " << nv[0].v << "\n"; }
  { const Base& b = Derived("temp"); log_ << "bound "; std::cout << b.name << " "; const int& r = Holder{Obj("member"), 5}.x; log_ << "r=" << r << " "; } flush("lifetime");
  { for (auto& s : listret()) log_ << s; auto m = mapret(); log_ << m.size() << m["b"]; int i; std::string s; double d; std::tie(i, s, d) = tupret(); log_ << i << s << d; } flush("lists");
  { Holder h = makeHolder(); log_ << h.x << " "; std::vector<Obj> v = makeVec(); log_ << v.size() << " "; } flush("aggr");
  { Obj a("a"), b("b"); std::swap(a, b); log_ << "| "; a = Obj("t"); b = a; } flush("swap");
  { std::vector<Obj> v; v.emplace_back("z"); v.emplace_back("y"); v.emplace_back("x"); log_ << "| "; std::sort(v.begin(), v.end(), [](const Obj& l, const Obj& r) { return l.n < r.n; }); log_ << "| "; for (auto& o : v) log_ << o.n; log_ << " "; } flush("sort");
  { std::unique_ptr<Obj> up(new Obj("u")); auto up2 = std::move(up); log_ << (up ? "still" : "empty") << " "; std::shared_ptr<Obj> sp = std::move(up2); log_ << sp.use_count() << " "; } flush("ptrs");
  // geo::Pt and geo::v2::Pt are one type because v2 is inline, so the sum compiles. describe needs
  // no qualifier, as argument-dependent lookup finds it, and prints v2(4,6).
  geo::Pt p = geo::Pt{1, 2} + geo::v2::Pt{3, 4}; std::cout << describe(p) << " " << sizeof(geo::v1::Pt) << "\n";
  int acc = 0; for (auto& l : table) acc += l.sum(); Conv<double> cv{1.25}; int ci = cv; double cd = cv; std::cout << acc << " " << ci << " " << cd << "\n";
  // Each Obj has been destroyed by now, so the destructor count equals copies plus moves plus the
  // objects built from a string, which have no counter of their own.
  std::cout << "totals c" << Obj::copies << " m" << Obj::moves << " d" << Obj::dtors << "\n";
  return 0;
}
