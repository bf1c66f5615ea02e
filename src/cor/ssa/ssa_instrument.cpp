// Alignment traps and profile instrumentation (-Xcheck). The instructions
// are placed in the routine's ACIR blocks: the profile counters before the
// graph is built, so that the rounds see them as ordinary code; the
// timers, call counters and traps once the rounds are over. Each routine's
// data objects go into the file's data stream.
#include "cor/ssa/ssa_instrument.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/output/asm_output.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "pwr/cor/mop_codes.h"

namespace {

constexpr int T_ALIGNMENT_CHECK = 24;
constexpr int T_PROFILE_INCREMENT = 318;

// The instructions stand for no source expression of their own.
ND *no_source() { return Make_Int_Const_Node(0, BETYPE_U4); }

INS *make(int opcode, int size, int count, TN *a = nullptr, TN *b = nullptr, TN *c = nullptr, TN *d = nullptr) {
  return Gen_Op_INS(no_source(), opcode, nullptr, size, true, false, count, a, b, c, d);
}

TN *lit(int32_t v) { return Gen_Lit_TN(v, 4); }

// Appends instructions to a block in order: after `at`, or at the block's
// start (null) or end.
struct Placer {
  BB *bb;
  INSCH *at;
  bool at_start;
  INS *put(INS *ins) {
    if (at) at = Insert_INS(ins, at, bb, false, nullptr);
    else if (at_start && bb->first) at = Insert_INS(ins, bb->first, bb, true, nullptr);
    else at = Insert_INS(ins, bb->last, bb, false, nullptr);
    return ins;
  }
};

Placer block_start(BB *bb) { return Placer{bb, nullptr, true}; }
Placer block_end(BB *bb) { return Placer{bb, bb->last, false}; }

BB *acir_entry() {
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (bb->flags & BBF_ENTRY) return bb;
  return nullptr;
}

std::string object_name(const char *suffix) { return std::string(ctxt.routine) + suffix; }

// The symbol literal of a data object of the routine.
TN *object_literal(const std::string &name) { return Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false); }

// Counters are written by the program: the sections are writable data.
void emit_object(const char *section, const std::string &text) {
  print_data_stream("\t.section\t%s,\"aw\"\n%s", section, text.c_str());
}

// word += 1 for the word at symbol + offset (offset a register or null).
void increment_word(Placer &p, TN *symbol, int32_t offset) {
  TN *address = p.put(make(OP_ILDLIT, 4, 1, symbol))->result;
  INS *load;
  TN *index = nullptr;
  if (offset) {
    index = p.put(make(OP_ILDLIT, 4, 1, lit(offset)))->result;
    load = p.put(make(OP_LOAD, 4, 2, address, index));
  } else {
    load = p.put(make(OP_LOAD, 4, 1, address));
  }
  load->result->flags |= TN_LOAD;
  TN *sum = p.put(make(OP_IADD, 4, 2, load->result, lit(1)))->result;
  INS *store = index ? p.put(make(OP_STORE, 4, 3, sum, address, index)) : p.put(make(OP_STORE, 4, 2, sum, address));
  store->result->flags |= TN_STORE | TN_DUMMY;
}

TN *read_time_base(Placer &p) {
  INS *t = p.put(make(OP_MACHINE, 4, 1, lit(MOP_raw_mftb)));
  INS *copy = p.put(make(OP_COPY, 4, 1, t->result));
  // Read where it stands: never merged with another reading nor kept
  // across a call in place of a new one.
  t->result->flags |= TN_VOLATILE;
  copy->result->flags |= TN_VOLATILE;
  return copy->result;
}

void call_dump_routine(Placer &p) {
  const char *name = "vexa_dump_pgo_data";
  ND *call = Make_Node_1(TO_CALL, Make_ID_Node(Extern_Routine_ST(name)), 0);
  INS *init = p.put(Gen_Op_INS(call, OP_INITCALL, nullptr, 4, true, false, 0));
  init->result->flags |= TN_CALL | TN_DUMMY;
  INS *vcall =
      p.put(Gen_Op_INS(call, OP_VCALL, nullptr, 4, true, false, 1, object_literal(std::string(".") + name)));
  vcall->result->flags |= TN_CALL | TN_DUMMY;
}

// Low bits the value's known bits promise to be zero: 2, 3 or 4 (an
// alignment of 4, 8 or 16 bytes), or 0.
int promised_zero_bits(uint32_t bits_mask) {
  int n = 0;
  for (uint32_t low : {0x3u, 0x7u, 0xfu})
    if ((bits_mask & low) == 0) ++n;
  return n ? n + 1 : 0;
}

