/*
 * Parses if, switch, while, do and for statements and the case and default labels, building their
 * IL as tokens are read. A statement parser notes the start position, may open an implicit block,
 * makes its statement, pushes a level for it, reads condition and body, and then closes what it
 * opened in reverse order. The level carries what the parts share: the flow on entry and exit, the
 * continue label and, for a switch, the switch_data that labels in the body add their cases to.
 * Since current_flow is global, the moment at which it is read, saved or replaced matters.
 */
#include <map>
#include <memory>

#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/special_decls.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/expr/case_constants.h"
#include "cfe/expr/disambiguation.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/stmt/range_for.h"
#include "cfe/stmt/statement_state.h"
#include "cfe/stmt/statements.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"

namespace {

// The cases of one switch in value order: each entry keeps its upper
// bound (the value itself when not a range) and where it was written, so
// that duplicates and overlaps are found in logarithmic time.
struct case_less {
  // Orders by value and not by address, so two separate constants that both hold 3 are the same
  // key.
  bool operator()(const il_constant* a, const il_constant* b) const { return compare_integer_constants(a, b) < 0; }
};
struct ordered_case {
  il_switch_case_entry* entry;
  const il_constant* upper;
  source_position position;
};

}  // namespace

// Working data of one open switch. scan_switch_statement owns it and the level holds a plain
// pointer, which is good until that level is popped. last_case is the tail of the chain in source
// order, so that a case is appended without walking the chain.
struct switch_data {
  il_type* selector_type = nullptr;
  il_switch_case_entry* last_case = nullptr;
  // Keyed by lower bound. The keys point into the entries' own constants, so those must outlive
  // the map. Stored ranges do not overlap, because insert_case leaves a conflicting case out.
  std::map<const il_constant*, ordered_case, case_less> ordered;
};

