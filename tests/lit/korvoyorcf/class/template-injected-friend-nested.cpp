// In a class nested in a class template's instance, the template's bare
// name is the instance's injected class name: "friend class List;" in
// List<int>::iterator befriends List<int> (was the template: the private
// constructor was refused, 331) and "class List*" points to List<int>.
// Another instance gets no access. The same as g++ -std=c++11.
// RUN: %korvoyorcf -Xc=cp+bool --c++11 --display_error_number --no_code_gen %s > %t 2>&1 || true
// RUN: FileCheck %s --implicit-check-not=error --implicit-check-not=warning < %t
template <class T> class List {
  T v;

 public:
  class iterator {
    friend class List;
    class List* owner;
    explicit iterator(List* o) : owner(o) {}
    struct Deeper {
      friend class List;
      static int depth() { return 2; }
    };

   public:
    T get() const { return owner->v; }
  };
  iterator begin() { return iterator(this); }
  int depth() { return iterator::Deeper::depth(); }
  template <class U> int peek(List<U>& o) { return o.begin().owner != 0; }
};
template <class T> class List<T*> {
  struct node {
    friend class List;
    static int size() { return 4; }
  };

 public:
  int size() { return node::size(); }
};
List<int> l;
int d = l.depth() + l.begin().get() + List<char*>().size();
List<char> other;
int p = other.peek(l);
// CHECK: ([[@LINE-15]],61): error 266-D: member "List<int>::iterator::owner" (declared at line 14) is inaccessible
