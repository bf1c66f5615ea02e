// Routine emission and the directives that frame the routines of a file.
#include "cor/cg/emit.h"
#include "cor/cg/known_values.h"
#include "cor/cg/machine_macro.h"

#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/inline_asm.h"
#include "com/ir/opcodes.h"
#include "com/ir/profile_store.h"
#include "com/ir/pu_ir.h"
#include "com/ir/scope_stack.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/exception_tables.h"
#include "com/irb/eh_tables.h"
#include "cor/cg/frame_code.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/output/asm_output.h"
#include "cor/output/code_sections.h"
#include "cor/sched/list_sched.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

int32_t CG_Label_Base;
int32_t CG_Instruction_Count;

namespace {

// Per-routine emission state.
struct Emission {
  std::vector<CGINS *> entry, frame, exit, ret;
  int32_t frame_size = 0;
  int32_t routine_number = 0;
  // Estimated byte offsets of the blocks; far branches when the routine
  // is longer than a conditional branch reaches.
  std::unordered_map<const BB *, int32_t> offset;
  std::unordered_map<const TN *, BB *> label_block;
  BB *current = nullptr;
  bool far = false;
  bool eh = false;  // exception tables are written
  // The common return (-Xretpts): every return block but the chosen one
  // branches to the single epilogue, which carries the "..LCRET." label.
  bool common_return = false;
  BB *chosen_return = nullptr;
  std::string common_label;
  // -Xpgolabels: blocks are labelled by their profile count index, with
  // the counts of the routine's profile record when it has one.
  bool pgo_labels = false;
  const PGO_Record *profile = nullptr;
  std::unordered_set<int32_t> pgo_written;
  // -Xretpts=0: the return blocks that a call may have passed through
  // reload the link register; the others return through the value the
  // entry found there.
  bool restore_lr_everywhere = true;
  std::unordered_set<const BB *> restores_lr;
};
Emission em;
int32_t far_label_count;  // numbers the "..LB.%d" labels of the file

bool writes_nothing(int op) {
  return op == OP_NOOP_START || op == OP_NOOP_STOP || op == OP_NOOP_INITCALL || op == OP_NOOP_COPY ||
         op == OP_ADDR_UPDATE || op == OP_PLACEHOLDER || op == MOP_anchored_use;
}

int32_t list_bytes(const std::vector<CGINS *> &list) {
  int32_t n = 0;
  for (const CGINS *c : list) n += writes_nothing(c->ins->opcode) ? 0 : 4;
  return n;
}

// Whether a conditional branch from the end of the current block reaches
// the target block.
bool out_of_reach(const TN *label) {
  if (!em.far || !em.current) return false;
  auto t = em.label_block.find(label);
  if (t == em.label_block.end()) return false;
  // The branch lies between the start and the end of its block: measure
  // from the far end, so the distance is never understated.
  BB *next = em.current->next;
  const int32_t start = em.offset[em.current];
  const int32_t end = next ? em.offset[next] : em.offset[nullptr];
  const int32_t to = em.offset[t->second];
  const int32_t distance = to >= end ? to - start : end - to;
  return distance > 32767;
}

bool file_local(const ST *s) { return ST_sclass(s) == SCLASS_STATIC; }

const char *routine_name(const ST *s) { return s && s->name ? s->name : "__NO_NAME_PU"; }

TN *lit(int32_t v) { return Gen_Lit_TN(v, 4); }

// The routine's symbol: the current routine's, else its first entry's.
ST *pu_symbol() {
  ST *s = Cur_PU ? Cur_PU->pu_st : nullptr;
  for (BB *b = PU().first_bb; b && !s; b = b->next)
    if ((b->flags & BBF_ENTRY) && b->entry) s = b->entry->st;
  return s;
}

// The text of an inline-asm instruction.
const char *asm_text(const CGINS *cg) {
  const Inline_Asm *a = Inline_Asm_Of_Call(cg->ins->source);
  return a && a->text ? a->text : "";
}


// Whether an instruction may leave another return address in the link
// register: calls, branches that link, moves into it, and code whose
// instructions the compiler does not see (asm text, machine macros).
bool may_set_lr(const CGINS *c) {
  const int op = c->ins->opcode;
  if (op == MOP_asm || op == MOP_mtlr || Is_Machine_Macro(op) || Asm_Function_Call_Text(c)) return true;
  const Op_Desc *d = Op_Desc_Of(op);
  if (!d) return !writes_nothing(op);
  if (d->flags & MDF_CALL) return true;
  const char *m = d->mnemonic;
  const size_t n = m ? std::strlen(m) : 0;
  return n > 1 && m[0] == 'b' && m[n - 1] == 'l';
}

// The link-register restore analysis: the blocks a block with a call (or
// a landing pad, entered from a call) reaches by its successors.  Every
// block restores when the routine has one return block, when all its
// return blocks hold calls, without optimisation, under -Xprof, -Xretpts
// or -Xcallprof, or when the prologue itself calls save routines.
void find_lr_restores() {
  em.restores_lr.clear();
  em.restore_lr_everywhere = true;
  const bool optimising = Cur_PU_Is_Optimised();
  if (CG_Frame.leaf || !optimising || ctrl_num(CTRL_prof) || ctrl_num(CTRL_retpts) || ctrl_num(CTRL_callprof) > 0 ||
      Mc_Used || Mc_Mflr)
    return;
  auto holds_call = [](const BB *b) {
    if (b->flags & BBF_LANDING) return true;
    for (const CGINS *c = b->cg_first; c; c = c->next)
      if (may_set_lr(c)) return true;
    return false;
  };
  int returns = 0, with_call = 0;
  std::vector<const BB *> work;
  for (BB *b = PU().first_bb; b; b = b->next) {
    const bool call = holds_call(b) || (b->label && (b->label->flags_c & C_ADDR_TAKEN));
    if (b->kind == BB_RETURN && b->number > 0) {
      ++returns;
      with_call += call;
    }
    if (call && em.restores_lr.insert(b).second) work.push_back(b);
  }
  if (returns <= 1 || returns == with_call) return;
  auto reach = [&](const BB *s) {
    if (s && em.restores_lr.insert(s).second) work.push_back(s);
  };
  while (!work.empty()) {
    const BB *b = work.back();
    work.pop_back();
    switch (b->kind) {
      case BB_RETURN: break;
      case BB_GOTO:
        // A block without a target falls into the next one.
        reach(b->target ? b->target : b->next);
        break;
      case BB_DOHEAD: case BB_DOTAIL:
        reach(b->target);
        reach(b->second);
        reach(b->next);
        break;
      case BB_LOGIF:
        reach(b->target);
        reach(b->false_target);
        break;
      case BB_VARGOTO:
        // Without a table of targets it may go to any block.
        if (!b->targets || b->ntargets <= 0) return;
        for (int i = 0; i < b->ntargets; ++i) reach(b->targets[i]);
        break;
      default: return;
    }
  }
  em.restore_lr_everywhere = false;
}

void write(const CGINS *cg) {
  int op = cg->ins->opcode;
  if (em.eh && (cg->part_flags & CGP_CALL_SITE)) EH_Call_Site(cg);
  if (DwarfHooks.ScopeChangeDebug) DwarfHooks.ScopeChangeDebug(cg);
  if (writes_nothing(op)) return;
  if (op == MOP_bc || op == MOP_bcctrnz) {
    static const char *const by_bo[32] = {"bdnz%s", "bdnz%s", "bdz%s", "bdz%s", "b%s",   "b%s",   "b%s-",  "b%s+",
                                          "bdnz%s", "bdnz%s", "bdz%s", "bdz%s", "b%s",   "b%s",   "b%s-",  "b%s+",
                                          "bdnz",   "bdnz",   "bdz",   "bdz",   "b",     "b",     "b",     "b",
                                          "bdnz-",  "bdnz-",  "bdz-",  "bdz-",  "b",     "b",     "b",     "b"};
    static const char *const names[2][4] = {{"ge", "le", "ne", "??"}, {"lt", "gt", "eq", "??"}};
    int bo = cg->ins->ops[0]->value & 31;
    const int bi = cg->ins->ops[1]->value;
    const bool far = out_of_reach(cg->ins->ops[3]);
    // Too far for the conditional form: the inverted branch over an
    // unconditional one (a count-register test inverts its zero test).
    // A predicted branch keeps its prediction for the target: the
    // inverted one over the jump is predicted the other way.
    if (far) bo ^= (bo & 4) ? ((bo & 2) ? 9 : 8) : 2;
    char mnemonic[16];
    std::snprintf(mnemonic, sizeof mnemonic, by_bo[bo], names[(bo >> 3) & 1][bi & 3]);
    if (far) {
      const int label = ++far_label_count;
      print_asm("\t%s\t%d, ..LB.%d # bc %d,%d\n", mnemonic, bi / 4, label, bo, bi);
      print_asm("\tb\t%s\n..LB.%d:\n", Operand_Text(3, TEXT_ASM, cg).c_str(), label);
      CG_Instruction_Count += 2;
      return;
    }
    print_asm("\t%s\t%d, %s # bc %d,%d\n", mnemonic, bi / 4, Operand_Text(3, TEXT_ASM, cg).c_str(), bo, bi);
    ++CG_Instruction_Count;
    return;
  }
  if (Is_Machine_Macro(op)) {
    Emit_Machine_Macro(cg);
    return;
  }
  if (const char *text = Asm_Function_Call_Text(cg)) {
    Emit_Asm_Function(text, cg);
    return;
  }
  if (op == MOP_asm) {
    const char *text = asm_text(cg);
    print_asm("\t%s\n", text);
    CG_Instruction_Count += Count_Asm_Statements(text);
    return;
  }
  if (Write_CGINS_Line(cg)) ++CG_Instruction_Count;
}

void write_list(const std::vector<CGINS *> &list) {
  for (CGINS *c : list) write(c);
}

std::vector<CGINS *> list_of(BB *bb) {
  std::vector<CGINS *> out;
  for (CGINS *c = bb ? bb->cg_first : nullptr; c; c = c->next) out.push_back(c);
  return out;
}

// The stack allocation of the entry list and the release of the exit
// list.
void build_frame_lists(int32_t size) {
  TN *sp = CG_Reg_TN("sp", 8);
  const bool fits = Frame_Fits(size, CG_Frame.leaf, CG_Frame.save_cr);
  TN *r11 = CG_Reg_TN("r11", 8);
  if (!fits || CG_Frame.uses_fp) em.entry.push_back(New_Fixed_CGINS(MOP_or, r11, 2, sp, sp));
  if (fits) {
    em.entry.push_back(New_Fixed_CGINS(MOP_stdu, sp, 3, sp, sp, lit(-size)));
  } else {
    TN *r12 = CG_Reg_TN("r12", 8);
    int32_t neg = -size;
    em.entry.push_back(New_Fixed_CGINS(MOP_addis, r12, 2, CG_Reg_TN("r0", 4), lit((neg >> 16) & 0xffff)));
    if (neg & 0xffff) em.entry.push_back(New_Fixed_CGINS(MOP_oril, r12, 2, r12, lit(neg & 0xffff)));
    em.entry.push_back(New_Fixed_CGINS(MOP_stdux, sp, 3, sp, sp, r12));
  }
  if (CG_Frame.uses_fp) Append_Frame_Pointer_Setup(em.frame);
  if (fits && !CG_Frame.uses_fp) {
    em.exit.push_back(New_Fixed_CGINS(MOP_addi, sp, 2, sp, lit(size)));
    return;
  }
  if (fits && CG_Frame.realign_amount <= 0) {  // a realigned r31 is not the frame's top: take the back chain
    TN *base = CG_Frame.has_alloca ? CG_Reg_TN("r31", 8) : sp;
    em.exit.insert(em.exit.begin(), New_Fixed_CGINS(MOP_addi, r11, 2, base, lit(size)));
  } else {
    em.exit.insert(em.exit.begin(), New_Fixed_CGINS(MOP_ld, r11, 2, sp, lit(0)));
  }
  em.exit.push_back(New_Fixed_CGINS(MOP_or, sp, 2, r11, r11));
}

// Level 2 labels every routine, level 1 those the profile counted; the
// file's static constructors and destructors are never labelled.
void choose_profile_labels() {
  em.pgo_labels = false;
  em.profile = nullptr;
  em.pgo_written.clear();
  const int32_t level = ctrl_num(CTRL_pgolabels);
  if (level < 1) return;
  const char *n = routine_name(pu_symbol());
  for (const char *skip : {"__NO_NAME_PU", "__sti__", "__std__"})
    if (std::strstr(n, skip)) return;
  em.profile = PGO_Find_Routine_Named(n);
  em.pgo_labels = level >= 2 || (em.profile && !em.profile->counts.empty());
}

// ".pgo<index><routine>": the routine's name keeps the labels of two
// routines of a file apart, and a block copied after the IR builder numbered
// it is labelled once, where it comes first.
void write_profile_label(const BB *bb) {
  const int32_t k = bb->pgo_index;
  if (!em.pgo_labels || k < 2 || !em.pgo_written.insert(k).second) return;
  const char *n = routine_name(pu_symbol());
  if (!em.profile) {
    print_asm(".pgo%d%s:\n", k, n);
    return;
  }
  const std::vector<uint32_t> &counts = em.profile->counts;
  print_asm(".pgo%d%s: # hits=%u\n", k, n, size_t(k) < counts.size() ? counts[k] : 0u);
}

}  // namespace

