// 16-byte VMX constants on the SSA graph: the bytes of a vector literal or
// permute control, the literal TN of a given byte pattern, the controls of
// the fixed permute patterns, and rebuilding a node in place.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

struct BB_Info;
struct CNode;
struct TN;

using Vec_Bytes = std::array<uint8_t, 16>;

// The bytes of a 16-byte literal TN: a text of 32 hexadecimal digits, or a
// 32-bit value repeated in every word. False for anything else.
bool literal_vector_bytes(const TN *tn, Vec_Bytes &out);
// The bytes of a node that holds a known vector: a literal leaf, a vector
// literal load (OP_VLDLIT) of one, or a vector packed from literals.
bool node_vector_bytes(const CNode *n, Vec_Bytes &out);
// The literal TN of the bytes (a hexadecimal text).
TN *vector_literal_tn(const Vec_Bytes &bytes);
std::string vector_literal_text(const Vec_Bytes &bytes);

// Controls of a permute of one vector with itself (or of two vectors).
Vec_Bytes splat_control(int element_size, int element);
Vec_Bytes shift_control(int start);

// Whether the control (bytes) splats word `lane` of its first source when
// both sources are the same node (lane taken modulo 4), or of a lane of
// the first source otherwise.
bool word_splat_lane(const Vec_Bytes &control, bool same_sources, int &lane);

// The element-wise vector operations: lane i of the result depends only on
// lane i of the operands, for any lane size down to a byte.
bool elementwise_vector_opcode(int opcode);

// A new instruction computing opcode(kids) into a new TN shaped like the
// result of `like`, with its source tree: before `like`, or at the end of
// `block` when one is given.
CNode *new_value_node(const CNode *like, int opcode, std::initializer_list<CNode *> kids, BB_Info *block = nullptr);

// Rebuilds an instruction node in place with a new opcode and kids, the
// same result TN and source tree; the graph's uses follow. The edit trace
// (-tt33,0x2) shows the node under `label`.
void rebuild_node(CNode *c, int opcode, std::initializer_list<CNode *> kids, const char *label = "rebuild");
