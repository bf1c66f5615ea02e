// The GNU C cast to a union type: (union U)x builds a U from the member
// whose type is x's.
#pragma once

struct il_field;
struct il_type;
struct operand;

// The named member of the union whose type is the operand's (top-level
// qualifiers aside); null when there is none.
il_field* find_union_member_for_cast(il_type* union_type, const operand* o);
// The operand becomes a union value initialized through that member: a
// constant where the member's value is one, else a temporary.
void make_union_from_member(il_type* union_type, il_field* member, operand* o);