void Note_Instruction_Written() { ++CG_Instruction_Count; }

TN *BB_Label_TN(BB *bb) {
  char name[32];
  std::snprintf(name, sizeof name, "..L.%d", bb->number + CG_Label_Base);
  bb->flags |= 0x800;
  TN *tn = Gen_Sym_Lit_TN(name, false);
  em.label_block[tn] = bb;
  return tn;
}

void Init_Code_Emission() {
  choose_profile_labels();
  em.entry.clear();
  em.frame = list_of(CG_Prologue_BB);
  em.exit = list_of(CG_Epilogue_BB);
  em.ret.clear();
  CG_Instruction_Count = 0;
  ++em.routine_number;
  em.current = nullptr;
  // A routine without calls is never on the stack while an exception
  // unwinds it: it gets no tables.
  em.eh = EH_Tables_On() && !EH_Tables().calls.empty();
  if (em.eh) EH_Begin_PU(em.routine_number);
  em.ret.push_back(New_Fixed_CGINS(MOP_blr, nullptr, 2, lit(20), lit(0)));
  // -Xcallprof: the call-profile marker pair heads the entry code.
  if (ctrl_num(CTRL_callprof) > 0) {
    em.entry.push_back(New_Fixed_CGINS(MOP_nop, nullptr, 0));
    em.entry.push_back(New_Fixed_CGINS(MOP_cror_e_le, nullptr, 3, lit(16), lit(16), lit(16)));
  }
  // Saves through the out-of-line routines run before the stack
  // allocation, restores after its release; the last restore routine
  // entered by a branch returns in the routine's place.
  for (CGINS *c : {Mc_Mflr, Mc_Save_Gpr_Ptr, Mc_Save_Gpr_Call, Mc_Save_Fpr_Call})
    if (c) em.entry.push_back(c);
  const int32_t size = CG_Frame.frame_size;
  em.frame_size = size;
  if (size != 0) build_frame_lists(size);
  for (CGINS *c : {Mc_Rest_Gpr_Ptr, Mc_Rest_Gpr_Call, Mc_Rest_Fpr_Call})
    if (c) em.exit.push_back(c);
  if (Mc_Epilogue_Branches) em.ret.clear();
  // The common return: under `retpts` when the routine has two or more
  // return blocks, or always at `mopt` 1 and below; the last return block
  // in list order keeps the epilogue.
  int returns = 0;
  em.chosen_return = nullptr;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->kind == BB_RETURN && b->number > 0) {
      ++returns;
      em.chosen_return = b;
    }
  em.common_return = ctrl_num(CTRL_retpts) == 1 && returns > 0 && (returns >= 2 || ctrl_num(CTRL_mopt) <= 1);
  if (em.common_return) em.common_label = std::string("..LCRET.") + routine_name(pu_symbol());
  find_lr_restores();
  // Block offsets, as the text will be written.
  int32_t at = 0;
  em.offset.clear();
  for (BB *b = PU().first_bb; b; b = b->next) {
    em.offset[b] = at;
    if (b->flags & BBF_ENTRY) at += list_bytes(em.entry) + list_bytes(em.frame);
    // A conditional branch counts as the two instructions it may become,
    // so every estimated distance bounds the written one.
    for (CGINS *c = b->cg_first; c; c = c->next)
      at += writes_nothing(c->ins->opcode)            ? 0
            : c->ins->opcode == MOP_bc || c->ins->opcode == MOP_bcctrnz ? 8
            : Is_Machine_Macro(c->ins->opcode)       ? 4 * Machine_Macro_Size(c)
            : c->ins->opcode == MOP_asm              ? 4 * Count_Asm_Statements(asm_text(c))
            : Asm_Function_Call_Text(c)              ? 4 * Count_Asm_Statements(Asm_Function_Call_Text(c))
                                                       : 4;
    if (b->kind == BB_RETURN && b->number > 0)
      at += em.common_return && b != em.chosen_return ? 4 : list_bytes(em.exit) + list_bytes(em.ret);
  }
  em.offset[nullptr] = at;
  em.far = at > 32767;
  // After the sizes are counted, so each stays an upper bound.
  if (Known_Value_Cleanup_Wanted())
    for (BB *b = PU().first_bb; b; b = b->next) REMOVE_USELESS_ORU(b);
}

