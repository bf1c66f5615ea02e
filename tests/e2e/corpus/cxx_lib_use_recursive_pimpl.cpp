// Library use: recursive types over the containers (a JSON-like value holding
// a vector and a map of itself, a tree of lists and deques), a pimpl over
// unique_ptr, shared_ptr of a type completed later.
// CXX_LIBRARY
// EXCEPTIONS
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <vector>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <functional>
#include <deque>
// Builds types that refer to themselves or to types not yet defined, and prints values read
// through them. Containers and smart pointers keep the nested objects outside the enclosing one,
// so its size stays finite. dump and sum recurse through the children, while Widget and Fwd put
// off their full definitions until the code that needs them.
struct Json {
  enum Kind { num, arr, obj } kind; double n = 0;
  std::vector<Json> items; std::map<std::string, Json> fields;
  Json(double v = 0) : kind(num), n(v) {}
  static Json array(std::initializer_list<Json> l) { Json j; j.kind = arr; j.items = l; return j; }
  std::string dump() const {
    if (kind == num) { char b[32]; snprintf(b, sizeof b, "%g", n); return b; }
    std::string s = kind == arr ? "[" : "{"; bool first = true;
    // first suppresses the comma before the opening element; an empty array gives [].
    if (kind == arr) for (auto& i : items) { if (!first) s += ","; first = false; s += i.dump(); }
    else for (auto& f : fields) { if (!first) s += ","; first = false; s += f.first + ":" + f.second.dump(); }
    return s + (kind == arr ? "]" : "}");
  }
};
// Each node adds its own value to the sums of both child lists, so the tree in main gives 1 + 2 +
// 3 + 10 = 16.
struct Tree { int v; std::list<Tree> kids; std::deque<Tree> extra; explicit Tree(int x) : v(x) {} int sum() const { int s = v; for (auto& k : kids) s += k.sum(); for (auto& k : extra) s += k.sum(); return s; } };
// The destructor is only declared here, because deleting through unique_ptr needs Impl to be
// complete.
class Widget { struct Impl; std::unique_ptr<Impl> p; public: explicit Widget(int); ~Widget(); Widget(Widget&&); int get() const; void bump(); };
struct Widget::Impl { int v; std::vector<int> hist; };
Widget::Widget(int v) : p(new Impl{v, {}}) {}
// A moved-from Widget has a null p and prints -1, as happens when the vector reallocates.
Widget::~Widget() { printf("~Widget %d\n", p ? p->v : -1); }
Widget::Widget(Widget&& o) : p(std::move(o.p)) {}
int Widget::get() const { return p->v; }
// The old value goes into hist before v rises, so two bumps from 5 record 5 and 6 and leave 7.
void Widget::bump() { p->hist.push_back(p->v++); }
struct Fwd; std::shared_ptr<Fwd> make_fwd(); int fwd_val(const Fwd&);
// std::function can name State as its return type while State is still incomplete.
struct State { std::function<State(int)> next; int id; };
int main() {
  Json j = Json::array({Json(1), Json::array({Json(2), Json(3)}), Json(4.5)});
  Json o; o.kind = Json::obj; o.fields["a"] = j; o.fields["b"] = Json(7); printf("%s\n", o.dump().c_str());
  Tree t(1); t.kids.emplace_back(2); t.kids.back().kids.emplace_back(3); t.extra.emplace_back(10); printf("%d\n", t.sum());
  std::vector<Widget> ws; ws.emplace_back(5); ws.emplace_back(6); ws[0].bump(); ws[0].bump(); printf("%d %d\n", ws[0].get(), ws[1].get());
  std::shared_ptr<Fwd> f = make_fwd(); printf("%d\n", fwd_val(*f));
  State s{nullptr, 0}; s.next = [](int k) { return State{nullptr, k * 2}; }; State s2 = s.next(21); printf("%d\n", s2.id);
  return 0;
}
// Fwd must be complete before make_fwd, which allocates one and fixes how it is destroyed.
struct Fwd { int x = 99; };
std::shared_ptr<Fwd> make_fwd() { return std::make_shared<Fwd>(); }
int fwd_val(const Fwd& f) { return f.x; }
