// Deferred member parts: cached in-class member function bodies, parsed
// with the class scopes reopened once the outermost class is complete.
#include "cfe/class/deferred_members.h"

#include <utility>
#include <vector>

#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/stmt/function_definitions.h"

namespace {

struct deferred_body {
  il_routine* routine;
  il_type* cls;
  decl_info info;
  token_cache* cache;
  source_position position;
};

std::vector<deferred_body> pending_bodies;

struct deferred_default {
  il_param_type* parameter;
  il_type* cls;
  token_cache* cache;
};
std::vector<deferred_default> pending_defaults;

void parse_deferred_defaults(std::vector<deferred_default>& defaults) {
  for (deferred_default& d : defaults) {
    bool reopened = reactivate_class_scopes_ext(d.cls, false);
    rescan_token_cache(d.cache);
    scan_default_argument(d.parameter);
    if (current_token.kind != tok_end_of_source) error_at(18, &current_token.position);
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    if (reopened) end_class_scope_reactivation();
    free_token_cache_record(d.cache);
  }
}

}  // namespace

void defer_member_function_body(class_def_state* cs, il_routine* routine, decl_info* info) {
  deferred_body b{};
  b.routine = routine;
  b.cls = cs->cls;
  b.info = *info;
  info->params = nullptr;
  b.position = current_token.position;
  b.cache = alloc_token_cache();
  init_token_cache(b.cache, true);
  if (!cache_function_body(b.cache, nullptr, nullptr)) {
    // The source ended inside the body: the class's "}" is missing too.
    release_decl_list(b.info.params);
    discard_token_cache(b.cache);
    free_token_cache_record(b.cache);
    return;
  }
  pending_bodies.push_back(b);
}

void defer_member_default_argument(il_param_type* parameter) {
  deferred_default d{};
  d.parameter = parameter;
  d.cls = current_class_def_state()->cls;
  d.cache = alloc_token_cache();
  init_token_cache(d.cache, true);
  int depth = 0;
  for (;;) {
    token_kind k = current_token.kind;
    if (k == tok_end_of_source) break;
    if (depth == 0 && (k == tok_comma || k == tok_rparen)) break;
    if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) ++depth;
    if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
      if (depth == 0) break;
      --depth;
    }
    cache_current_token(d.cache);
    next_token();
  }
  append_end_token_to_cache(d.cache);
  parameter->param_flags[0] |= static_cast<std::uint8_t>(ptf_has_default_arg) | ptf0_default_arg_deferred;
  pending_defaults.push_back(d);
}

void process_deferred_class_members() {
  // Classes defined inside these bodies queue and process their own.
  std::vector<deferred_default> defaults = std::move(pending_defaults);
  pending_defaults.clear();
  parse_deferred_defaults(defaults);
  std::vector<deferred_body> bodies = std::move(pending_bodies);
  pending_bodies.clear();
  for (deferred_body& b : bodies) {
    if (!b.routine) {
      release_decl_list(b.info.params);
      discard_token_cache(b.cache);
      free_token_cache_record(b.cache);
      continue;
    }
    bool reopened = reactivate_class_scopes_ext(b.cls, false);
    rescan_token_cache(b.cache);
    scan_member_function_body(b.routine, &b.info, &b.position);
    // Back to the token that followed the class: past the cache's end.
    while (current_token.kind != tok_end_of_source) next_token();
    next_token();
    if (reopened) end_class_scope_reactivation();
    release_decl_list(b.info.params);
    free_token_cache_record(b.cache);
  }
}