// -Xfillstack: before the prologue, every word of a frame that a 16-bit
// immediate reaches, below the stack pointer, gets the fill value in both
// of its halves.
void write_stack_fill() {
  const int32_t fill = ctrl_num(CTRL_fillstack);
  const int32_t f = em.frame_size;
  if (fill == 65536 || f <= 0 || f > 32767) return;
  print_asm("\tli %%r11, -%d\n", f);
  print_asm("\tli %%r0, %d\n", static_cast<int16_t>(fill & 0xffff));
  print_asm("\trlwimi %%r0, %%r0, 16, 0, 15\n");
  print_asm("1:\n");
  print_asm("\tstwx %%r0, %%r1, %%r11\n");
  print_asm("\taddic. %%r11, %%r11, 4\n");
  print_asm("\tblt 0, 1b\n");
}

void Emit_BB_Code(BB *bb) {
  em.current = bb;
  if (bb->flags & BBF_ENTRY) {
    ST *s = bb->entry ? bb->entry->st : nullptr;
    const char *n = routine_name(s);
    print_asm("\n");
    if (!s || !file_local(s)) print_asm("\t%s\t.%s\n", ".globl", n);
    print_asm("\t.section\t\".opd\",\"aw\"\n");
    Emit_Func_Descriptor(n);
    if (ctrl_num(CTRL_rodataintext) == 0) Emit_Literal_Block(n, true);
    Emit_Func_Start_Directives(s);
    Emit_Func_Label_Directives(s);
    if (em.eh) print_asm("..LFB%d:\n", em.routine_number);
    if (s && DwarfHooks.EmitLineLabel) {
      DwarfHooks.EmitLineLabel(s, s->line ? s->line : bb->entry ? bb->entry->first_line : 0);
      DwarfHooks.EmitGlobalSymbolDebug(s, s->username ? s->username : s->name);
    }
    write_stack_fill();
    write_list(em.entry);
    write_list(em.frame);
  }
  if (em.eh) EH_Note_Block(bb);
  if (bb->number > 0 && !(bb->flags & 0x400) && (bb->flags & 0x800)) print_asm("..L.%d:\n", bb->number + CG_Label_Base);
  if (bb->label && (bb->label->flags_c & C_ADDR_TAKEN)) print_asm("..Lb.%d:\n", (int)bb->label->label_no);
  write_profile_label(bb);
  // A label of the source (the translator names it) gets its DIE here,
  // where its code starts.
  if (bb->label && bb->label->username && DwarfHooks.EmitLabelDIE) DwarfHooks.EmitLabelDIE(bb->label);
  // The third scheduling pass, on the block as it is written; -Xmachssa
  // leaves it out.
  if (bb->number > 0 && ctrl_num(CTRL_machssa) == 0 && ctrl_num(CTRL_sched) >= 2) CG_Schedule(bb, 3);
  for (CGINS *c = bb->cg_first; c; c = c->next) write(c);
  if (bb->kind == BB_RETURN && bb->number > 0) {
    if (em.common_return && bb != em.chosen_return) {
      print_asm("\tb\t%s\n", em.common_label.c_str());
      ++CG_Instruction_Count;
      return;
    }
    if (em.common_return) print_asm("%s:\n", em.common_label.c_str());
    if (em.restore_lr_everywhere || em.restores_lr.count(bb)) {
      write_list(em.exit);
    } else {
      // The reload of the link register into r0 and its move back.
      TN *r0 = CG_Reg_TN("r0", 8);
      for (size_t i = 0; i < em.exit.size(); ++i) {
        const CGINS *c = em.exit[i];
        if (c->ins->opcode == MOP_mtlr) continue;
        if (c->ins->opcode == MOP_ld && c->ins->result == r0 && i + 1 < em.exit.size() &&
            em.exit[i + 1]->ins->opcode == MOP_mtlr)
          continue;
        write(c);
      }
    }
    write_list(em.ret);
  }
}

