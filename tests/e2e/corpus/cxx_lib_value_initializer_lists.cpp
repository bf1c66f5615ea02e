// A JSON-like value class: assignment from braced lists through its
// std::initializer_list<Value> constructor, Value({1, 2}) beside a std::string
// constructor, partial specializations naming types, variadic templates, a
// generic printer and sorting pairs.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
#include <stdio.h>
#include <string>
#include <vector>
#include <map>
#include <list>
#include <memory>
#include <iterator>
#include <utility>
#include <type_traits>
#include <algorithm>

// A tiny JSON-like value with a variant of types.
class Value {
public:
  enum Kind { Null, Num, Str, Arr, Obj };
  Value() : kind_(Null), num_(0) {}
  Value(double d) : kind_(Num), num_(d) {}
  Value(int i) : kind_(Num), num_(i) {}
  Value(const char* s) : kind_(Str), num_(0), str_(s) {}
  Value(std::string s) : kind_(Str), num_(0), str_(std::move(s)) {}
  // List elements are const, so each is copied into its own shared node. Copying a Value copies
  // its child pointers, so nested children stay shared with the source.
  Value(std::initializer_list<Value> l) : kind_(Arr), num_(0) {
    for (const Value& v : l) arr_.push_back(std::make_shared<Value>(v));
  }
  // Sets the kind up front, so an object without keys dumps as {} and not as null.
  static Value object() { Value v; v.kind_ = Obj; return v; }
  // Indexing by key turns the value into an object whatever it held before, and an unknown key is
  // added with a null child. That is why doc["nested"]["deep"] works without creating "nested"
  // first.
  Value& operator[](const std::string& k) {
    kind_ = Obj;
    std::shared_ptr<Value>& p = obj_[k];
    if (!p) p = std::make_shared<Value>();
    return *p;
  }
  // Unlike the key form this never adds an element: at() throws std::out_of_range for a bad index.
  Value& operator[](size_t i) { return *arr_.at(i); }
  void push(Value v) { kind_ = Arr; arr_.push_back(std::make_shared<Value>(std::move(v))); }
  Kind kind() const { return kind_; }
  std::string dump() const {
    switch (kind_) {
      case Null: return "null";
      case Num: {
        char b[32];
        snprintf(b, sizeof b, "%g", num_);
        return b;
      }
      case Str: return "\"" + str_ + "\"";
      case Arr: {
        std::string s = "[";
        size_t i = 0;
        // The counter is zero only for the first element, so a comma goes before every later one.
        for (const auto& v : arr_) s += (i++ ? "," : "") + v->dump();
        return s + "]";
      }
      case Obj: {
        std::string s = "{";
        bool first = true;
        // The map iterates in key order, so members print sorted and not in the order they were
        // added.
        for (const auto& kv : obj_) {
          if (!first) s += ",";
          first = false;
          s += "\"" + kv.first + "\":" + kv.second->dump();
        }
        return s + "}";
      }
    }
    return "?";
  }
  // Adds up numbers through the whole tree; strings and nulls add 0. For doc in main that is 3 +
  // 2.5 + 1 + 2 + 7.25 = 15.75.
  double sum() const {
    double t = kind_ == Num ? num_ : 0;
    for (const auto& v : arr_) t += v->sum();
    for (const auto& kv : obj_) t += kv.second->sum();
    return t;
  }
private:
  Kind kind_;
  double num_;
  std::string str_;
  std::vector<std::shared_ptr<Value>> arr_;
  std::map<std::string, std::shared_ptr<Value>> obj_;
};

template <class T> struct TypeName { static const char* get() { return "?"; } };
template <> struct TypeName<int> { static const char* get() { return "int"; } };
template <> struct TypeName<double> { static const char* get() { return "double"; } };
// Peels off one pointer level and recurses. The result is assembled at run time, so it is a
// std::string, and wrapping the inner name accepts either return type.
template <class T> struct TypeName<T*> {
  static std::string get() { return std::string(TypeName<T>::get()) + "*"; }
};
template <class T> struct TypeName<std::vector<T>> {
  static std::string get() { return "vector<" + std::string(TypeName<T>::get()) + ">"; }
};

// All three arguments deduce the same T, so mixed types do not compile. For example, 15 within 0
// to 10 gives 10.
template <class T> typename std::enable_if<std::is_arithmetic<T>::value, T>::type clamp_to(T v, T lo, T hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

template <class... Ts> struct Sum;
template <> struct Sum<> { static constexpr int value = 0; };
// Adds member sizes without padding and ends at the empty specialization.
template <class T, class... Ts> struct Sum<T, Ts...> { static constexpr int value = sizeof(T) + Sum<Ts...>::value; };

// The arguments are passed as lvalues so the second call still has them; only its result is
// returned. In main the calls give 43 and then 44.
template <class F, class... Args> int invoke_twice(F f, Args... args) {
  f(args...);
  return f(args...);
}
static void print_all() { printf("\n"); }
template <class T, class... Rest> void print_all(const T& first, const Rest&... rest) {
  printf("[%s]", std::to_string(first).c_str());
  print_all(rest...);
}

template <int N> struct Pow2 { enum { value = 2 * Pow2<N - 1>::value }; };
template <> struct Pow2<0> { enum { value = 1 }; };

int main() {
  Value doc = Value::object();
  doc["name"] = "widget";
  doc["size"] = 3;
  doc["tags"] = {"a", "b", 2.5};
  // push takes one Value, so the inner list becomes a single nested array and not two more
  // elements.
  doc["tags"].push(Value({1, 2}));
  doc["nested"]["deep"] = 7.25;
  printf("%s\n", doc.dump().c_str());
  printf("sum %g\n", doc.sum());
  printf("%s %s %s %s\n", TypeName<int>::get(), TypeName<double*>::get().c_str(),
         TypeName<std::vector<int*>>::get().c_str(), TypeName<char>::get());
  printf("%d %.2f %ld\n", clamp_to(15, 0, 10), clamp_to(-0.5, 0.0, 1.0), clamp_to(5L, 1L, 9L));
  printf("%d %d\n", Sum<char, int, double, short>::value, (int)Pow2<10>::value);
  int calls = 0;
  int r = invoke_twice([&calls](int a, int b) { ++calls; return a * b + calls; }, 6, 7);
  printf("%d %d\n", r, calls);
  print_all(1, 2.5, 'c', 42L, 7u);
  std::vector<std::pair<std::string, int>> people = {{"ann", 31}, {"bob", 25}, {"cid", 31}, {"dee", 19}};
  std::sort(people.begin(), people.end(), [](const std::pair<std::string, int>& a, const std::pair<std::string, int>& b) {
    // Older first, with the name breaking ties: ann, cid, bob, dee.
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  for (const auto& p : people) printf("%s:%d ", p.first.c_str(), p.second);
  printf("\n");
  // The predicate must follow the descending age order of the sort. It skips ages above 25 and
  // stops at bob.
  auto lb = std::lower_bound(people.begin(), people.end(), 25,
                             [](const std::pair<std::string, int>& p, int age) { return p.second > age; });
  printf("first <=25: %s\n", lb->first.c_str());
  return 0;
}
