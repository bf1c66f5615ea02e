// The node steps the C++ library's <list> calls in its compiled library:
// hooking a node in before another, unhooking it, moving a run of nodes,
// reversing, swapping two lists. A list is a ring through its header node;
// an empty list's header points at itself.
// CXX_LIBRARY
#include <list>

namespace std {
namespace __detail {

namespace {

typedef _List_node_base node;

// The ring of one header moved onto another (from stays as it was).
void take_ring(node& to, node& from) {
  to._M_next = from._M_next;
  to._M_prev = from._M_prev;
  to._M_next->_M_prev = &to;
  to._M_prev->_M_next = &to;
}

}  // namespace

void _List_node_base::swap(_List_node_base& x, _List_node_base& y) throw() {
  const bool x_empty = x._M_next == &x, y_empty = y._M_next == &y;
  if (x_empty && y_empty) return;
  if (!x_empty && !y_empty) {
    node saved;
    take_ring(saved, x);
    take_ring(x, y);
    take_ring(y, saved);
    return;
  }
  node& full = x_empty ? y : x;
  node& empty = x_empty ? x : y;
  take_ring(empty, full);
  full._M_next = full._M_prev = &full;
}

void _List_node_base::_M_transfer(_List_node_base* const first, _List_node_base* const last) throw() {
  // [first, last) leaves its ring and goes in before this node.
  if (this == last || first == last) return;
  node* const before_first = first->_M_prev;
  node* const final = last->_M_prev;
  node* const before_this = _M_prev;
  before_first->_M_next = last;
  last->_M_prev = before_first;
  before_this->_M_next = first;
  first->_M_prev = before_this;
  final->_M_next = this;
  _M_prev = final;
}

void _List_node_base::_M_reverse() throw() {
  node* n = this;
  do {
    node* next = n->_M_next;
    n->_M_next = n->_M_prev;
    n->_M_prev = next;
    n = next;
  } while (n != this);
}

void _List_node_base::_M_hook(_List_node_base* const position) throw() {
  _M_next = position;
  _M_prev = position->_M_prev;
  position->_M_prev->_M_next = this;
  position->_M_prev = this;
}

void _List_node_base::_M_unhook() throw() {
  _M_prev->_M_next = _M_next;
  _M_next->_M_prev = _M_prev;
}

}  // namespace __detail
}  // namespace std
