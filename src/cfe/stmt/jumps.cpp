#include <algorithm>
#include <deque>
#include <unordered_map>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/expr_queries.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/scope_lists.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/stmt/statements.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"

// The jump checks keep, for the routine being parsed, the tree of its
// blocks with the initialised variables each declares, numbered in source
// order. A jump from point G to point L bypasses exactly the
// initialisations in scope at L that are not in scope at G: those of the
// blocks enclosing L that precede L, less those of the blocks enclosing G
// that precede G.
struct jump_block {
  jump_block* parent = nullptr;
  uint32_t depth = 0;  // of parent links to the outermost block
  jump_block* innermost_region = nullptr;  // this block or the nearest above that is a region
  // A protected region (jump_region): control enters it only through its
  // start.
  uint8_t region = jr_none;
  struct initialization {
    uint32_t index;
    fe_symbol* symbol;
    bool vla;
    // Of a type that involves an array of run-time size (a pointer to
    // one, a typedef): jumping past it is an error, and nothing is freed.
    bool variably_modified;
    // A C variable with a cleanup routine: a jump out of its scope calls
    // the routine. Only that: bypassing its declaration is no fault.
    bool cleanup = false;
    bool cleanup_only = false;
  };
  std::vector<initialization> inits;  // in source order
};

namespace {

struct jump_point {
  jump_block* block = nullptr;
  uint32_t index = 0;
};
struct waiting_goto {
  jump_point from;
  source_position position;
  il_statement* statement;
};
struct label_state {
  bool defined = false;
  jump_point at;
  std::vector<waiting_goto> waiting;
};
struct switch_head {
  jump_point at;
  source_position position;
};

std::deque<jump_block> blocks;
jump_block* innermost_block = nullptr;
uint32_t point_counter = 0;
std::unordered_map<il_label*, label_state> label_states;
std::unordered_map<il_statement*, switch_head> switch_heads;

jump_point here() { return jump_point{innermost_block, ++point_counter}; }

// The innermost block enclosing both blocks, or null. The blocks above it
// hold nothing declared between two points inside it (it stays open from
// the one to the other), so a jump's checks stop there: deep nests of
// switches or blocks would otherwise compare whole chains at each label.
jump_block* common_block(jump_block* a, jump_block* b) {
  while (a && b && a != b) {
    if (a->depth >= b->depth)
      a = a->parent;
    else
      b = b->parent;
  }
  return a == b ? a : nullptr;
}

// How severe bypassing a variable's initialization is. In C++ skipping the
// construction of a class object leaves the object unmade: an error for a
// goto past an initialization statement (Microsoft modes let it pass), and
// for a case label past a constructor that does something.
int bypass_severity(const il_variable* variable, bool case_label) {
  if (!cpp_mode()) return ds_warning;
  il_type* t = variable ? skip_typerefs(variable->type) : nullptr;
  if (t && t->kind == tk_array) t = skip_typerefs(array_innermost_element_type(t));
  if (t && is_class_type(t)) {
    if (!case_label && !microsoft_mode()) return ds_error;
    if (case_label && !cfront_mode()) {
      const class_special_info* info = class_special_members(t);
      if (info && (info->user_constructors || !info->trivial_default_ctor)) return ds_error;
    }
  }
  return strict_or(ds_warning);
}

// A jump into the innermost protected region around its target from
// outside that region: an error (Microsoft's old compilers let a jump into
// a try block pass with a warning). Answers whether the jump is refused.
bool jump_enters_region(const jump_block* common, const jump_point& to, const source_position* position) {
  jump_block* region = to.block ? to.block->innermost_region : nullptr;
  // The region encloses the source too when it is the common block or
  // above it.
  if (!region || (common && region->depth <= common->depth)) return false;
  switch (region->region) {
    case jr_handler:
      error_at(550, position);
      return true;
    case jr_try:
      if (microsoft_bugs() && microsoft_version() <= 1200) {
        warning_at(658, position);
        return false;
      }
      error_at(658, position);
      return true;
    default:
      error_at(1241, position);
      return true;
  }
}

void check_jump(const jump_point& from, const jump_point& to, const source_position* position,
                bool case_label = false, const source_position* target_position = nullptr) {
  jump_block* common = common_block(from.block, to.block);
  if (jump_enters_region(common, to, target_position ? target_position : position)) return;
  int open_severity = 0;
  bool encloses = false;
  for (jump_block* b = to.block; b && !(encloses && b != common); b = b->parent) {
    if (b == common) encloses = true;
    uint32_t low = encloses ? from.index : 0;
    if (low >= to.index) continue;
    auto first = std::upper_bound(b->inits.begin(), b->inits.end(), low,
                                  [](uint32_t v, const jump_block::initialization& i) { return v < i.index; });
    for (auto i = first; i != b->inits.end() && i->index < to.index; ++i) {
      if (i->cleanup_only) continue;
      const bool error = i->vla || i->variably_modified;
      auto* variable = i->symbol->kind == sk_variable ? static_cast<il_variable*>(i->symbol->data) : nullptr;
      if (!error && variable && variable->sclass != sc_auto && variable->sclass != sc_register) continue;
      int severity = error ? ds_error : bypass_severity(variable, case_label);
      if (severity <= ds_supplement) continue;
      if (severity != open_severity) {
        if (open_severity) end_diag_group();
        diag_group_at(severity, 548, position);
        open_severity = severity;
      }
      diag_supplement_entity(i->vla ? 1047 : 549, i->symbol);
    }
  }
  if (open_severity) end_diag_group();
}

label_state& state_of(il_label* label) { return label_states[label]; }

// The variable-length arrays and C variables with a cleanup routine in
// scope at the jump's source that are not in scope at its target,
// innermost first: the jump frees them or calls their routines.
std::vector<scope_exit> exits_left(const jump_point& from, const jump_point& to) {
  jump_block* common = common_block(from.block, to.block);
  std::vector<scope_exit> left;
  bool encloses = false;
  for (jump_block* b = from.block; b && !(encloses && b != common); b = b->parent) {
    if (b == common) encloses = true;
    uint32_t low = encloses ? to.index : 0;
    if (low >= from.index) continue;
    for (auto i = b->inits.rbegin(); i != b->inits.rend(); ++i)
      if ((i->vla || i->cleanup) && i->index > low && i->index < from.index) {
        auto* v = static_cast<il_variable*>(i->symbol->data);
        // Its routine runs while the array is still there.
        if (i->cleanup) left.push_back({v, true});
        if (i->vla) left.push_back({v, false});
      }
  }
  return left;
}

// A forward goto whose label now is known: the goto becomes a block that
// leaves the scopes of those variables first.
void exits_before_goto(il_statement* go, const std::vector<scope_exit>& exits) {
  if (!go || exits.empty()) return;
  il_statement* moved = nullptr;
  wrap_statement_in_block(go, &moved);
  go->block_part.block->flags |= 0x04;
  il_statement** link = &go->block_part.first;
  for (const scope_exit& e : exits) {
    *link = scope_exit_statement(e);
    link = &(*link)->next;
  }
  *link = moved;
}

// The label's symbol visible here, or null.
fe_symbol* visible_label(identifier_entry* id) {
  for (fe_symbol* s = id ? id->binding : nullptr; s; s = s->next_binding) {
    if (s->kind != sk_label) continue;
    int depth = scope_depth_of_symbol(s, nullptr);
    if (depth >= 0 && depth >= function_scope_depth) return s;
  }
  return nullptr;
}

// The routine's label list grows at its tail: a routine may have very many
// labels, and the list walk of each append would make them quadratic.
il_scope* label_list_scope = nullptr;
il_label* label_list_tail = nullptr;

void add_label_to_routine(il_label* label) {
  il_scope* scope = current_function_scope;
  if (!scope) return;
  set_entity_scope(scope, &label->header, iek_label);
  label->next = nullptr;
  if (label_list_scope != scope || !label_list_tail) {
    label_list_tail = nullptr;
    for (il_label* l = scope->labels; l; l = l->next) label_list_tail = l;
    label_list_scope = scope;
  }
  if (label_list_tail)
    label_list_tail->next = label;
  else
    scope->labels = label;
  label_list_tail = label;
}

fe_symbol* declare_label_symbol(identifier_entry* id, const source_position* position, int depth) {
  fe_symbol* s = declare_symbol(id, *position, sk_label, depth, true);
  il_label* label = make_label();
  set_il_entity_name_from_symbol(&label->header, s);
  label->header.position = *position;
  label->header.symbol = s;
  add_label_to_routine(label);
  s->data = label;
  return s;
}

// Before the goto statement is made: checks a backward jump at once and
// frees the arrays it leaves; a forward one waits for its label.
jump_point note_goto(il_label* label, const source_position* position) {
  label_state& ls = state_of(label);
  jump_point from = here();
  if (ls.defined) {
    check_jump(from, ls.at, position);
    if (current_flow.reachable)
      for (const scope_exit& e : exits_left(from, ls.at)) append_statement(scope_exit_statement(e), true);
  }
  return from;
}

void define_label_point(il_label* label) {
  label_state& ls = state_of(label);
  ls.defined = true;
  ls.at = here();
  for (const waiting_goto& g : ls.waiting) {
    check_jump(g.from, ls.at, &g.position);
    exits_before_goto(g.statement, exits_left(g.from, ls.at));
  }
  ls.waiting.clear();
  ls.waiting.shrink_to_fit();
}

il_expr_node* value_of(il_dynamic_init* init) { return init ? static_cast<il_expr_node*>(init->value) : nullptr; }

void finish_simple_statement() {
  lower_stop_token(tok_semicolon);
  require_token(tok_semicolon, 65);
}

}  // namespace