namespace {

il_expr_node* value_of(il_dynamic_init* init) { return init ? static_cast<il_expr_node*>(init->value) : nullptr; }

// A C++ condition that declares a variable: the statement gets a
// condition scope with a jump-check block of its own, open until the
// statement ends (the caller closes them), and an enk_condition node with
// the scope, the variable's initialization and its value as a condition or
// selector. Null when no declaration follows.
jump_block* scan_declaring_condition(il_statement* s, bool is_switch, unsigned context) {
  if (!cpp_mode() || !is_declaration_ahead(context)) return nullptr;
  // The scope is opened before the jump-check block, so close_condition_scope has to close the
  // block first and pop the scope second.
  il_scope* scope = push_scope_simple(sck_condition, s, nullptr, -1);
  jump_block* jumps = open_jump_block(false);
  il_variable* variable = parse_condition_declaration();
  if (variable) note_condition_variable_for_jumps(variable->header.symbol);
  il_expr_node* value = variable ? value_of(scan_condition_declaration_value(variable, is_switch)) : nullptr;
  // Even when the declaration failed the block is returned: the scope is open and the caller must
  // still close it. The statement's expression is then left as it was.
  if (!value) return jumps;
  il_expr_node* node = make_expr_node(enk_condition);
  node->type = value->type;
  node->condition->scope = scope;
  if (variable->init_kind == 2) node->condition->dynamic_init = static_cast<il_dynamic_init*>(variable->init_value);
  node->condition->expression = value;
  s->expression = node;
  return jumps;
}

// "(" condition ")" of if, while and do; the jump-check block of the
// condition scope a declaration in it opened, or null.
jump_block* scan_parenthesized_condition(il_statement* s, bool declaration_allowed) {
  require_token(tok_lparen, 126);
  raise_stop_token(tok_rparen);
  const unsigned context = dac_condition | dac_single_parameter | dac_block_scope;
  // A null result means that no declaration was found and no scope is open, so an ordinary
  // condition is read below. A declaration that failed gives a non-null result and is not read
  // again as an expression.
  jump_block* declared = declaration_allowed ? scan_declaring_condition(s, false, context) : nullptr;
  if (!declared && !declaration_allowed && cpp_mode() && is_declaration_ahead(dac_condition | dac_single_parameter))
    error_here_and_skip(29);
  else if (!declared)
    s->expression = value_of(scan_condition_operand());
  lower_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  return declared;
}

void close_condition_scope(jump_block* declared) {
  if (!declared) return;
  close_jump_block(declared);
  pop_scope();
}

// Under C99 rules the whole statement has a block of its own.
il_statement* open_statement_block(bool for_statement) {
  // C++ keeps a for-init declaration inside the loop unless the old rules
  // are asked for.
  bool cpp_for_scope = for_statement && cpp_mode() && !fe_settings.sw[opt_old_for_init];
  bool wanted = c99_rules() || cpp_for_scope || (for_statement && microsoft_mode() && microsoft_version() >= 1800);
  return wanted ? open_block_statement(true, false) : nullptr;
}
void close_statement_block(il_statement* block) {
  if (block) close_block_statement(block);
}

// The order counts: the statement is appended to the enclosing level before its own level is
// pushed, or it would become its own child. Callers fetch the start position beforehand, because
// make_statement_here clears the noted one. The keyword is still the current token on entry and is
// consumed last.
il_statement* start_statement(statement_kind kind, statement_level_kind level_kind, const source_position* start) {
  il_statement* s = make_statement_here(kind, start);
  apply_pending_pragmas(s, nullptr);
  push_statement_level(level_kind, s, 0);
  next_token();
  return s;
}

// Warning 129 for a loop whose start was unreachable and that no label
// makes reachable.
void check_loop_reachable(bool start_unreachable, const source_position* start) {
  statement_level& l = top_level();
  // The flags are complete only after the body has been read, since pop_statement_level hands the
  // marks of inner levels up to the loop's level. The call therefore stands after the body and
  // before the loop's own pop.
  if (!start_unreachable || (l.flags2 & (sl2_label_inside | sl2_case_inside))) return;
  warning_at(129, start);
  // Both flows are marked: pop_statement_level may merge the entry flow into the current one, and
  // the code after the loop should not be reported again for the same cause.
  l.entry_flow.unreachable_reported = 1;
  current_flow.unreachable_reported = 1;
}

// The label is appended behind the body in the same slot, so append_statement puts both into one
// block where needed. Defining it also makes the flow reachable, as a continue leads there.
// Without a continue label on the level nothing is made.
void define_continue_label() {
  if (il_label* l = top_level().continue_label) define_compiler_label(l, nullptr);
}

// The difference upper - lower of two values of one type, when upper is
// not below lower.
uint64_t case_range_length(const il_constant* lower, const il_constant* upper) {
  return upper->integer_value.bits - lower->integer_value.bits;
}

// Adds a case or default to the switch that owns the level, which must be a switch level. The
// source-order chain takes the entry in any event, even a duplicate; the ordered map takes only
// integer cases that overlap no earlier one.
void insert_case(statement_level& level, il_switch_case_entry* entry, const source_position* position) {
  auto* supplement = static_cast<il_switch_supplement*>(level.owner->loop_part.supplement);
  switch_data* sw = level.sw;
  if (sw->last_case)
    sw->last_case->next = entry;
  else
    supplement->cases = entry;
  sw->last_case = entry;
  if (!entry->case_value) {
    // A second default is reported and the first one stays the switch's default.
    if (supplement->default_case)
      error_at(125, position);
    else
      supplement->default_case = entry;
    level.has_default = true;
    return;
  }
  const il_constant* lower = entry->case_value;
  const il_constant* upper = entry->range_end ? entry->range_end : lower;
  // One value that is no integer constant, an erroneous one included, ends the overlap checks for
  // the whole switch, and finish_case_order then builds no sorted chain.
  if (lower->kind != ck_integer || upper->kind != ck_integer) {
    level.flags2 |= sl2_nonconstant_case;
    return;
  }
  if (level.flags2 & sl2_nonconstant_case) return;
  // Stored ranges are disjoint, so looking at the two neighbours is enough. With 1 ... 5 and 10
  // stored, a new 4 ... 7 finds 10 as next, which is above 7, but the previous range ends at 5,
  // not below 4, and conflicts. A new 8 ... 12 conflicts with next, as 10 is not above 12. A
  // second 10 finds the first as previous.
  auto next = sw->ordered.upper_bound(lower);
  const ordered_case* conflict = nullptr;
  if (next != sw->ordered.end() && compare_integer_constants(next->first, upper) <= 0) conflict = &next->second;
  if (next != sw->ordered.begin()) {
    auto previous = std::prev(next);
    if (compare_integer_constants(previous->second.upper, lower) >= 0) conflict = &previous->second;
  }
  if (conflict) {
    diag_at_pos(ds_error, 1593, position, &conflict->position);
    return;
  }
  sw->ordered.emplace(lower, ordered_case{entry, upper, *position});
}

// The value-ordered chain of the cases, unless a value was not constant.
void finish_case_order(statement_level& level) {
  auto* supplement = static_cast<il_switch_supplement*>(level.owner->loop_part.supplement);
  if (level.flags2 & sl2_nonconstant_case) {
    for (il_switch_case_entry* e = supplement->cases; e; e = e->next) e->next_sorted = nullptr;
    supplement->sorted = nullptr;
    return;
  }
  // Cases written 3, 1, 2 keep that order in the cases chain and are linked 1, 2, 3 here. The
  // default has no value and conflicting cases were not stored, so neither is in this chain.
  il_switch_case_entry** link = &supplement->sorted;
  for (auto& [value, c] : level.sw->ordered) {
    (void)value;
    *link = c.entry;
    link = &c.entry->next_sorted;
  }
  *link = nullptr;
}

}  // namespace

