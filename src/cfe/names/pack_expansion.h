// Parameter packs and pack expansion. While a template is declared, the
// parser records which packs each pattern followed by "..." references and
// where its tokens lie; while it is instantiated the pattern is read again
// once per element by replaying its tokens. The records live with the
// scope stack: template scopes save the stack of expansions on push and
// restore it on pop, and a scope's references that were never expanded are
// reported when it is popped.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct il_template_arg;

struct pack_reference {
  pack_reference* next;
  fe_symbol* pack;
  int kind;  // 0 template parameter pack, 1 function parameter pack,
             // 2 prototype-scope pack, 3 explicit element list
  uint32_t token_serial;
  source_position position;
  int function_levels;
  void* value;
  bool from_enclosing_template;
};

struct pack_pattern {
  pack_pattern* next;
  uint32_t start_serial;
  uint32_t end_serial;
  pack_reference* references;
  source_position position;
  bool contains_packs;
  bool complete;
};

struct pack_cursor {
  pack_cursor* next;
  fe_symbol* pack;
  void* current;
  void* first;
  void* elements;
  void* parameter;
  bool not_substituted;
};

struct pack_expansion {
  pack_expansion* next;
  pack_pattern* pattern;
  pack_cursor* cursors;
  bool instantiating;
  bool in_argument_list;
  bool placeholder;
  bool finished;
  bool from_current_token;
  bool registered;
  bool empty_allowed;
};

// The innermost expansion in progress.
extern pack_expansion* pack_expansion_stack;

// Flags of begin_pack_expansion_ext.
enum : unsigned {
  pef_in_argument_list = 0x1,
  pef_empty_allowed = 0x2,
};

// Starts an expansion where packs may be expanded (the top scope allows
// them): a new pattern inside a template declaration, the recorded
// pattern's cursors inside an instantiation. Answers whether an expansion
// is active; false also for an expansion with no elements.
bool begin_pack_expansion_ext(pack_expansion** out, pack_cursor** cursors, unsigned flags);
bool begin_pack_expansion();
// Records that the pack is referenced at the current token (template
// declaration contexts).
void note_pack_reference(fe_symbol* pack, source_position position);
void record_pack_reference(fe_symbol* pack, source_position position, int kind);
// Reads a "..." token; error 2075 when no expansion is active.
bool consume_pack_ellipsis();
// Ends one element of the expansion (reading a following "..." unless told
// not to); answers the expansion record the element belongs to.
pack_expansion* end_pack_expansion_element(bool no_ellipsis, pack_expansion* e);
// Moves every cursor on; false (and the expansion ends) when the packs are
// exhausted.
bool advance_pack_expansion(pack_expansion* e);
void reset_pack_positions(pack_expansion* e);
void finish_pack_expansion(pack_expansion* e);
void end_pack_expansion_if_any();
int current_pack_expansion_kind();
bool in_pack_expansion_context();
void mark_pack_record_finished(pack_expansion* e);
// At the pop of the scope at the depth: error 2074 for each pack reference
// never expanded; the records are freed.
void report_unexpanded_packs(int depth);
// Per-unit reset.
void reset_pack_expansions();