// --- Block records and initialisations ---------------------------------------------------------------

namespace {
uint8_t next_block_region = jr_none;
}

void mark_next_jump_block(jump_region region) { next_block_region = region; }

jump_block* open_jump_block(bool statement_expression) {
  blocks.emplace_back();
  jump_block* b = &blocks.back();
  b->parent = innermost_block;
  b->depth = innermost_block ? innermost_block->depth + 1 : 0;
  b->region = statement_expression ? static_cast<uint8_t>(jr_statement_expression) : next_block_region;
  next_block_region = jr_none;
  b->innermost_region = b->region != jr_none ? b : b->parent ? b->parent->innermost_region : nullptr;
  innermost_block = b;
  return b;
}

void close_jump_block(jump_block* block) {
  if (innermost_block == block) innermost_block = block->parent;
}

void note_declared_variable_for_jumps(decl_parse_state* state) {
  fe_symbol* s = state->entity;
  if (!innermost_block || !s || !s->data) return;
  if (s->kind == sk_type) {
    if (type_involves_vla(static_cast<il_type*>(s->data)))
      innermost_block->inits.push_back(jump_block::initialization{++point_counter, s, false, true});
    return;
  }
  if (s->kind != sk_variable) return;
  auto* variable = static_cast<il_variable*>(s->data);
  bool vla = (variable->variable_flags[7] & vf7_vla) != 0;
  bool variably_modified = !vla && variable->sclass != sc_extern &&
                           type_involves_vla(variable->type);
  const bool cleanup = variable->routine_ref &&
                       (variable->sclass == sc_auto || variable->sclass == sc_register);
  if (!vla && !variably_modified && !state->init_statement && !cleanup) return;
  innermost_block->inits.push_back(jump_block::initialization{++point_counter, s, vla, variably_modified, cleanup,
                                                              cleanup && !vla && !variably_modified &&
                                                                  !state->init_statement});
}

