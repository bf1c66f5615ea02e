// Temporaries and block objects of full expressions inside try statements:
// a && chain whose middle operand throws, a conditional of string
// temporaries, a switch on a temporary's value whose case block is left by
// break, a returned object whose construction throws pushed into a vector,
// a for loop with temporaries in its condition and increment left by
// continue, a comma of class temporaries and a reference bound to a
// conditional's temporary; each once with and once without the throw.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <string>
#include <vector>
#include <stdexcept>
#include <exception>

struct T { std::string n; T(std::string s) : n(std::move(s)) { printf("+%s\n", n.c_str()); } T(const T& o) : n(o.n + "c") { printf("+%s\n", n.c_str()); } ~T() { printf("-%s\n", n.c_str()); } bool ok() const { return n.size() < 6; } std::string get() const { return n; } };
int boom(int k) { if (k) throw std::runtime_error("boom" + std::to_string(k)); return 1; }
T make(const char* s, int k) { T t(s); boom(k); return t; }
std::string cat(const T& a, const T& b) { return a.n + b.n; }

int main() {
  for (int k = 0; k < 2; ++k) {
    try { bool r = T("a").ok() && boom(k) && T("b").ok(); printf("r %d\n", r); } catch (std::exception& e) { printf("c1 %s\n", e.what()); }
    try { std::string s = k ? T("x").get() + std::to_string(boom(k)) : cat(T("y"), T("z")); printf("s %s\n", s.c_str()); } catch (std::exception& e) { printf("c2 %s\n", e.what()); }
    try { switch (T(k ? "sw1" : "sw0").n.size() + boom(0)) { case 4: { T in("four"); boom(k); break; } default: printf("default\n"); } } catch (std::exception& e) { printf("c3 %s\n", e.what()); }
    try { std::vector<T> v; v.push_back(make("m1", 0)); v.push_back(make("m2", k)); printf("v %zu\n", v.size()); } catch (std::exception& e) { printf("c4 %s\n", e.what()); }
    try { for (int i = 0; T("cond").ok() && i < 3; i += (int)T("inc").n.size() - 2) { T body("body"); if (i == 1 && k) continue; boom(i == 2 && k); } } catch (std::exception& e) { printf("c5 %s\n", e.what()); }
    try { T x = (T("c1"), boom(k), T("c2")); printf("x %s\n", x.n.c_str()); } catch (std::exception& e) { printf("c6 %s\n", e.what()); }
    try { const T& ref = k ? T("ra") : make("rb", 0); printf("ref %s\n", ref.n.c_str()); boom(k); } catch (std::exception& e) { printf("c7 %s\n", e.what()); }
  }
  return 0;
}
