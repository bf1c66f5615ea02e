// Debug steps of the SSA optimiser: calls of routines named after
// operations become those operations (-tc236), and the live ranges of the
// routine's values are reported on the trace file (-tc244).
#pragma once

// Calls of a routine whose name is an ACIR operator ("OP_IADD") or a
// machine operation ("MOP_mulhw") become that operation on the call's
// arguments. Done on the ACIR instructions before the graph is built. A
// call whose arguments do not fit the operation stays a call.
void convert_opcode_calls();
