// Conversions between pointers (or glvalues) of classes related by
// derivation: a derived-to-base conversion becomes one base-class cast node
// per derivation step (each from a class to one of its direct bases), with
// the ambiguity and access checks of the path; base-to-derived casts the
// other way round.
#pragma once

#include "cfe/class/base_classes.h"  // base_reached_through_virtual

struct il_base_class;
struct il_expr_node;
struct operand;
struct il_type;
struct source_position;

// For two pointer types (or two class types) whose classes differ and are
// related: the node converted (an error node after 287/288/289 or with
// *failed set when failed is given). Null when the types are not such.
il_expr_node* convert_related_class_node(il_type* target, il_expr_node* node, bool check_access,
                                         bool check_ambiguity, bool is_explicit,
                                         const source_position* pos, bool* failed);

// An object operand (a class glvalue, or a pointer to a class when arrow)
// converted to the base class that declares a member selected through it
// (ambiguity checked, and access when asked: a member's own access check
// covers the path to it); false after an error.
bool convert_object_to_member_class(operand* object, il_type* member_class, bool arrow,
                                    const source_position* pos, bool check_access = false);

// The access check of a conversion between two pointers (or two pointers to
// members) whose classes are related, for a conversion that builds no cast
// chain (a folded address constant, a pointer to member, a static_cast
// toward the derived class): the derivation of the derived class from the
// base must be accessible here, or message (270, 1294) is given as a
// discretionary error. toward_base: only a conversion of class pointers to
// the base (of member pointers to the derived class) is checked, the
// implicit direction; otherwise only the other one. False after a message.
bool check_related_class_access(il_type* target, il_type* source, bool toward_base, int message,
                                const source_position* pos);
