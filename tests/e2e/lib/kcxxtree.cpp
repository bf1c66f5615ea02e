// The red-black tree steps the C++ library's <map> and <set> call in its
// compiled library: moving an iterator, linking a new node in and
// rebalancing, unlinking a node. The tree's header node holds the root
// (parent), the leftmost and the rightmost node; it is red, which tells it
// from the root when an iterator steps back from end().
// CXX_LIBRARY
#include <map>

namespace std {
namespace {

typedef _Rb_tree_node_base node;

// A null child counts as black, the tree's empty leaves, so callers can test a missing uncle or
// nephew without a null check of their own.
bool is_black(const node* x) { return !x || x->_M_color == _S_black; }

// Lifts x's right child y, which must not be null, into x's place and keeps the in-order sequence;
// colours are left to the caller. Since root refers to the header's parent link, assigning it
// updates the tree itself.
void rotate_left(node* x, node*& root) {
  node* y = x->_M_right;
  x->_M_right = y->_M_left;
  if (y->_M_left) y->_M_left->_M_parent = x;
  y->_M_parent = x->_M_parent;
  // The root must be tested first: its parent is the header, whose left and right hold the extreme
  // nodes and are not child links.
  if (x == root) root = y;
  else if (x == x->_M_parent->_M_left) x->_M_parent->_M_left = y;
  else x->_M_parent->_M_right = y;
  y->_M_left = x;
  x->_M_parent = y;
}

void rotate_right(node* x, node*& root) {
  node* y = x->_M_left;
  x->_M_left = y->_M_right;
  if (y->_M_right) y->_M_right->_M_parent = x;
  y->_M_parent = x->_M_parent;
  if (x == root) root = y;
  else if (x == x->_M_parent->_M_right) x->_M_parent->_M_right = y;
  else x->_M_parent->_M_left = y;
  y->_M_right = x;
  x->_M_parent = y;
}

node* next_node(node* x) {
  if (x->_M_right) {
    x = x->_M_right;
    while (x->_M_left) x = x->_M_left;
    return x;
  }
  // With no right subtree, the successor is the first ancestor reached from its left side; from
  // the rightmost node the climb ends at the header, which is end().
  node* y = x->_M_parent;
  while (x == y->_M_right) {
    x = y;
    y = y->_M_parent;
  }
  // At the rightmost node of a one-node tree y is the header again.
  return x->_M_right != y ? y : x;
}

node* previous_node(node* x) {
  // From the header (end()) to the rightmost node.
  if (x->_M_color == _S_red && x->_M_parent->_M_parent == x) return x->_M_right;
  if (x->_M_left) {
    node* y = x->_M_left;
    while (y->_M_right) y = y->_M_right;
    return y;
  }
  node* y = x->_M_parent;
  while (x == y->_M_left) {
    x = y;
    y = y->_M_parent;
  }
  return y;
}

}  // namespace

_Rb_tree_node_base* _Rb_tree_increment(_Rb_tree_node_base* x) throw() { return next_node(x); }
// Dropping const is harmless here, as next_node only reads links.
const _Rb_tree_node_base* _Rb_tree_increment(const _Rb_tree_node_base* x) throw() {
  return next_node(const_cast<node*>(x));
}
_Rb_tree_node_base* _Rb_tree_decrement(_Rb_tree_node_base* x) throw() { return previous_node(x); }
const _Rb_tree_node_base* _Rb_tree_decrement(const _Rb_tree_node_base* x) throw() {
  return previous_node(const_cast<node*>(x));
}

// Hangs x under p as a red leaf, then repairs any red node with a red parent. For an empty tree p
// is the header and insert_left must be true, because only that branch sets the root and the
// rightmost node.
void _Rb_tree_insert_and_rebalance(const bool insert_left, _Rb_tree_node_base* x, _Rb_tree_node_base* p,
                                   _Rb_tree_node_base& header) throw() {
  node*& root = header._M_parent;
  x->_M_parent = p;
  x->_M_left = 0;
  x->_M_right = 0;
  x->_M_color = _S_red;
  if (insert_left) {
    p->_M_left = x;  // the header's leftmost when the tree was empty
    if (p == &header) {
      header._M_parent = x;
      header._M_right = x;
    } else if (p == header._M_left) {
      header._M_left = x;
    }
  } else {
    p->_M_right = x;
    if (p == header._M_right) header._M_right = x;
  }
  while (x != root && x->_M_parent->_M_color == _S_red) {
    // The parent is red, so it is not the root, which is black between calls; the grandparent is
    // therefore a real node.
    node* grand = x->_M_parent->_M_parent;
    if (x->_M_parent == grand->_M_left) {
      node* uncle = grand->_M_right;
      if (!is_black(uncle)) {
        x->_M_parent->_M_color = _S_black;
        uncle->_M_color = _S_black;
        grand->_M_color = _S_red;
        // Recolouring keeps the black count of each path but may give grand a red parent, so the
        // check resumes two levels up.
        x = grand;
        continue;
      }
      // An inner child is first rotated to the outside, so that the single rotation of grand below
      // can finish the repair.
      if (x == x->_M_parent->_M_right) {
        x = x->_M_parent;
        rotate_left(x, root);
      }
      x->_M_parent->_M_color = _S_black;
      grand->_M_color = _S_red;
      rotate_right(grand, root);
    } else {
      node* uncle = grand->_M_left;
      if (!is_black(uncle)) {
        x->_M_parent->_M_color = _S_black;
        uncle->_M_color = _S_black;
        grand->_M_color = _S_red;
        x = grand;
        continue;
      }
      if (x == x->_M_parent->_M_left) {
        x = x->_M_parent;
        rotate_right(x, root);
      }
      x->_M_parent->_M_color = _S_black;
      grand->_M_color = _S_red;
      // Inserting 1, 2, 3 gets here with grand 1: 2 turns black, 1 red, and the rotation makes 2
      // the root over 1 and 3.
      rotate_left(grand, root);
    }
  }
  // Needed for a first node, which was linked in red, and after recolouring has reached the root.
  root->_M_color = _S_black;
}

// Unlinks z and returns it without freeing it. Nodes are relinked rather than their values copied,
// so iterators to other elements stay valid.
_Rb_tree_node_base* _Rb_tree_rebalance_for_erase(_Rb_tree_node_base* const z, _Rb_tree_node_base& header) throw() {
  node*& root = header._M_parent;
  node*& leftmost = header._M_left;
  node*& rightmost = header._M_right;
  node* y = z;  // the node that leaves its place
  node* x = 0;  // the node that takes it (may be null)
  node* x_parent = 0;
  if (!y->_M_left) {
    x = y->_M_right;
  } else if (!y->_M_right) {
    x = y->_M_left;
  } else {
    y = y->_M_right;
    while (y->_M_left) y = y->_M_left;
    x = y->_M_right;
  }
  if (y != z) {
    // z has two children: its successor y takes z's place and colour.
    z->_M_left->_M_parent = y;
    y->_M_left = z->_M_left;
    if (y != z->_M_right) {
      x_parent = y->_M_parent;
      if (x) x->_M_parent = y->_M_parent;
      y->_M_parent->_M_left = x;
      y->_M_right = z->_M_right;
      z->_M_right->_M_parent = y;
    } else {
      // The successor is z's own right child and keeps its right subtree, so x's parent is y
      // itself.
      x_parent = y;
    }
    if (root == z) root = y;
    else if (z->_M_parent->_M_left == z) z->_M_parent->_M_left = y;
    else z->_M_parent->_M_right = y;
    y->_M_parent = z->_M_parent;
    // After the swap z holds the colour that left the tree at y's old place, which decides below
    // whether rebalancing is needed.
    _Rb_tree_color c = y->_M_color;
    y->_M_color = z->_M_color;
    z->_M_color = c;
    y = z;
  } else {
    x_parent = y->_M_parent;
    if (x) x->_M_parent = y->_M_parent;
    if (root == z) root = x;
    else if (z->_M_parent->_M_left == z) z->_M_parent->_M_left = x;
    else z->_M_parent->_M_right = x;
    // Erasing the last node makes both extremes the header again, as z's parent is the header.
    if (leftmost == z) leftmost = z->_M_right ? _Rb_tree_node_base::_S_minimum(x) : z->_M_parent;
    if (rightmost == z) rightmost = z->_M_left ? _Rb_tree_node_base::_S_maximum(x) : z->_M_parent;
  }
  // Removing a red node changes no path's black count.
  if (y->_M_color == _S_red) return y;
  // A black node left: x carries an extra black up the tree.
  while (x != root && is_black(x)) {
    if (x == x_parent->_M_left) {
      // x may be null, hence the separate x_parent. The sibling w cannot be null, since its side
      // has one more black than x's.
      node* w = x_parent->_M_right;
      if (w->_M_color == _S_red) {
        w->_M_color = _S_black;
        x_parent->_M_color = _S_red;
        rotate_left(x_parent, root);
        // A red sibling is rotated away so that the cases below start from a black one.
        w = x_parent->_M_right;
      }
      if (is_black(w->_M_left) && is_black(w->_M_right)) {
        w->_M_color = _S_red;
        // Erasing 1 from an all-black 1, 2, 3 turns 3 red and moves x to the root 2, which ends
        // the loop.
        x = x_parent;
        x_parent = x_parent->_M_parent;
        continue;
      }
      // Only the near nephew is red; this turns it into the far one that the last rotation needs.
      if (is_black(w->_M_right)) {
        w->_M_left->_M_color = _S_black;
        w->_M_color = _S_red;
        rotate_right(w, root);
        w = x_parent->_M_right;
      }
      w->_M_color = x_parent->_M_color;
      x_parent->_M_color = _S_black;
      if (w->_M_right) w->_M_right->_M_color = _S_black;
      rotate_left(x_parent, root);
      // The rotation gave x's side the black it lacked, and w took the old parent's colour, so
      // nothing above changes.
      break;
    }
    node* w = x_parent->_M_left;
    if (w->_M_color == _S_red) {
      w->_M_color = _S_black;
      x_parent->_M_color = _S_red;
      rotate_right(x_parent, root);
      w = x_parent->_M_left;
    }
    if (is_black(w->_M_right) && is_black(w->_M_left)) {
      w->_M_color = _S_red;
      x = x_parent;
      x_parent = x_parent->_M_parent;
      continue;
    }
    if (is_black(w->_M_left)) {
      w->_M_right->_M_color = _S_black;
      w->_M_color = _S_red;
      rotate_left(w, root);
      w = x_parent->_M_left;
    }
    w->_M_color = x_parent->_M_color;
    x_parent->_M_color = _S_black;
    if (w->_M_left) w->_M_left->_M_color = _S_black;
    rotate_right(x_parent, root);
    break;
  }
  // A red x absorbs the extra black by turning black; at the root it can simply be dropped.
  if (x) x->_M_color = _S_black;
  return y;
}

}  // namespace std
