// Lifetimes around exceptions over the library's containers: a delegating
// constructor whose body throws after its target finished (the destructor
// runs), a member initializer that throws in a class with a virtual base,
// an array member's initializer that throws, a destructor's function try
// block (the member destroyed before the handler, which returns), a
// std::initializer_list element's copy that throws, and the temporaries
// bound to references, a range-for's range and a loop condition; a
// handler that may return and otherwise throws (its object destroyed and its
// catch ended: std::current_exception() is empty afterwards).
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <vector>
#include <string>
#include <stdexcept>
#include <initializer_list>
#include <memory>
#include <map>
#include <exception>

struct Log { std::string n; Log(std::string s) : n(s) { printf("+%s\n", n.c_str()); } Log(const Log& o) : n(o.n + "'") { if (n == "boom'") throw std::runtime_error("copy boom"); printf("+%s\n", n.c_str()); } ~Log() { printf("-%s\n", n.c_str()); } };

struct Deleg {
  Log a;
  Deleg(int) : a("target") { printf("target done\n"); }
  Deleg() : Deleg(1) { printf("delegating body\n"); throw std::logic_error("after target"); }
  ~Deleg() { printf("~Deleg\n"); }
};
struct V { Log v; V() : v("vbase") {} };
struct M : virtual V { Log m1; Log m2; M() : m1("m1"), m2(fail()) {} static std::string fail() { throw 3; } };
struct Arr { Log items[3]; Arr() : items{Log("i0"), Log("i1"), Log(bad())} {} static std::string bad() { throw 4.5; } };
struct DtorTry { Log l; DtorTry() : l("dt") {} ~DtorTry() try { throw std::runtime_error("in dtor"); } catch (std::exception& e) { printf("dtor caught %s\n", e.what()); return; } };

std::vector<Log> make() { std::vector<Log> v; v.reserve(2); v.emplace_back("r1"); v.emplace_back("r2"); return v; }
std::string handled(int k) {
  try { throw std::out_of_range("first"); }
  catch (std::exception& e) { Log l(std::string("handler ") + e.what()); if (k == 2) return l.n; throw std::logic_error("then"); }
}
std::string tmp(int i) { return "t" + std::to_string(i); }

int main() {
  try { Deleg d; } catch (std::logic_error& e) { printf("caught %s\n", e.what()); }
  try { M m; } catch (int e) { printf("caught %d\n", e); }
  try { Arr a; } catch (double e) { printf("caught %g\n", e); }
  { DtorTry* d = new DtorTry; try { delete d; } catch (std::exception& e) { printf("rethrown from dtor %s\n", e.what()); } }
  try { std::vector<Log> v{Log("x"), Log("boom"), Log("y")}; } catch (std::exception& e) { printf("il %s\n", e.what()); }
  {
    const std::string& r = std::string("a") + "b"; std::string&& rr = tmp(5);
    printf("%s %s\n", r.c_str(), rr.c_str());
    for (auto& x : make()) printf("iter %s\n", x.n.c_str());
    printf("after loop\n");
    for (int i = 0; tmp(i) != "t3"; ++i) printf("cond %d\n", i);
    const Log& lr = Log("bound"); printf("using %s\n", lr.n.c_str());
    std::map<std::string, int> m; m[tmp(1)] = 1; m[tmp(1) + tmp(2)] = 2;
    printf("%zu %d\n", m.size(), m.count("t1t2") ? m["t1t2"] : -1);
  }
  printf("%s\n", handled(2).c_str());
  try { handled(1); } catch (std::exception& e) { printf("caught %s\n", e.what()); }
  printf("after: %s\n", std::current_exception() ? "an exception is still caught" : "none caught");
  printf("end\n");
  return 0;
}
