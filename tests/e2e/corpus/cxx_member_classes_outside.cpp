// Member classes of a class template defined outside it: made with each
// instance (also one made before the definition), used complete at once;
// one instance's member class explicitly specialized.
#include <stdio.h>
template <class T> struct List {
  struct Node;
  struct Iter;
  Node* head;
  int size() const;
};
List<long>* early;  // an instance made before the member class is defined
template <class T> struct List<T>::Node {
  T value;
  Node* next;
  T get() const { return value; }
};
template <class T> struct List<T>::Iter : Node {
  int steps;
};
template <> struct List<short>::Node {
  int special;
  short get() const { return 42; }
};
template <class T> int List<T>::size() const {
  int n = 0;
  for (Node* p = head; p; p = p->next) ++n;
  return n;
}
int main() {
  List<int>::Node c = {3, 0}, b = {2, &c}, a = {1, &b};
  List<int> l = {&a};
  List<long>::Node ln = {7L, 0};
  List<long> ll = {&ln};
  early = &ll;
  List<int>::Iter it;
  it.value = 9;
  it.steps = 1;
  printf("%d %d %ld %d %d %u\n", l.size(), a.next->get(), early->head->get(), it.get(), it.steps, (unsigned)sizeof(List<char>::Node));
  List<short>::Node sn = {7};
  printf("%d %d\n", sn.special, sn.get());
  return 0;
}
