// Inside a member class template's instance, the template's bare name is
// the instance (its injected class name) in member function bodies read
// in the class and outside it, though the enclosing class, reopened
// around the body, has the template itself as a member.
#include <stdio.h>

struct Outer {
  template <class T>
  struct Node {
    T v;
    Node* next;
    Node with(T x) const {
      Node r(*this);
      r.v = x;
      return r;
    }
    int size() const { return int(sizeof(Node)); }
    Node twice() const;
    struct Clone {
      virtual ~Clone() {}
      virtual Clone* copy() const = 0;
    };
  };
  template <class T>
  struct Model : Node<int>::Clone {
    T v;
    explicit Model(T x) : v(x) {}
    Node<int>::Clone* copy() const { return new Model(v + 1); }
  };
};

template <class T>
Outer::Node<T> Outer::Node<T>::twice() const {
  Node r = *this;
  r.v = v + v;
  return r;
}

template <class U>
struct Tree {
  template <class T>
  struct Leaf {
    T v;
    Leaf grown() const { Leaf l = {T(v * 3)}; return l; }
  };
  Leaf<U> leaf;
};

namespace lib {
template <class T>
struct Plain {
  T v;
  Plain halved() const { Plain p = {T(v / 2)}; return p; }
};
}

int main() {
  Outer::Node<int> a = {5, nullptr};
  Outer::Node<double> d = {1.5, nullptr};
  printf("%d %d %d %.1f\n", a.with(9).v, a.twice().v, a.size(), d.twice().v);
  Outer::Model<long> m(41);
  Outer::Node<int>::Clone* c = m.copy();
  printf("%ld\n", static_cast<Outer::Model<long>*>(c)->v);
  delete c;
  Tree<int> t = {{7}};
  lib::Plain<int> p = {9};
  printf("%d %d\n", t.leaf.grown().v, p.halved().v);
  return 0;
}
