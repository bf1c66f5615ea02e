// Exception handling in the trees: cleanup states with their landing pads
// (TO_CLEANUP markers), try statements as TO_TRY regions with their
// handlers, throw and rethrow as calls of the run-time library, and the
// terminate region that guards a routine's landing code.
#pragma once

struct ND;
struct il_expr_node;
struct il_routine;
struct il_statement;

// Routine start: forgets the previous routine's states; answers whether
// exception handling is on for the routine. A routine whose exception
// specification lists types has its body translated inside that region.
bool Tran_EH_Routine_Start(il_routine* r);
// Routine end: the region holding the routine's landing code (joined after
// the routine's body), or null when there is none.
ND* Tran_EH_Routine_End();

// The routine's body under its exception specification: a routine that
// throws nothing has its body in a region whose exceptions terminate the
// program; one that lists types lets those out and hands anything else to
// "__cxa_call_unexpected".
ND* Tran_EH_Exception_Spec(il_routine* r, ND* body);
ND* Tran_Try_Statement(il_statement* s);
ND* Tran_Throw(il_expr_node* e);
// The lowered markers: caught object, thrown object, end of a handler, end
// of a try statement.
ND* Tran_EH_Construct(il_expr_node* e);
