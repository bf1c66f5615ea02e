#include "cfe/class/nested_instance_classes.h"

#include <unordered_map>

#include "cfe/class/class_specifier.h"
#include "cfe/decl/decl_state.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/class_templates.h"
#include "cfe/types/types.h"

namespace {

struct kept_class {
  il_type* owner;  // the instance it is a member of
  token_cache* cache;
  int declaration_scope;
  // Nested in a member class: made only where a use needs it complete, not
  // where it is named ("O<int>::A::B*" leaves room for a specialization).
  bool nested_in_member;
};
// Never destroyed: the leak checker runs after static destructors.
std::unordered_map<il_type*, kept_class>& kept = *new std::unordered_map<il_type*, kept_class>;
// Where each kept class was read: its first use that needed it complete.
std::unordered_map<const il_type*, source_position>& read_at =
    *new std::unordered_map<const il_type*, source_position>;
il_type* being_read;  // its kept definition is read, not kept again

// A class nested in a member class of an instance being made ("B" in
// "template<class T> struct O { struct A { struct B {...}; }; }"): an
// explicit specialization "template<> struct O<int>::A::B" may still come
// after O<int> and O<int>::A were made, as long as B itself was not needed.
bool nested_in_member_of_instance_being_made(const il_type* around) {
  const class_instance* inst = enclosing_class_instance(around);
  return inst && inst->cls != around && inst->instantiating;
}

// Whether a type argument of the instance is a class not yet complete.
bool over_incomplete_class(const il_type* owner) {
  const class_instance* inst = class_instance_of(owner);
  if (!inst || !inst->instantiating) return false;
  for (const il_template_arg* a = inst->args; a; a = a->next) {
    if (a->arg_kind != tak_type || !a->value) continue;
    const il_type* t = skip_typerefs(static_cast<const il_type*>(a->value));
    if (t && is_class_type(t) && is_incomplete_type(t)) return true;
  }
  return false;
}

void read_kept(il_type* cls, kept_class k) {
  // Inside the instance's own body its scope is open; later it is reopened.
  // Reopened, its template's parameters stand for its arguments again.
  const bool reopen = !class_is_being_defined(k.owner);
  // Made where a function body uses it: read as the class it is, a member
  // of its instance, not a local class of that function.
  if (reopen) push_instantiation_context(false);
  // A class nested in a member class: the parameters of the instance
  // around both.
  const class_instance* inst = enclosing_class_instance(k.owner);
  il_type* instance_cls = inst ? inst->cls : k.owner;
  const bool bound = reopen && open_class_instance_scopes(instance_cls);
  const bool reopened = reopen && reactivate_class_scopes_ext(k.owner, !bound);
  rescan_token_cache(k.cache);
  decl_parse_state state{};
  il_type* outer_read = being_read;
  being_read = cls;
  class_specifier(cls, &state, reopened ? scope_stack_depth : k.declaration_scope);
  being_read = outer_read;
  // Back to the token that was current: past the cache's end.
  while (current_token.kind != tok_end_of_source) next_token();
  next_token();
  il_class_type_supplement* own = cls->class_part.class_supplement;
  il_class_type_supplement* outer = k.owner->class_part.class_supplement;
  if (own && own->member_scope && outer && outer->member_scope) own->member_scope->parent = outer->member_scope;
  if (reopened) end_class_scope_reactivation();
  if (bound) close_class_instance_scopes(instance_cls);
  if (reopen) pop_to_saved_scope_depth();
  free_token_cache_record(k.cache);
}

}  // namespace

bool defer_nested_instance_class(il_type* cls, int declaration_scope) {
  if (cls != being_read) {
    // Defined here instead (an explicit specialization): the template's
    // kept definition is no longer this class's.
    auto found = kept.find(cls);
    if (found != kept.end()) {
      free_token_cache_record(found->second.cache);
      kept.erase(found);
    }
  }
  class_def_state* around = current_class_def_state();
  if (!around || cls == being_read || !cls->header.name || class_instance_of(cls) ||
      !(over_incomplete_class(around->cls) || nested_in_member_of_instance_being_made(around->cls)))
    return false;
  if (current_token.kind != tok_lbrace && current_token.kind != tok_colon) return false;
  kept_class k{around->cls, alloc_token_cache(), declaration_scope, !over_incomplete_class(around->cls)};
  init_token_cache(k.cache, true);
  int depth = 0;
  while (current_token.kind != tok_end_of_source) {
    const token_kind t = current_token.kind;
    cache_current_token(k.cache);
    next_token();
    if (t == tok_lbrace) ++depth;
    if (t == tok_rbrace && --depth == 0) break;
  }
  append_end_token_to_cache(k.cache);
  if (current_token.kind == tok_semicolon) {
    kept.emplace(cls, k);
    return true;
  }
  // "struct B {...} b;": its declarators need it complete.
  read_kept(cls, k);
  return true;
}

bool make_nested_instance_class(il_type* cls) {
  auto found = kept.find(cls);
  if (found == kept.end()) return false;
  kept_class k = found->second;
  kept.erase(found);
  read_at.emplace(cls, current_token.position);
  read_kept(cls, k);
  return true;
}

bool make_named_nested_instance_class(il_type* cls) {
  auto found = kept.find(cls);
  return found != kept.end() && !found->second.nested_in_member && make_nested_instance_class(cls);
}

bool nested_instance_class_read_at(const il_type* cls, source_position* pos) {
  auto found = read_at.find(cls);
  if (found == read_at.end()) return false;
  *pos = found->second;
  return true;
}
