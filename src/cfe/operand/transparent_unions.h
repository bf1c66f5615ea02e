// GNU C transparent union parameters: an argument whose type is one of the
// union's member types is passed as the union, initialized through that
// member.
#pragma once

struct il_field;
struct il_type;
struct operand;

// The member an argument converts to: in member order, the first whose
// type is compatible with the argument's, or the first pointer member that
// takes a null pointer constant or a pointer (to a compatible type or void)
// without dropping qualifiers; failing those, the first pointer member
// that only drops qualifiers. Null when there is none.
il_field* find_transparent_union_member(il_type* union_type, const operand* argument);

// Converts an argument for a transparent union parameter; false (the
// operand untouched) when no member takes it.
bool convert_transparent_union_argument(operand* o, il_type* union_type);