void trap_unless_aligned(Placer &p, TN *value, int zero_bits) {
  TN *low = p.put(make(OP_RLINM, 4, 4, value, lit(0), lit(32 - zero_bits), lit(31)))->result;
  INS *trap = p.put(make(OP_VMACHINE, 4, 4, lit(MOP_twi), lit(3), low, lit(0)));
  trap->result->flags |= TN_DUMMY;
}

}  // namespace

void insert_alignment_checks(int stack_only) {
  if (std::string(ctxt.routine).rfind("_ZThn", 0) == 0) return;
  BB *entry = acir_entry();
  if (!entry) return;
  Placer p = block_start(entry);
  // The stack pointer is kept 16-byte aligned by every routine.
  TN *sp = Irb_TNs().stack;
  if (sp && (stack_only || optimisation_allowed(T_ALIGNMENT_CHECK))) {
    if (!stack_only) optimisation_done(nullptr, T_ALIGNMENT_CHECK, __LINE__);
    trap_unless_aligned(p, sp, 4);
  }
  if (stack_only) return;
  // Values live on entry whose known bits promise an alignment. A value
  // that promises none is not checked: a check of bits nothing promises
  // would trap on valid values.
  for (auto &[number, node] : ctxt.live_in) {
    if (!node || !node->tn || node->tn == sp || node->tn->size != 4 || node->users.empty()) continue;
    const int zero_bits = promised_zero_bits(node->bits_mask);
    if (!zero_bits || !optimisation_allowed(T_ALIGNMENT_CHECK)) continue;
    optimisation_done(node, T_ALIGNMENT_CHECK, __LINE__);
    trap_unless_aligned(p, node->tn, zero_bits);
  }
}

void insert_profile_instrumentation(int kind) {
  const char *routine = ctxt.routine;
  if (kind == 1 || kind == 2) {
    const std::string name = object_name(kind == 1 ? "$time" : "$count");
    emit_object(kind == 1 ? "timing" : "counts",
                "\t.string \"" + std::string(routine) + "\"\n\t" + name + ": .long 0\n");
    TN *symbol = object_literal(name);
    BB *entry = acir_entry();
    if (!entry) return;
    if (kind == 2) {
      Placer p = block_end(entry);
      increment_word(p, symbol, 0);
      return;
    }
    Placer start = block_start(entry);
    TN *t0 = read_time_base(start);
    for (BB *bb = PU().first_bb; bb; bb = bb->next) {
      if (bb->kind != BB_RETURN) continue;
      Placer p = block_end(bb);
      TN *address = p.put(make(OP_ILDLIT, 4, 1, symbol))->result;
      INS *load = p.put(make(OP_LOAD, 4, 1, address));
      load->result->flags |= TN_LOAD;
      TN *now = read_time_base(p);
      TN *spent = p.put(make(OP_ISUB, 4, 2, now, t0))->result;
      TN *sum = p.put(make(OP_IADD, 4, 2, load->result, spent))->result;
      INS *store = p.put(make(OP_STORE, 4, 2, sum, address));
      store->result->flags |= TN_STORE | TN_DUMMY;
    }
    return;
  }
  // One counter per block, by the block's id for profile counts (the
  // number the IR builder gave it, which the ".pgo" labels of a later
  // compile read back); the last counter is shared by the blocks made after
  // the IR builder, which have none. Ids are not dense once blocks were
  // merged: the counters cover the largest.
  int32_t n = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) n = std::max(n, bb->pgo_index + 2);
  if (!PU().first_bb) return;
  // The name padded to a word, the block count, one word per block.
  const std::string name = object_name("$profile");
  const size_t with_nul = std::string(routine).size() + 1;
  // Every piece is a whole number of words: a word-aligned section keeps
  // the counters aligned without padding between the pieces.
  emit_object(".profile", "\t.balign 4\n\t.string \"" + std::string(routine) + "\"\n\t.zero " +
                              std::to_string((4 - with_nul % 4) % 4) + "\n" + name + ": .long " + std::to_string(n) +
                              "\n\t.zero " + std::to_string(4L * n) + "\n");
  TN *symbol = object_literal(name);
  const bool is_main = std::string(routine) == "main";
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!optimisation_allowed(T_PROFILE_INCREMENT)) break;
    optimisation_done(nullptr, T_PROFILE_INCREMENT, __LINE__);
    int32_t k = bb->pgo_index;
    if (k <= 0 || k > n - 1) k = n - 1;
    Placer p = block_end(bb);
    increment_word(p, symbol, 4 * k);
    if (is_main && bb->kind == BB_RETURN) call_dump_routine(p);
  }
}
