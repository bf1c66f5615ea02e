// Expression lists: argument lists, brace-enclosed initializer lists and
// the index arguments of a property, held as chains of elements before they
// are converted. An element holds one analysed operand, a nested braced
// list, a designator, or a deferred part whose tokens are scanned when a
// walk reaches it.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"
#include "cfe/operand/operand.h"

struct il_constant;

enum expr_list_element_kind : uint8_t {
  elk_operand = 0,
  elk_braced_list = 1,
  elk_designator = 2,
  elk_deferred = 3,
};

// element_flags
enum : uint8_t {
  elf_commit_uses = 0x01,
  elf_uses_requeued = 0x02,
  elf_has_designators = 0x04,
  elf_list_initialized = 0x08,
  elf_in_parenthesized = 0x10,
  elf_taken = 0x20,
  elf_flag_context = 0x40,
  elf_kept = 0x80,  // survives reallocation
};

struct operand_holder {
  operand_holder* next;  // free-list link
  operand value;
};

struct expr_list_element {
  expr_list_element* next;
  expr_list_element_kind kind;
  uint8_t element_flags;
  void* pack_expansion;
  // elk_operand
  operand_holder* holder;
  // elk_braced_list
  expr_list_element* nested;
  source_position open_brace;
  source_position close_brace;
  // elk_designator: four words the parser fills, and the position.
  uintptr_t designator[4];
  source_position designator_position;
};

struct expr_list {
  expr_list_element* first;
  expr_list_element* last;
};

inline operand* element_operand(expr_list_element* e) { return &e->holder->value; }

operand_holder* alloc_operand_holder();
void free_operand_holders(operand_holder* chain);
void init_list_element_payload(expr_list_element* e, expr_list_element_kind kind);
expr_list_element* alloc_list_element(expr_list_element_kind kind);
expr_list_element* make_operand_element(const operand* o);
void free_list_element(expr_list_element* e);
void free_expr_list(expr_list_element* chain);
source_position expr_list_element_position(const expr_list_element* e);
bool element_is_error_operand(expr_list_element* e);
bool element_string_literal(expr_list_element* e, il_constant* out);
bool element_is_parenthesized(expr_list_element* e);
bool element_is_pack_expansion(const expr_list_element* e);
void braced_element_to_error(expr_list_element* e);
// Error 2497 for a braced list where one operand is wanted; answers the
// element's kind as it was.
expr_list_element_kind reject_braced_element(expr_list_element* e);
void clear_expr_list(expr_list* list);
void free_expr_list_and_clear(expr_list* list);
void list_add(expr_list* list, expr_list_element* e, bool at_front);
void list_add_operand_front(const operand* o, expr_list* list);
expr_list_element* list_take_first(expr_list* list);
void take_element_operand(expr_list_element* e, operand* destination, bool free_it);
bool list_take_first_operand(expr_list* list, operand* destination);
void finish_list_values(expr_list_element* chain);
void mark_list_taken(expr_list_element* e);
void make_braced_list_operand(operand* o, expr_list_element* e);
il_expr_node* braced_list_to_node(expr_list_element* e);
il_expr_node* element_to_node(expr_list_element* e);
il_expr_node* list_elements_to_nodes(expr_list_element* chain);
void withdraw_list_uses(expr_list_element* chain);
void withdraw_element_uses(expr_list_element* e);

// The element after e, with a deferred part there scanned first.
expr_list_element* next_list_element(expr_list_element* e);

void reset_expr_list_free_lists();