void note_condition_variable_for_jumps(fe_symbol* variable) {
  if (innermost_block && variable)
    innermost_block->inits.push_back(jump_block::initialization{++point_counter, variable, false, false});
}

void note_switch_head(il_statement* switch_statement, const source_position* position) {
  switch_heads[switch_statement] = switch_head{here(), *position};
}

void forget_switch_head(il_statement* switch_statement) { switch_heads.erase(switch_statement); }

void check_case_label_jump(il_statement* switch_statement, const source_position* label_position) {
  auto found = switch_heads.find(switch_statement);
  if (found == switch_heads.end()) return;
  check_jump(found->second.at, here(), &found->second.position, true, label_position);
}

struct jump_records_state {
  std::deque<jump_block> blocks;
  jump_block* innermost_block;
  uint32_t point_counter;
  std::unordered_map<il_label*, label_state> label_states;
  std::unordered_map<il_statement*, switch_head> switch_heads;
  il_scope* label_list_scope;
  il_label* label_list_tail;
};

jump_records_state* set_aside_jump_records() {
  // Moving the deque keeps its blocks where they are: the parent links
  // and the innermost block stay valid.
  auto* s = new jump_records_state{std::move(blocks), innermost_block, point_counter, std::move(label_states),
                                   std::move(switch_heads), label_list_scope, label_list_tail};
  reset_jump_records();
  return s;
}