void scan_if_statement() {
  source_position start = statement_start_position();
  warn_if_unreachable(&start);
  il_statement* block = open_statement_block(false);
  il_statement* s = start_statement(stmk_if, slk_if, &start);
  jump_block* declared = scan_parenthesized_condition(s, true);
  if (current_token.kind == tok_semicolon && next_token_kind() != tok_else) remark_at(1968, &current_token.position);
  // While the first branch is read, error recovery may stop at "else", so that a syntax error
  // there does not swallow the second branch.
  raise_stop_token(tok_else);
  scan_substatement();
  lower_stop_token(tok_else);
  if (current_token.kind == tok_else) {
    next_token();
    if (current_token.kind == tok_semicolon) remark_at(1969, &current_token.position);
    statement_level& l = top_level();
    // The end of the first branch is one way out of the statement. The second branch then starts
    // from the flow the if was entered with; pop_statement_level adds the end of that branch.
    merge_flow(&l.exit_flow, current_flow);
    l.flags |= slf_else_part;
    // With slf_else_part set, slot_of names the else slot. Clearing these two makes the next
    // append start there instead of continuing the list of the first branch.
    l.current_block = nullptr;
    l.last_statement = nullptr;
    current_flow = l.entry_flow;
    scan_substatement();
  }
  close_condition_scope(declared);
  pop_statement_level();
  close_statement_block(block);
}

void scan_switch_statement() {
  source_position start = statement_start_position();
  warn_if_unreachable(&start);
  il_statement* block = open_statement_block(false);
  il_statement* s = start_statement(stmk_switch, slk_switch, &start);
  // Declared in this function so that it lives until the level pointing to it is popped. The
  // labels in the body reach it through the level.
  auto sw = std::make_unique<switch_data>();
  top_level().sw = sw.get();
  require_token(tok_lparen, 126);
  raise_stop_token(tok_rparen);
  jump_block* declared = scan_declaring_condition(s, true, dac_condition | dac_single_parameter | dac_block_scope);
  if (!declared) s->expression = value_of(scan_switch_selector(true));
  lower_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  if (s->expression && s->expression->kind == enk_constant) remark_at(238, &start);
  // Must be set before the body, where scan_case_label reads it. A selector that could not be read
  // gives the error type, not null.
  sw->selector_type = s->expression && s->expression->type ? s->expression->type : get_error_type();
  note_switch_head(s, &start);
  // Statements ahead of the first label cannot be reached from the head. Each case or default
  // label merges the level's entry flow back in.
  current_flow = flow_unreachable;
  scan_substatement();
  statement_level& l = top_level();
  finish_case_order(l);
  // Copied now, because the pop below removes the level that l refers to.
  bool has_case = l.has_case;
  bool has_default = l.has_default;
  close_condition_scope(declared);
  pop_statement_level();
  forget_switch_head(s);
  if (!has_case) warning_at(has_default ? 1634 : 1635, &start);
  close_statement_block(block);
}

