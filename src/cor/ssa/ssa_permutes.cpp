// 16-byte VMX constants and the permute patterns the vector steps build.
#include "cor/ssa/ssa_permutes.h"

#include <algorithm>
#include <cstdio>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_graph.h"

namespace {

// Converts 16-byte vector constants between literal TNs, graph nodes and plain byte arrays, and
// builds or recognises permute controls in that byte form. Reading goes from a node to its literal
// TN to the bytes; writing goes from the bytes to a hexadecimal text that the same reader accepts.
// The last two functions edit the graph, keeping an instruction's operand TNs parallel to its
// node's kids and the use lists in step with both.
int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

}  // namespace

// A numeric value takes precedence over the symbol text. Its most significant byte comes first:
// 0x01020304 gives 01 02 03 04 four times. On a false return `out` may already be partly
// overwritten.
bool literal_vector_bytes(const TN *tn, Vec_Bytes &out) {
  if (!tn || !(tn->flags & TN_LIT)) return false;
  if (tn->flags & TN_HAS_VALUE) {
    const uint32_t w = (uint32_t)tn->value;
    for (int i = 0; i < 16; ++i) out[(size_t)i] = (uint8_t)(w >> (24 - 8 * (i % 4)));
    return true;
  }
  const char *text = tn->sym;
  if (!text) return false;
  for (int i = 0; i < 16; ++i) {
    const int hi = hex_digit(text[2 * i]);
    // The second digit is read only after a valid first one, so a short text is never read past
    // its terminator.
    const int lo = hi < 0 ? -1 : hex_digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[(size_t)i] = (uint8_t)(hi << 4 | lo);
  }
  return text[32] == '\0';
}

namespace {

bool value_leaf(const CNode *n) {
  return n && n->kind == NODE_LIT && (n->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

// A vector built from literal elements of k bytes, as the code generator
// builds it: words in order with the last one repeated, or one element
// spread over the vector.
bool packed_literal_bytes(const CNode *n, Vec_Bytes &out) {
  const size_t count = n->kids.size();
  // The last kid is the element width in bytes, the one to four before it are the elements.
  if (count < 2 || count > 5 || !value_leaf(n->kids[count - 1])) return false;
  const int k = n->kids[count - 1]->tn->value;
  const size_t elements = count - 1;
  if (k != 4 && !(elements == 1 && (k == 1 || k == 2))) return false;
  for (size_t i = 0; i < elements; ++i)
    if (!value_leaf(n->kids[i])) return false;
  for (int i = 0; i < 16; ++i) {
    // Two words A and B fill the vector as A B B B.
    const size_t e = k == 4 ? std::min((size_t)(i / 4), elements - 1) : 0;
    const uint32_t v = (uint32_t)n->kids[e]->tn->value;
    // Takes the element's bytes from the top down: for k = 2 and v = 0x1234, even positions get
    // 0x12 and odd ones 0x34.
    out[(size_t)i] = (uint8_t)(v >> (8 * (k - 1 - i % k)));
  }
  return true;
}

}  // namespace

bool node_vector_bytes(const CNode *n, Vec_Bytes &out) {
  if (!n) return false;
  if (n->kind == NODE_INS && n->opcode == OP_SCALARTOVECTOR && n->tn && n->tn->size == 16)
    return packed_literal_bytes(n, out);
  // The read-only data base may follow the literal.
  if (n->kind == NODE_INS && n->opcode == OP_VLDLIT && literal_value_kids(n) == 1 && n->tn &&
      n->tn->size == 16)
    n = n->kids[0];
  // A literal load that failed the test above is still an instruction here, so the kind check
  // rejects it.
  return n && n->kind == NODE_LIT && literal_vector_bytes(n->tn, out);
}

std::string vector_literal_text(const Vec_Bytes &bytes) {
  // 32 digits plus the terminator; each step overwrites the terminator left by the one before.
  char text[33];
  for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[(size_t)i]);
  return text;
}

TN *vector_literal_tn(const Vec_Bytes &bytes) { return Gen_Sym_Lit_TN(vector_literal_text(bytes).c_str(), false); }

Vec_Bytes splat_control(int element_size, int element) {
  Vec_Bytes c{};
  const int count = 16 / element_size;
  // Wraps the element into range, negative ones too: with 4-byte elements, 5 becomes 1 and -1
  // becomes 3.
  element = ((element % count) + count) % count;
  for (int i = 0; i < 16; ++i) c[(size_t)i] = (uint8_t)(element * element_size + i % element_size);
  return c;
}

// A start of 3 gives 3 to 18, where indexes from 16 on select bytes of the second source.
Vec_Bytes shift_control(int start) {
  Vec_Bytes c{};
  for (int i = 0; i < 16; ++i) c[(size_t)i] = (uint8_t)(start + i);
  return c;
}

bool word_splat_lane(const Vec_Bytes &control, bool same_sources, int &lane) {
  // A permute uses only the low five bits of each control byte.
  const int first = control[0] & 0x1f;
  if (first % 4) return false;
  for (int i = 0; i < 16; ++i)
    if ((control[(size_t)i] & 0x1f) != first + i % 4) return false;
  if (!same_sources && first >= 16) return false;
  // With equal sources, a first index of 20 names the same word as 4, so the lane is 1.
  lane = first / 4 % 4;
  return true;
}

bool elementwise_vector_opcode(int op) {
  // The range tests depend on the order of the opcode enumeration: an opcode added inside a range
  // counts as element-wise.
  return (op >= OP_VFLTSS && op <= OP_VFMPYSSS) || op == OP_VSEL || (op >= OP_VRECIPESS && op <= OP_VRSQRTSSS) ||
         (op >= OP_VFABSSS && op <= OP_VTRUNCUSS) || (op >= OP_VBNOT && op <= OP_VBANDN) || op == OP_VBXOR ||
         (op >= OP_VUADD && op <= OP_VISUB) || (op >= OP_VIMPY && op <= OP_VINEGMPY_ADD) || op == OP_VIGT ||
         op == OP_VIEQ || op == OP_VUGT || (op >= OP_VUADD1 && op <= OP_VUSUB2) || op == OP_VUADD8 ||
         op == OP_VUSUB8;
}

CNode *new_value_node(const CNode *like, int opcode, std::initializer_list<CNode *> kids, BB_Info *block) {
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = opcode;
  ins->source = like->insch->ins->source;
  int i = 0;
  for (CNode *k : kids) ins->ops[i++] = k->tn;
  ins->result = gen_tn_like(like->tn);
  ins->result->definer = ins;
  CNode *n = block ? insert_at_end(block, ins) : insert_before(const_cast<CNode *>(like), ins);
  n->kids.assign(kids.begin(), kids.end());
  attach_uses(n);
  return n;
}

void rebuild_node(CNode *c, int opcode, std::initializer_list<CNode *> kids, const char *label) {
  // Must run while the old kids are still in place, since they are the nodes whose use lists name
  // this one.
  detach_uses(c);
  INS *old = c->insch->ins;
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = opcode;
  ins->source = old->source;
  // Keeping the result TN lets instructions that read it stay unchanged.
  ins->result = old->result;
  int i = 0;
  for (CNode *k : kids) ins->ops[i++] = k->tn;
  c->insch->ins = ins;
  c->opcode = opcode;
  c->kids.assign(kids.begin(), kids.end());
  c->hash_valid = false;
  attach_uses(c);
  ctxt.optimisation_happens = true;
  if (ctxt.trace_word & 0x2) trace_node(label, 0, c);
}
