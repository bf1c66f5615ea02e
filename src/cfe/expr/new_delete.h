// new and delete expressions: the allocated type, its element count and
// its initialization; the deleted pointer and the destructor its object
// needs. The node (enk_new_delete) names the global allocation or
// deallocation function; the C++ lowering turns it into the calls.
#pragma once

struct il_type;
struct operand;
struct source_position;

// At "new" / "delete" (the current token). After "::" (global) the
// allocation and deallocation functions are the global ones, never the
// class's own.
void scan_new_expression(operand* result, bool global = false);
void scan_delete_expression(operand* result, bool global = false);

// Whether new[] of the type keeps the element count in front of the
// elements (a cookie, for delete[]): a class whose objects need
// destruction, or whose usual operator delete[] takes the size.
bool class_type_needs_cookie(il_type* type);

// At the definition of a class's virtual destructor: its deleting variant
// calls the class's deallocation function as "delete this" would, so one
// the class hides the global ones with but is no usual form, or a deleted
// one, is an error here.
void check_deleting_destructor_deallocation(il_type* cls, const source_position* position);
