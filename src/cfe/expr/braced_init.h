// Brace-enclosed initializer lists: scanned into chains of list elements
// with their designators; very long lists are scanned in chunks of 1000
// elements as the initializer code walks them.
#pragma once

#include <cstdint>

struct expr_context;
struct expr_list;
struct expr_list_element;
struct operand;

// How many elements a list may have before the rest is left for later.
constexpr int braced_list_chunk = 1000;

// The designator words of an element of kind 2 (designator): word 0 the
// form, word 1 the field name (identifier_entry) or the low index, word 2
// the high index (equal to the low one when no range was written).
enum : std::uintptr_t {
  dsg_field = 1,
  dsg_index = 2,
};

// What the caller of a deferrable list keeps: while has_deferred_parts is
// set the list ends in a deferred part (element kind 3) that the walker
// expands with expand_deferred_init_list_part.
struct deferral_holder {
  void* entity;
  bool has_deferred_parts;
};

// At "{": the braced-list element (kind 1) with its elements (designators
// in front of the elements they designate). With a holder the list may be
// cut after 1000 elements of one level.
expr_list_element* scan_braced_init_list(bool static_initializer, deferral_holder* holder);
expr_list_element* scan_braced_init_list_plain(bool static_initializer);
// A braced list as an operand (kind ok_braced_list).
void scan_braced_operand(operand* result);
// One clause: a nested braced list at "{" (when allowed), else one
// assignment expression.
expr_list_element* scan_initializer_clause(bool static_initializer, bool braced_allowed);

// Result bits of scan_parenthesized_initializers.
enum : unsigned {
  pil_unreadable = 0x1,     // an element could not be read (the list ends there)
  pil_error_operand = 0x2,  // an element is an error operand
  pil_unclosed = 0x4,       // ")" is missing (error 18 given)
};
// "(" already consumed: the initializer clauses up to ")" (required), each
// marked as written in parentheses, appended to list.
unsigned scan_parenthesized_initializers(expr_list* list, bool braced_allowed);

// Scans the next chunk of a list that was cut off at the deferred element
// (kind 3): the chunk takes the element's place in the chain (the element
// record holds the chunk's first element afterwards) and the answer is that
// element, or null when nothing followed. The elements before it in the
// cut list are released first.
expr_list_element* expand_deferred_init_list_part(expr_list_element* element);
// The whole rest of a list whose chain ends in a deferred part, scanned
// without releasing anything.
void expand_last_deferred_part(expr_list_element* list);
