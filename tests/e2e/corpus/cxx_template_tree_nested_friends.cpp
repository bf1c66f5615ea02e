// A class template with nested classes that befriend it and each other:
// a binary tree whose Node and iterator are nested, the iterator's
// constructor private to the tree (friend class Tree), a nested class
// template, static members of the template counted per instance, an
// in-order iterator with a parent stack, and operators of the iterator.
#include <stdio.h>
#include <initializer_list>
inline void* operator new(decltype(sizeof 0), void* p) noexcept { return p; }
template <class K, class V> class Tree {
  struct Node {
    K key; V val; Node* left; Node* right;
    Node() {}
    Node(const K& k, const V& v) : key(k), val(v), left(nullptr), right(nullptr) {}
  };
  Node pool[64];
  int used = 0;
  Node* root = nullptr;
  static int instances;
 public:
  template <int Depth> struct Stack {
    Node* items[Depth];
    int n = 0;
    void push(Node* x) { items[n++] = x; }
    Node* pop() { return items[--n]; }
    bool empty() const { return n == 0; }
  };
  class iterator {
    friend class Tree;
    Stack<32> st;
    Node* cur;
    void descend(Node* x) { for (; x; x = x->left) st.push(x); }
    explicit iterator(Node* r) : cur(nullptr) { descend(r); advance(); }
    void advance() { if (st.empty()) { cur = nullptr; return; } cur = st.pop(); descend(cur->right); }
   public:
    const K& key() const { return cur->key; }
    V& operator*() const { return cur->val; }
    iterator& operator++() { advance(); return *this; }
    bool operator!=(const iterator& o) const { return cur != o.cur; }
  };
  Tree() { ++instances; }
  ~Tree() { --instances; }
  static int live() { return instances; }
  V& operator[](const K& k) {
    Node** at = &root;
    while (*at) {
      if (k < (*at)->key) at = &(*at)->left;
      else if ((*at)->key < k) at = &(*at)->right;
      else return (*at)->val;
    }
    *at = new (&pool[used++]) Node(k, V());
    return (*at)->val;
  }
  iterator begin() const { return iterator(root); }
  iterator end() const { return iterator(nullptr); }
  int size() const { return used; }
};
template <class K, class V> int Tree<K, V>::instances = 0;
int main() {
  Tree<int, long> squares;
  for (int k : {5, 2, 8, 1, 9, 3, 7}) squares[k] = (long)k * k;
  squares[2] += 100;
  for (auto it = squares.begin(); it != squares.end(); ++it) printf("%d:%ld ", it.key(), *it);
  printf("\n");
  {
    Tree<char, int> letters;
    const char* text = "mississippi";
    for (const char* p = text; *p; ++p) ++letters[*p];
    for (int& n : letters) n *= 10;
    for (auto it = letters.begin(); it != letters.end(); ++it) printf("%c=%d ", it.key(), *it);
    printf("| live %d %d\n", Tree<char, int>::live(), Tree<int, long>::live());
  }
  printf("live %d %d size %d\n", Tree<char, int>::live(), Tree<int, long>::live(), squares.size());
  return 0;
}
