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
};
// Never destroyed: the leak checker runs after static destructors.
std::unordered_map<il_type*, kept_class>& kept = *new std::unordered_map<il_type*, kept_class>;
il_type* being_read;  // its kept definition is read, not kept again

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
  const bool bound = reopen && open_class_instance_scopes(k.owner);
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
  if (bound) close_class_instance_scopes(k.owner);
  free_token_cache_record(k.cache);
}

}  // namespace

bool defer_nested_instance_class(il_type* cls, int declaration_scope) {
  class_def_state* around = current_class_def_state();
  if (!around || cls == being_read || !cls->header.name || class_instance_of(cls) || !over_incomplete_class(around->cls)) return false;
  if (current_token.kind != tok_lbrace && current_token.kind != tok_colon) return false;
  kept_class k{around->cls, alloc_token_cache(), declaration_scope};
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
  read_kept(cls, k);
  return true;
}