void restore_jump_records(jump_records_state* s) {
  blocks = std::move(s->blocks);
  innermost_block = s->innermost_block;
  point_counter = s->point_counter;
  label_states = std::move(s->label_states);
  switch_heads = std::move(s->switch_heads);
  label_list_scope = s->label_list_scope;
  label_list_tail = s->label_list_tail;
  delete s;
}

void reset_jump_records() {
  label_list_scope = nullptr;
  label_list_tail = nullptr;
  blocks.clear();
  innermost_block = nullptr;
  point_counter = 0;
  label_states.clear();
  switch_heads.clear();
}

// --- Labels ------------------------------------------------------------------------------------------

il_label* lookup_or_declare_label(int mode) {
  identifier_entry* id = current_token.locator.identifier;
  source_position position = current_token.position;
  fe_symbol* s = visible_label(id);
  if (mode == 2) {
    if (s && scope_depth_of_symbol(s, nullptr) == scope_stack_depth) {
      error_at(101, &position);
      return static_cast<il_label*>(s->data);
    }
    s = declare_label_symbol(id, &position, scope_stack_depth);
    s->flags1 |= sf1_referenced;
    return static_cast<il_label*>(s->data);
  }
  if (!s) s = declare_label_symbol(id, &position, function_scope_depth);
  if (mode == 0) s->flags1 |= sf1_referenced;
  if (mode == 1 && !static_cast<il_label*>(s->data)->statement) s->position = position;
  return static_cast<il_label*>(s->data);
}

il_label* make_compiler_label() {
  il_label* label = make_label();
  add_label_to_routine(label);
  return label;
}

void scan_identifier_label() {
  top_level().flags2 |= sl2_label_inside;
  source_position position = current_token.position;
  fe_symbol* earlier = visible_label(current_token.locator.identifier);
  source_position earlier_position = earlier ? earlier->position : position;
  il_label* label = lookup_or_declare_label(1);
  next_token();
  next_token();
  if (label->statement) {
    diag_at_pos_entity(ds_error, 248, &position, &earlier_position, label->header.symbol);
    current_flow = flow_reachable;
  } else {
    il_statement* s = make_statement_here(stmk_label, &position);
    s->label_part.label = label;
    label->statement = s;
    label->try_depth = 0;
    define_label_point(label);
  }
  // The C++11 attributes in front of the label and the GNU ones after it
  // are the label's.
  il_attribute* attributes = take_pending_statement_attributes();
  if (gnu_mode() && current_token.kind == tok_attribute) append_attributes(&attributes, scan_gnu_attribute_list(12));
  attach_attributes(label, attributes, atk_label);
}

void scan_local_label_declarations() {
  next_token();
  raise_stop_token(tok_semicolon);
  for (;;) {
    if (current_token.kind != tok_identifier) {
      error_here_and_skip(40);
      break;
    }
    lookup_or_declare_label(2);
    next_token();
    if (!accept_token(tok_comma)) break;
  }
  finish_simple_statement();
}

// --- Jumps -------------------------------------------------------------------------------------------