void scan_case_label() {
  top_level().flags2 |= sl2_case_inside;
  raise_stop_token(tok_colon);
  source_position position = current_token.position;
  // An index is kept instead of a reference: scanning the constant may push levels and move the
  // vector's elements, while the index still names the same switch.
  int index = find_enclosing_level(true, false);
  il_type* selector_type = get_error_type();
  if (index >= 0) {
    // A label is reached by falling through from above or by the jump from the switch head, so the
    // two flows are merged.
    merge_flow(&current_flow, level_at(index).entry_flow);
    selector_type = level_at(index).sw->selector_type;
  } else {
    error_at(122, &position);
    current_flow = flow_reachable;
  }
  next_token();
  il_constant value;
  init_constant(&value, ck_error);
  scan_case_constant(selector_type, &value);
  il_constant* upper = nullptr;
  if (gnu_mode() && current_token.kind == tok_ellipsis) {
    source_position range_position = current_token.position;
    next_token();
    il_constant second;
    init_constant(&second, ck_error);
    scan_case_constant(selector_type, &second);
    // Bounds in the wrong order or too far apart are reported and upper stays null, which leaves a
    // plain case of the lower value. The limit is on the difference: 0 ... 1048575 is accepted and
    // 0 ... 1048576 is refused.
    if (value.kind == ck_integer && second.kind == ck_integer) {
      if (compare_integer_constants(&value, &second) > 0)
        error_at(1129, &range_position);
      else if (case_range_length(&value, &second) > 0xfffff)
        error_at(1636, &range_position);
      else
        upper = make_il_copy_of_constant(&second);
    } else if (value.kind == ck_integer && second.kind != ck_error) {
      // An upper bound that is neither an integer nor an error is kept as it is; insert_case then
      // treats the switch as one with a nonconstant case.
      upper = make_il_copy_of_constant(&second);
    }
  }
  if (index >= 0) {
    il_statement* label = make_statement_here(stmk_switch_case, &position);
    statement_level& l = level_at(index);
    label->case_part.statement = l.owner;
    il_switch_case_entry* entry = label->case_part.entry;
    // The copy is needed: value is a local, and the ordered map keeps a pointer to the entry's
    // constant after this function returns.
    entry->case_value = make_il_copy_of_constant(&value);
    entry->range_end = upper;
    insert_case(l, entry, &position);
    l.has_case = true;
    check_case_label_jump(l.owner, &position);
  }
  lower_stop_token(tok_colon);
  require_token(tok_colon, 53);
}

void scan_default_label() {
  source_position position = current_token.position;
  next_token();
  int index = find_enclosing_level(true, false);
  if (index >= 0) {
    il_statement* label = make_statement_here(stmk_switch_case, &position);
    statement_level& l = level_at(index);
    label->case_part.statement = l.owner;
    insert_case(l, label->case_part.entry, &position);
    merge_flow(&current_flow, l.entry_flow);
    check_case_label_jump(l.owner, &position);
  } else {
    error_at(123, &position);
    current_flow = flow_reachable;
  }
  require_token(tok_colon, 53);
}

void scan_while_statement() {
  source_position start = statement_start_position();
  // Has to be read before start_statement, because pushing a loop level sets current_flow to
  // reachable.
  bool start_unreachable = !current_flow.reachable && !current_flow.unreachable_reported;
  il_statement* block = open_statement_block(false);
  il_statement* s = start_statement(stmk_while, slk_while, &start);
  jump_block* declared = scan_parenthesized_condition(s, true);
  scan_substatement();
  check_loop_reachable(start_unreachable, &start);
  define_continue_label();
  close_condition_scope(declared);
  pop_statement_level();
  close_statement_block(block);
}

