// Which special member of a class a copy, a move, an assignment or a
// destruction of one of its objects calls, asked quietly (the deletion
// analysis of an enclosing class's implicit members) or for a use that
// reports what goes wrong; and the predeclared std::nullptr_t.
#pragma once

#include <cstdint>

struct fe_symbol;
struct il_type;
struct operand;
struct source_position;

// What the quiet selection found for an object of a class.
enum special_selection_kind : std::uint8_t {
  ssk_ok,            // callable here (or nothing to call)
  ssk_none,          // no function fits
  ssk_ambiguous,
  ssk_deleted,
  ssk_inaccessible,
  ssk_suppressed,    // not declared (a Microsoft mode's suppressed member)
};
struct special_selection {
  special_selection_kind kind;
  fe_symbol* chosen;  // with ssk_ok, ssk_deleted and ssk_inaccessible
};

// The constructor that copies (rvalue: moves) an object of the class from a
// source with the qualifiers, from the current context.
special_selection probe_copy_constructor(il_type* cls, std::uint8_t source_qualifiers, bool rvalue);
// The assignment operator of a target with the qualifiers from such a
// source.
special_selection probe_assignment_operator(il_type* cls, std::uint8_t target_qualifiers,
                                            std::uint8_t source_qualifiers, bool rvalue);
// The destructor (ssk_ok with no symbol: nothing to call).
special_selection probe_destructor(il_type* cls);
// The constructor that default-initializes an object of the class (ssk_ok
// with no symbol: a class without constructors).
special_selection probe_default_constructor(il_type* cls);

// The assignment operator "target = source" calls for a target of the class:
// overload resolution among the class's operator= functions; null after
// 373 (none fits, or the class's assignment was suppressed), 374
// (ambiguous), 372 (only a non-const one for a const source) or an access
// error. A deleted choice is reported when the call marks it used.
fe_symbol* select_assignment_operator(il_type* cls, const operand* target, const operand* source,
                                      const source_position* pos);

// The typedef "nullptr_t" of the null-pointer type in namespace std.
void declare_std_nullptr_t();
