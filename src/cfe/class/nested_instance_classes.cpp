#include "cfe/class/nested_instance_classes.h"

#include <unordered_map>

#include "cfe/class/class_specifier.h"
#include "cfe/decl/decl_state.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"

namespace {

struct kept_class {
  il_type* owner;  // the class it is a member of: an instance or a class nested in one
  token_cache* cache;
  int declaration_scope;
  source_position horizon;  // the template's end: names declared later are not seen
};
// Never destroyed: the leak checker runs after static destructors.
std::unordered_map<il_type*, kept_class>& kept = *new std::unordered_map<il_type*, kept_class>;
il_type* being_read;  // its kept definition is read, not kept again

// Whether the class is made from a template's tokens now: an instance
// being read, a class nested in one or a kept class read on its use.
bool made_from_template_now(const il_type* cls) {
  const class_instance* inst = enclosing_class_instance(cls);
  return inst && !inst->specialized && (inst->instantiating || cls == being_read);
}

void read_kept(il_type* cls, kept_class k) {
  // Inside its owner's body the scopes are open; later they are reopened.
  const bool reopen = !class_is_being_defined(k.owner);
  // Read where it is first used (in a function, in another template's
  // instance), it is read as its instance was: at file scope, from the
  // template's definition.
  pending_template_state outside{};
  const source_position saved_horizon = lookup_horizon();
  // Its messages name the use that needs it.
  const fe_symbol* outer_context = instantiation_context_entity();
  const source_position outer_position = instantiation_context_position();
  const source_position used_at = current_token.position;
  if (reopen) {
    set_instantiation_context(cls->header.symbol, &used_at);
    outside = suspend_pending_template_state();
    push_instantiation_context(false);
    set_lookup_horizon(k.horizon);
  }
  // The instance's template's parameters stand for its arguments again.
  il_type* instance = enclosing_class_instance(k.owner)->cls;
  const bool bound = reopen && open_class_instance_scopes(instance);
  const bool reopened = reopen && reactivate_class_scopes_ext(k.owner, !bound);
  replay_token_cache(k.cache);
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
  if (bound) close_class_instance_scopes(instance);
  if (reopen) {
    pop_to_saved_scope_depth();
    set_lookup_horizon(saved_horizon);
    resume_pending_template_state(outside);
    set_instantiation_context(outer_context, &outer_position);
  }
  release_token_cache(k.cache);
}

}  // namespace

bool defer_nested_instance_class(il_type* cls, int declaration_scope) {
  class_def_state* around = current_class_def_state();
  if (!around || cls == being_read || !cls->header.name || class_instance_of(cls) ||
      !made_from_template_now(around->cls))
    return false;
  // Only a class declared in the one being read: a member class defined
  // outside its template ("template<class T> class O<T>::sentry {...}")
  // may be made while another instance's body is read, and is not that
  // instance's to keep.
  const il_scope* home = cls->header.parent_scope;
  if (!home || home->kind != sck_class_struct_union || home->associated_entity != around->cls) return false;
  if (current_token.kind != tok_lbrace && current_token.kind != tok_colon) return false;
  kept_class k{around->cls, alloc_token_cache(), declaration_scope, lookup_horizon()};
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
  // Named in the declaration of a member template of the instance being
  // read ("template<class U> P(U, B)"): that template's parameters are
  // open here; an instance of the member template makes it.
  if (class_is_being_defined(found->second.owner) && reading_template_declaration()) return false;
  kept_class k = found->second;
  kept.erase(found);
  read_kept(cls, k);
  return true;
}

bool nested_instance_class_is_kept(const il_type* cls) { return kept.count(const_cast<il_type*>(cls)) != 0; }

bool drop_nested_instance_class(il_type* cls) {
  auto found = kept.find(cls);
  if (found == kept.end()) return false;
  release_token_cache(found->second.cache);
  kept.erase(found);
  return true;
}

std::vector<kept_nested_class> kept_nested_instance_classes() {
  std::vector<kept_nested_class> out;
  for (const auto& [cls, k] : kept) out.push_back({cls, k.owner, k.cache, k.horizon});
  return out;
}

void add_restored_nested_instance_class(const kept_nested_class& k, token_cache* cache) {
  // The scope the definition was declared in is the owner's, which a use
  // after the stop reopens.
  kept[k.cls] = kept_class{k.owner, cache, 0, k.horizon};
}