void scan_do_statement() {
  source_position start = statement_start_position();
  bool start_unreachable = !current_flow.reachable && !current_flow.unreachable_reported;
  il_statement* block = open_statement_block(false);
  il_statement* s = start_statement(stmk_end_test_while, slk_do, &start);
  raise_stop_token(tok_while);
  scan_substatement();
  lower_stop_token(tok_while);
  check_loop_reachable(start_unreachable, &start);
  // In a do statement continue goes to the test, so the label is placed after the body, before the
  // condition is read.
  define_continue_label();
  if (require_token(tok_while, 113)) {
    raise_stop_token(tok_semicolon);
    // No declaration is allowed here, so the result is null and there is no condition scope to
    // close.
    scan_parenthesized_condition(s, false);
    lower_stop_token(tok_semicolon);
    require_token(tok_semicolon, 65);
  }
  pop_statement_level();
  close_statement_block(block);
}

void scan_for_statement() {
  source_position start = statement_start_position();
  bool start_unreachable = !current_flow.reachable && !current_flow.unreachable_reported;
  il_statement* block = open_statement_block(true);
  // C++: the body and a condition declaration may not redeclare a name
  // of the init part.
  if (block && cpp_mode() && !fe_settings.sw[opt_old_for_init])
    set_scope_flag(scope_stack[scope_stack_depth], sfl_for_init);
  il_statement* s = start_statement(stmk_for, slk_for, &start);
  auto* loop = static_cast<il_for_loop*>(s->loop_part.supplement);
  require_token(tok_lparen, 126);
  // Decided right after "(", before the stop token for ")" is raised, so this branch has none to
  // lower before it returns.
  if (cpp11_mode() && is_range_based_for_ahead()) {
    il_statement* body = scan_range_based_for_head(s);
    scan_statement(true, false);
    if (body) close_block_statement(body);
    check_loop_reachable(start_unreachable, &start);
    define_continue_label();
    pop_statement_level();
    close_statement_block(block);
    return;
  }
  raise_stop_token(tok_rparen);
  statement_level& l = top_level();
  // While this flag is set, slot_of directs appended statements to the loop's init part instead of
  // its body.
  l.flags |= slf_for_init;
  // C++ has always allowed a declaration here.
  bool declaration_allowed = cpp_mode() || c99_rules() || (microsoft_mode() && microsoft_version() >= 1800);
  if (declaration_allowed && declaration_statement_ahead()) {
    if (block) loop->scope = block->block_part.block->scope;
    scan_for_init_declaration();
  } else if (current_token.kind == tok_semicolon) {
    next_token();
  } else {
    scan_for_init_expression();
  }
  {
    // The level is fetched anew: reading the init part may push levels, and if the vector grows, l
    // no longer refers to a valid element.
    statement_level& t = top_level();
    t.flags &= static_cast<uint8_t>(~slf_for_init);
    t.current_block = nullptr;
    t.last_statement = nullptr;
  }
  raise_stop_token(tok_semicolon);
  const unsigned context = dac_condition | dac_condition_semicolon | dac_single_parameter | dac_block_scope;
  // With nothing before the ";" the expression stays null, which pop_statement_level takes as a
  // loop that ends only through a break.
  jump_block* declared = current_token.kind != tok_semicolon ? scan_declaring_condition(s, false, context) : nullptr;
  if (!declared && current_token.kind != tok_semicolon) s->expression = value_of(scan_condition_operand());
  lower_stop_token(tok_semicolon);
  require_token(tok_semicolon, 65);
  if (current_token.kind != tok_rparen) {
    // The increment is written before the body but runs after it. It is read as reachable code,
    // and whatever it does to the flow is undone so that it does not affect the body.
    flow_state saved = current_flow;
    current_flow = flow_reachable;
    loop->increment = value_of(scan_expression_statement_value(false, false));
    current_flow = saved;
  }
  lower_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  scan_substatement();
  check_loop_reachable(start_unreachable, &start);
  define_continue_label();
  close_condition_scope(declared);
  pop_statement_level();
  close_statement_block(block);
}

// Going through make_statement_here appends the label to the innermost level and makes the flow
// reachable. A null position gives the label statement position 0.
void define_compiler_label(il_label* label, const source_position* position) {
  il_statement* s = make_statement_here(stmk_label, position);
  s->label_part.label = label;
  label->statement = s;
}