void Emit_PU_End() {
  ST *s = pu_symbol();
  const char *n = routine_name(s);
  if (em.eh) {
    print_asm("..LFE%d:\n", em.routine_number);
    int32_t entry = 0, saves = 0;
    for (const CGINS *c : em.entry) entry += writes_nothing(c->ins->opcode) ? 0 : 1;
    for (const CGINS *c : em.frame) saves += writes_nothing(c->ins->opcode) ? 0 : 1;
    Emit_EH_Tables({entry, saves, em.frame_size, CG_Frame.has_alloca, CG_Frame.realign_amount > 0});
    print_asm("\t%s\n", routine_text_directive(s));
  }
  print_asm("\t.size\t.%s,.-.%s\n", n, n);
}

void Emit_Jump_Tables() {
  bool any = false;
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (b->kind != BB_VARGOTO || !b->list_var || !b->list_var->name) continue;
    if (!any) {
      print_asm("\t%s\n", ".rodata");
      print_asm("\t%s\t%d\n", ".align", 4);
      print_asm("\t%s\t0\n", ".align");
      any = true;
    }
    print_asm("\t%s\t%d\n%s:\n", ".align", 4, b->list_var->name);
    for (int i = 0; i < b->ntargets; ++i)
      print_asm("\t%s\t..L.%d\n", ".long", (b->targets[i] ? b->targets[i]->number : 0) + CG_Label_Base);
  }
  if (any) print_asm("\t%s\n", routine_text_directive(Cur_PU ? Cur_PU->pu_st : nullptr));
}

