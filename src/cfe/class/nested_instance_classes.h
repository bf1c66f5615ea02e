// Member classes of class template instances: their definitions are kept
// as tokens and read only once the class is needed complete (named as a
// qualifier, or a use asks whether it is complete), so
// that an explicit specialization may still replace one after its
// instance was made ("X<int> x; template<> struct X<int>::B {...};"), and
// so that an instance over a class still incomplete ("struct Node {
// std::vector<Node> kids; };") need not have it complete for a member
// class (a member of the element type) it does not use yet.
#pragma once

#include <vector>

#include "cfe/diag/line_map.h"

struct il_type;

// At the base clause or "{" of a member class definition: when the class
// being defined around it is such an instance being read, caches the
// definition through its "}" and leaves the class incomplete (the ";"
// after it current). A definition with declarators after it is read now.
// False when it is read as usual.
bool defer_nested_instance_class(il_type* cls, int declaration_scope);

// Reads the kept definition of the class, if it has one, in its instance's
// scope; the current token stays current. True when it was read.
bool make_nested_instance_class(il_type* cls);

// Whether the class's definition is kept so (not read yet).
bool nested_instance_class_is_kept(const il_type* cls);

// Forgets the kept definition (an explicit specialization defines the
// class instead). True when there was one.
bool drop_nested_instance_class(il_type* cls);

// For a saved front-end state: the kept definitions, in no particular
// order, each its class, the class it is a member of, its tokens and the
// position past which names are not seen; and one restored (its cache is
// taken over).
struct token_cache;
struct kept_nested_class {
  il_type* cls;
  il_type* owner;
  const token_cache* cache;
  source_position horizon;
};
std::vector<kept_nested_class> kept_nested_instance_classes();
void add_restored_nested_instance_class(const kept_nested_class& k, token_cache* cache);
