// The statement parser's state inside a routine body: the stack of open
// statement constructs, the reachability of the current point, the routine
// whose body is parsed, and the routines that make a statement and put it
// where the enclosing construct wants it. Private to the statement module.
#pragma once

struct il_attribute;

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"
#include "cfe/il/il_code.h"

struct fe_symbol;
struct jump_block;
struct switch_data;

// Reachability: a point can be reached; control can get here in a way
// that lets the routine complete normally; warning 112 was already given
// for this stretch.
struct flow_state {
  uint32_t reachable;
  uint32_t may_complete;
  uint32_t unreachable_reported;
};
constexpr flow_state flow_reachable{1, 1, 0};
constexpr flow_state flow_unreachable{0, 0, 0};
inline void merge_flow(flow_state* into, const flow_state& from) {
  into->reachable |= from.reachable;
  into->may_complete |= from.may_complete;
  into->unreachable_reported |= from.unreachable_reported;
}
extern flow_state current_flow;

enum statement_level_kind : uint8_t {
  slk_block = 0,
  slk_if = 1,
  slk_switch = 2,
  slk_while = 3,
  slk_do = 4,
  slk_for = 5,
  slk_try = 9,
};
inline bool is_loop_level(int kind) { return kind >= slk_while && kind <= slk_for; }

// flags
enum : uint8_t {
  slf_else_part = 0x01,
  slf_for_init = 0x02,
  slf_marked = 0x40,           // the compound statement was asked to mark itself
  slf_executable_seen = 0x80,  // inherited and handed back
};
// flags2
enum : uint8_t {
  sl2_statement_expr_start = 0x02,
  sl2_in_statement_expr = 0x04,  // inherited
  sl2_nonconstant_case = 0x08,
  sl2_label_inside = 0x10,       // handed up
  sl2_case_inside = 0x20,        // handed up, not beyond a switch
};

// Work where a block is left for one of its variables: a variable-length
// array freed, or (C) a cleanup routine called with the variable's address.
struct scope_exit {
  il_variable* variable;
  bool cleanup;
};

struct statement_level {
  statement_level_kind kind = slk_block;
  uint8_t flags = 0;
  uint8_t flags2 = 0;
  il_statement* owner = nullptr;
  il_statement* current_block = nullptr;
  il_statement* last_statement = nullptr;
  il_label* break_label = nullptr;
  il_label* continue_label = nullptr;
  flow_state entry_flow{};
  flow_state exit_flow{};
  int scope_depth = -1;  // a block's or try statement's scope stack depth
  bool has_statement_start = false;
  source_position statement_start{};
  jump_block* block = nullptr;   // a block level's jump-check record
  switch_data* sw = nullptr;     // a switch level's cases
  bool has_default = false;      // a switch level saw "default"
  bool has_case = false;         // a switch level saw "case"
  bool own_statement_seen = false;  // an executable statement of this very block (C89 declaration order)
  // A block's variables with work where it is left, in declaration order:
  // variable-length arrays (freed) and, in C, variables with a cleanup
  // routine (called with their address).
  std::vector<scope_exit> exits;
  il_statement** target = nullptr;  // a try level: where the part being parsed goes
};

// The stack (index of the top, -1 when empty).
statement_level& level_at(int index);
int statement_level_top();
inline statement_level& top_level() { return level_at(statement_level_top()); }

void push_statement_level(statement_level_kind kind, il_statement* owner, uint8_t statement_expression_bits);
void pop_statement_level();
// The innermost switch (when asked) or loop (when asked); -1 when none.
int find_enclosing_level(bool want_switch, bool want_loop);
bool in_statement_expression();

// Where the statement being parsed began (the current token when unset).
source_position statement_start_position();
void note_statement_start();

// Makes a statement of the kind at the position (none when null), appends
// it to the current level with the flow's reachability and updates the flow.
il_statement* make_statement_here(statement_kind kind, const source_position* position);
// The C++11 attributes written in front of the statement being parsed
// (taken: the caller attaches them, to a label).
il_attribute* take_pending_statement_attributes();
void append_statement(il_statement* statement, bool reachable);

// The statements that leave the block levels above the given level index
// (-1: all), innermost first and newest first in each: variable-length
// arrays freed, cleanup routines called.
void append_scope_exits(int above_level);
bool exits_open_above(int above_level);
// The statement that ends one such variable's scope.
il_statement* scope_exit_statement(const scope_exit& e);

// A waiting NOTREACHED pragma: the point cannot complete the routine and
// no unreachable warning follows.
void take_notreached_pragma();

// Warning 112 once per unreachable stretch.
void warn_if_unreachable(const source_position* position);

// Blocks: a block statement with its own block scope and level (implicit:
// no position), and its end.
il_statement* open_block_statement(bool implicit, bool statement_expression);
void close_block_statement(il_statement* block);
// A dependent statement (of if, else, a loop or switch).
void scan_substatement();