void scan_goto_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  raise_stop_token(tok_semicolon);
  next_token();
  if (gnu_mode() && current_token.kind == tok_star) {
    if (strict_mode()) diag_at(strict_severity(), 1116, &position);
    next_token();
    il_expr_node* target = value_of(scan_goto_target(nullptr));
    il_statement* s = make_statement_here(stmk_assigned_goto, &position);
    s->expression = target;
  } else if (current_token.kind == tok_identifier) {
    il_label* label = lookup_or_declare_label(0);
    next_token();
    jump_point from = note_goto(label, &position);
    il_statement* s = make_statement_here(stmk_goto, &position);
    s->label_part.label = label;
    label_state& ls = state_of(label);
    if (!ls.defined) ls.waiting.push_back(waiting_goto{from, position, s});
  } else {
    error_here_and_skip(40);
  }
  finish_simple_statement();
}

void scan_break_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  int index = find_enclosing_level(true, true);
  reject_pending_pragmas();
  raise_stop_token(tok_semicolon);
  next_token();
  if (index < 0) {
    error_at(117, &position);
  } else {
    if (current_flow.reachable && exits_open_above(index)) append_scope_exits(index);
    statement_level& target = level_at(index);
    if (target.kind == slk_switch) merge_flow(&target.exit_flow, current_flow);
    if (!target.break_label) target.break_label = make_compiler_label();
    il_label* label = target.break_label;
    il_statement* s = make_statement_here(stmk_goto, &position);
    s->label_part.label = label;
  }
  finish_simple_statement();
}

void scan_continue_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  int index = find_enclosing_level(false, true);
  raise_stop_token(tok_semicolon);
  next_token();
  if (index < 0) {
    error_at(116, &position);
    make_statement_here(stmk_empty, &position);
  } else {
    if (current_flow.reachable && exits_open_above(index)) append_scope_exits(index);
    statement_level& target = level_at(index);
    if (!target.continue_label) target.continue_label = make_compiler_label();
    il_label* label = target.continue_label;
    il_statement* s = make_statement_here(stmk_goto, &position);
    s->label_part.label = label;
  }
  finish_simple_statement();
}

void scan_return_statement() {
  source_position position = statement_start_position();
  warn_if_unreachable(&position);
  raise_stop_token(tok_semicolon);
  next_token();
  if (in_constructor_function_try_handler()) {
    // No statement: the handler ends by rethrowing. A value is still read.
    error_at(956, &position);
    discard_pending_pragmas();
    if (current_token.kind != tok_semicolon) {
      bool as_statement = false;
      scan_return_expression(current_body.return_type, &as_statement);
    }
    finish_simple_statement();
    return;
  }
  bool deallocate = current_flow.reachable && exits_open_above(-1);
  if (current_token.kind == tok_semicolon) {
    il_expr_node* value = check_missing_return(false, &position);
    if (deallocate) append_scope_exits(-1);
    il_statement* s = make_statement_here(stmk_return, &position);
    s->expression = value;
  } else {
    bool as_statement = false;
    il_expr_node* value = scan_return_expression(current_body.return_type, &as_statement);
    if (as_statement) {
      il_statement* e = make_statement_here(stmk_expr, &position);
      e->expression = value;
      if (deallocate) append_scope_exits(-1);
      make_statement_here(stmk_return, &position);
    } else if (deallocate && value && value->kind != enk_constant) {
      // The value may read an array about to be freed: it goes to a
      // temporary first.
      il_variable* temporary = make_temporary_variable(value->type, false);
      il_statement* save = make_assignment_statement(make_variable_lvalue_node(temporary), value);
      save->position = position.seq;
      append_statement(save, true);
      append_scope_exits(-1);
      il_statement* s = make_statement_here(stmk_return, &position);
      s->expression = make_variable_rvalue_node(temporary);
    } else {
      if (deallocate) append_scope_exits(-1);
      il_statement* s = make_statement_here(stmk_return, &position);
      s->expression = value;
    }
  }
  note_constexpr_return(&position);
  finish_simple_statement();
}