void Emit_PU_Code() {
  Init_Code_Emission();
  if (DwarfHooks.BeginPUDebug) DwarfHooks.BeginPUDebug(Cur_PU ? Cur_PU->pu_st : nullptr);
  for (BB *b = PU().first_bb; b; b = b->next) Emit_BB_Code(b);
  if (DwarfHooks.CloseScope) DwarfHooks.CloseScope();
  // -Xoml: a routine of one or two instructions is padded to three.
  if (ctrl_num(CTRL_oml) && CG_Instruction_Count >= 1 && CG_Instruction_Count <= 2)
    while (CG_Instruction_Count < 3) {
      print_asm("\tnop\n");
      ++CG_Instruction_Count;
    }
  Emit_PU_End();
  Emit_Jump_Tables();
  em.label_block.clear();
  em.offset.clear();
}

void emit_code_alignment_directive(ST *routine) {
  (void)routine;
  int32_t v = ctrl_num(CTRL_alignfunctions);
  int a = 0;
  while (v > 1) {
    v >>= 1;
    ++a;
  }
  print_asm("\t%s\t%d\n", ".align", a);
}

void Emit_CG_File_Header() {
  Reset_EH_Tables_For_File();
  print_asm("\t.section\t\".toc\",\"aw\"\n");
  print_asm("\t.section\t\".opd\",\"aw\"\n");
  print_asm("\t.align\t3\n");
  print_asm("\t.text\n");
  emit_code_alignment_directive(nullptr);
}

