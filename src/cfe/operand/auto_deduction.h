// Deduction of an "auto" placeholder from an initializer operand, as
// template-argument deduction does it for a non-class argument: the
// declared type (auto, cv auto, auto *, auto &, const auto &, auto &&, and
// pointers to those) is matched against the operand's type.
#pragma once

struct il_type;
struct operand;

// On success *placeholder_value is what the placeholder stands for and
// *deduced the declared type with it substituted; false when the type
// cannot be deduced.
bool deduce_auto_type(const operand* o, il_type* declared, il_type** placeholder_value, il_type** deduced);
