// Conversions that involve class operands or class targets: the implicit
// conversion sequences of overload resolution (a copy of the same class,
// a converting constructor as a user-defined conversion, references bound
// to class objects), and the conversion of an operand to a class type by
// copy-initialization.
#pragma once

struct il_type;
struct implicit_conversion;
struct operand;

// The conversion of the operand (or of a value of source_type) to the
// parameter type when either side is a class; fills result and answers
// its rank.
int class_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                              implicit_conversion* result);

// Whether the source class is the target class or derived from it.
bool class_is_same_or_derived(const il_type* source, const il_type* target);

// The operand becomes the value of a new object of the class, initialized
// from it (a bitwise copy, or a temporary that a constructor initializes).
// Failures are reported (417, 290, 310, 335) and leave an error operand.
void convert_operand_to_class(operand* o, il_type* cls, bool direct, int message);
// A class operand converted to a type that is not a class (through a
// conversion function); 415 when the class has none.
void convert_class_operand_to_nonclass(operand* o, il_type* target, int message);