void Emit_Func_Start_Directives(ST *routine) {
  const char *section = routine_text_directive(routine);
  print_asm("\t%s\n", section);
  if (std::strcmp(section, ".text") != 0) {  // a code_seg section: instructions need word alignment
    print_asm("\t%s\t%d\n", ".align", 2);
    emit_code_alignment_directive(routine);
  }
  // An aligned routine (instructions are word-aligned already).
  if (std::uint32_t alignment = routine_code_alignment(routine); alignment > 4) {
    int a = 0;
    while (alignment > 1) {
      alignment >>= 1;
      ++a;
    }
    print_asm("\t%s\t%d\n", ".align", a);
  }
}

void Emit_Func_Label_Directives(ST *routine) {
  const char *n = routine_name(routine);
  if (!routine || !file_local(routine)) print_asm("\t%s\t%s\n", ".globl", n);
  if (ctrl_num(CTRL_rodataintext) != 0) Emit_Literal_Block(n, false);
  print_asm("\t%s\t.%s,@function\n", ".type", n);
  print_asm(".%s:\n", n);
}

// The routine's constant pool as one read-only block "<name>$rodata", which
// the literal loads address off its base.
void Emit_Literal_Block(const char *name, bool with_section) {
  if (!Const_Pool_Used()) return;
  print_asm("\n# rodata for %s\n", name);
  if (with_section) print_asm("\t.section\t\".rodata\",\"aw\"\n");
  const int32_t size = Const_Pool_Size();
  if (size == 0) {
    print_asm("%s$rodata:\n\n", name);
    return;
  }
  const int32_t align = Const_Pool_Align();
  int k = 0;
  while ((1 << k) < align) ++k;
  print_asm("\t%s\t%d\n", ".align", k);
  print_asm("%s$rodata:", name);
  const unsigned char *data = Const_Pool_Data();
  for (int32_t w = 0; 4 * w < size; ++w) {
    uint32_t word = 0;
    for (int b = 0; b < 4; ++b) word = word << 8 | (4 * w + b < size ? data[4 * w + b] : 0u);
    print_asm(w % 8 == 0 ? "\n\t.long\t0x%08x" : ", 0x%08x", word);
  }
  print_asm("\n\t.size\t%s$rodata, %d\n", name, size);
  if (size % 8 != 0 || align < 8) print_asm("\n\t.align\t3\n");
  print_asm("\n\n");
}

void Emit_Func_Descriptor(const char *name) {
  print_asm("%s:\n", name);
  print_asm("\t%s\t.%s,.TOC.@tocbase32\n", ".long", name);
  print_asm("\t%s\t%s,8\n", ".size", name);
}
