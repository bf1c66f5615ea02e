// The template machinery as far as the IL's template-argument substitution
// needs it before templates exist: the argument that stands for a
// parameter, types with template parameters replaced, and completing a
// class before its size is taken.
#pragma once

struct il_constant;
struct il_type;
struct il_template_arg;
struct source_position;

// A template parameter constant (form 0) records its position in
// template_param.value16 and its nesting level in template_param.word16;
// a template parameter type records them in its supplement (index, depth).

// The constant argument for a parameter constant, or null when the list
// has no such argument.
il_constant* template_arg_for_param(const il_constant* param_constant, il_template_arg* args);
// The type with its template parameter types replaced by their arguments;
// the type itself when nothing changes.
il_type* substitute_template_type(il_type* type, il_template_arg* args);
// Instantiates a class template instance before it is used as complete.
void complete_class_for_use(il_type* type);
// The completer of completeness questions: where the use needs the class
// complete, as complete_class_for_use; where it only asks, an instance is
// made when its arguments are complete (one over a class still being
// defined waits for a use that needs it).
void complete_asked_class(il_type* type, bool needed);
// A non-type argument converted to its parameter's type, in a new
// file-scope constant; null when it does not fit. An enumeration on either
// side takes only its own type: with report, message 460 says so.
il_constant* convert_nontype_arg(const il_constant* c, il_type* target, const source_position* pos, bool report);
// Whether two non-type arguments are the same value: integers by value,
// addresses and member pointers by the entity they designate.
bool same_nontype_value(const il_constant* x, const il_constant* y);
// Whether a non-type argument is a value (an integer, an address, a member
// pointer), not an expression over parameters.
bool is_nontype_value(const il_constant* c);