// The routine whose body is parsed.
struct routine_body {
  il_routine* routine = nullptr;
  fe_symbol* symbol = nullptr;
  il_type* return_type = nullptr;
  bool noreturn = false;
  bool is_main = false;
  // A constexpr routine's body: which statements it may hold (C++11 rules
  // allow a single return beside declarations of no object; C++14 rules
  // refuse only what never runs at compile time).
  uint8_t constexpr_rules = 0;
  bool constexpr_constructor = false;
  bool constexpr_reported = false;  // 2546/2547/2548 once per body
  bool constexpr_return_seen = false;
  bool constexpr_marked = false;    // no 2546 at the end of the body
  // A return type declared with a placeholder, deduced from the returns
  // (return_deduction.h); return_type is null until the first.
  il_type* deduced_placeholder = nullptr;
  bool return_type_deduced = false;
};
extern routine_body current_body;
enum : uint8_t { cbr_none = 0, cbr_cpp11 = 1, cbr_cpp14 = 2 };

// Constexpr bodies (statement_dispatch.cpp): the statement starting at the
// current token, about to be parsed (a declaration is judged after it is
// parsed), and a return statement after it was made.
void check_constexpr_statement(const source_position* start);
void check_constexpr_declaration_statement(bool allowed_in_cpp11, const il_statement* declaration,
                                           const source_position* start);
void note_constexpr_return(const source_position* position);
// 2547 (2548 in a constructor) at the start of a statement the body may
// not hold; once per body.
void refuse_in_constexpr_body(const source_position* at);

// Selection and iteration statements (selection_iteration.cpp).
void scan_if_statement();
void scan_switch_statement();
void scan_while_statement();
void scan_do_statement();
void scan_for_statement();
void scan_case_label();
void scan_default_label();
void define_compiler_label(il_label* label, const source_position* position);
// The init part of "for" (statement_dispatch.cpp).
void scan_for_init_declaration();
void scan_for_init_expression();
// GNU asm statements (asm_statements.cpp).
void scan_asm_statement();
void scan_ms_asm_statement();
// A function body's block: the statement state starts afresh with a level
// for it; at its end a reachable end returns (the missing-return check).
il_statement* open_function_body_block();
void close_function_body_block(il_statement* block);
// Set for the compound statement of a function try block's handler: when
// no "catch" follows it, its "}" is left as the definition's last token.
extern bool function_try_handler_next;
// try blocks and their handlers (try_blocks.cpp).
void scan_try_statement();
// The body of a function try block after "try" (and a constructor's
// initializers, which the caller scans): the function's block holding the
// try statement. With `rethrow_at_end` (constructors and destructors) a
// handler that reaches its end rethrows.
// Whether the local variable, in scope where the statement being parsed
// is, was declared inside the innermost try block (or function try block)
// whose body holds it (true when there is none).
bool declared_inside_innermost_try(const il_variable* v);
il_statement* scan_function_try_block(const source_position* try_position, bool mark_level, bool rethrow_at_end);
// Inside a handler of a constructor's function try block (where a return
// is an error).
bool in_constructor_function_try_handler();

// Jumps and labels (jumps.cpp).
void scan_goto_statement();
void scan_break_statement();
void scan_continue_statement();
void scan_return_statement();
void scan_identifier_label();
void scan_local_label_declarations();
il_label* make_compiler_label();
// The implicit end-of-body return and the missing-return check.
il_expr_node* check_missing_return(bool at_end, const source_position* position);

// Jump checks (jumps.cpp): block records, initialisations, case labels.
jump_block* open_jump_block(bool statement_expression);
void close_jump_block(jump_block* block);
// Protected regions: a jump from outside into one is refused (a try body
// 658, a handler 550, a statement expression 1241).
enum jump_region : uint8_t { jr_none, jr_statement_expression, jr_try, jr_handler };
// The next block opened is such a region.
void mark_next_jump_block(jump_region region);
void note_switch_head(il_statement* switch_statement, const source_position* position);
// A case or default label (at label_position) of the switch: the jump from
// its head.
void check_case_label_jump(il_statement* switch_statement, const source_position* label_position);
struct decl_parse_state;
void note_declared_variable_for_jumps(decl_parse_state* state);
// The variable a condition declares, initialized where the condition is.
void note_condition_variable_for_jumps(fe_symbol* variable);
void forget_switch_head(il_statement* switch_statement);
void reset_jump_records();
// The jump records of the routine being parsed, set aside while a local
// class's member function is parsed inside it, and put back.
struct jump_records_state;
jump_records_state* set_aside_jump_records();
void restore_jump_records(jump_records_state* state);

// The whole statement parser state of the routine being parsed (its open
// constructs, flow, jump records), set aside while the body of a local
// class's member function is parsed inside it; null when no routine is
// being parsed. Restoring frees the record.
struct routine_parse_state;
routine_parse_state* set_aside_routine_parse_state();
void restore_routine_parse_state(routine_parse_state* state);

// Return values (return_values.cpp).
il_expr_node* scan_return_expression(il_type* return_type, bool* as_statement);

// Whether a declaration statement starts at the current token. C++ reads
// ahead where the two look alike ("T(x);" declares, "T(x) + 1;" does not).
bool declaration_statement_ahead();
