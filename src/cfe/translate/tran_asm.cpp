#include "cfe/translate/tran_asm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/ir/tree_type.h"

namespace {

// Registers an operand may take: r3..r10, f1..f8, v2..v9 (all volatile).
constexpr int GPR_SLOTS = 8, FPR_SLOTS = 8, VR_SLOTS = 8;
constexpr int GPR_FIRST = 3, FPR_FIRST = 1, VR_FIRST = 2;

const char* asm_text_of(const il_asm_entry* a) {
  const il_constant* c = a ? a->text : nullptr;
  if (!c || c->kind != ck_string || !c->string.text) return "";
  return c->string.text;
}

ST* pseudo_routine(bool gnu) {
  ST*& st = tran.asm_pseudo[gnu ? 1 : 0];
  if (!st) {
    st = New_Func_ST(0);
    st->name = gnu ? ASM_GNU_PSEUDO_NAME : ASM_PSEUDO_NAME;
    st->flags_a |= 0x20;
    Set_ST_sclass(st, SCLASS_EXTERN);
    st->ty = BETYPE_TY(BETYPE_U4);
    st->fty = Make_Func_TY_Params(FETYPE_TY(FETYPE_VOID), nullptr);
  }
  return st;
}

ND* asm_call(Inline_Asm* record, const std::vector<ND*>& operands) {
  std::vector<const ND*> kids;
  kids.push_back(Make_ID_Node(pseudo_routine(record->has_operands)));
  kids.push_back(Make_ASMOP_Node(record));
  for (ND* o : operands) kids.push_back(o);
  return Make_Node_N(TO_CALL, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
}

Inline_Asm* new_record(const std::string& text) {
  auto* r = static_cast<Inline_Asm*>(mem_alloc_file(sizeof(Inline_Asm)));
  *r = Inline_Asm{};
  r->text = Copy_Str_Global(text.c_str());
  return r;
}

struct Clobbers {
  uint32_t gpr = 0, fpr = 0, vr = 0;  // bits by register number
  uint32_t cr = 0;                    // bits by condition field
  bool lr = false, any = false;
};

// Registers a routine must give back as it found them: r14-r31, f14-f31,
// v20-v31 and the fields cr2-cr4. An asm statement that clobbers one
// saves it in the output block before its text and restores it after.
constexpr uint32_t PRESERVED_GPR = 0xffffc000u, PRESERVED_FPR = 0xffffc000u, PRESERVED_VR = 0xfff00000u;
constexpr uint32_t PRESERVED_CR = 0x1cu;

Clobbers read_clobbers(const il_asm_entry* a) {
  Clobbers c;
  for (const il_asm_clobber* k = a->clobbers; k; k = k->next) {
    const char* n = reinterpret_cast<const char*>(k->word);
    if (!n) continue;
    c.any = true;
    if (!std::strcmp(n, "lr")) c.lr = true;
    if (n[0] == 'c' && n[1] == 'r' && std::isdigit(static_cast<unsigned char>(n[2]))) {
      c.cr |= 1u << (n[2] - '0');
      continue;
    }
    const char file = n[0];
    const char* digits = (file == 'r' || file == 'f' || file == 'v') ? n + 1 : (std::isdigit(static_cast<unsigned char>(file)) ? n : nullptr);
    if (!digits || !*digits || !std::isdigit(static_cast<unsigned char>(*digits))) continue;
    const int r = std::atoi(digits);
    if (r < 0 || r > 31) continue;
    if (file == 'f') c.fpr |= 1u << r;
    else if (file == 'v') c.vr |= 1u << r;
    else c.gpr |= 1u << r;
  }
  return c;
}

struct Operand {
  const il_asm_operand* il;
  Inline_Asm_Operand rec{};
  char letter = 0;       // the register or memory class letter
  int tie = -1;          // input: the output it matches
  bool inout = false;
  ND* tree = nullptr;
};

// The operand's place from its constraint: the first letter that names one.
void classify(Operand& o, ND* value_tree) {
  for (const char* p = o.il->constraint; p && *p; ++p) {
    switch (*p) {
      case '+': o.inout = true; break;
      case 'r': case 'b': case 'f': case 'd': case 'v': case 'm': case 'o': case 'Q': case 'i': case 'n': case 'g':
        if (!o.letter) o.letter = *p;
        break;
      default:
        if (std::isdigit(static_cast<unsigned char>(*p)) && o.tie < 0 && !o.letter) o.tie = *p - '0';
    }
  }
  TCON c{};
  const bool constant = value_tree && Is_Const_Node(value_tree, &c) && !Is_Float_TY(Tree_TY(value_tree));
  if ((o.letter == 'g' || o.letter == 'i' || o.letter == 'n') && constant && !o.rec.output) {
    o.rec.kind = ASMK_IMM;
    o.rec.value = Targ_To_Host_64(c);
    return;
  }
  switch (o.letter) {
    case 'f': case 'd': o.rec.kind = ASMK_FPR; break;
    case 'v': o.rec.kind = ASMK_VR; break;
    case 'm': case 'o': case 'Q': o.rec.kind = ASMK_MEM; break;
    case 'i': case 'n': o.rec.kind = 0; break;  // not a constant: reported by the caller
    default: o.rec.kind = ASMK_GPR; break;
  }
}

char reg_file_of(int kind) { return kind == ASMK_FPR ? 'f' : kind == ASMK_VR ? 'v' : 'r'; }

struct Allocator {
  uint32_t free_gpr, free_fpr, free_vr;  // bits by slot
  int used_fpr = 0, used_vr = 0;
  explicit Allocator(const Clobbers& c) {
    free_gpr = free_fpr = free_vr = 0;
    for (int i = 0; i < GPR_SLOTS; ++i)
      if (!(c.gpr & (1u << (GPR_FIRST + i)))) free_gpr |= 1u << i;
    for (int i = 0; i < FPR_SLOTS; ++i)
      if (!(c.fpr & (1u << (FPR_FIRST + i)))) free_fpr |= 1u << i;
    for (int i = 0; i < VR_SLOTS; ++i)
      if (!(c.vr & (1u << (VR_FIRST + i)))) free_vr |= 1u << i;
  }
  int take(int kind) {
    uint32_t& set = kind == ASMK_FPR ? free_fpr : kind == ASMK_VR ? free_vr : free_gpr;
    if (!set) return -1;
    if (kind == ASMK_FPR) ++used_fpr;
    if (kind == ASMK_VR) ++used_vr;
    int slot = __builtin_ctz(set);
    set &= set - 1;
    return slot;
  }
};

int reg_number(int kind, int slot) {
  return slot + (kind == ASMK_FPR ? FPR_FIRST : kind == ASMK_VR ? VR_FIRST : GPR_FIRST);
}

// The text of operand i as the template names it.
std::string operand_text(const Inline_Asm_Operand& r) {
  switch (r.kind) {
    case ASMK_IMM: return std::to_string(r.value);
    case ASMK_MEM: return "0(" + std::to_string(reg_number(ASMK_GPR, r.slot)) + ")";
    default: return std::to_string(reg_number(r.kind, r.slot));
  }
}

// The labels of an asm goto: their names in the source and the local
// labels the text jumps to in their place.
struct Goto_Labels {
  std::vector<std::string> names;
  int first = 0;      // the operand number of the first label
  int unique = 0;
  std::string local(int i) const { return "..Lag" + std::to_string(unique) + "_" + std::to_string(i); }
};

// The template with its operand references replaced: %N, %[name], %%, %=
// (a number unique to the statement), %lN and %l[name] (a label of an asm
// goto), and the modifiers c (a constant alone), n (a constant negated)
// and z/w (ignored letters of the operand).
bool substitute(const char* in, const std::vector<Operand>& ops, const Goto_Labels& labels, std::string& out) {
  for (const char* p = in; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    ++p;
    if (*p == '%') {
      out += '%';
      continue;
    }
    if (*p == '=') {
      out += std::to_string(labels.unique);
      continue;
    }
    char modifier = 0;
    if (std::isalpha(static_cast<unsigned char>(*p))) modifier = *p++;
    int index = -1;
    if (*p == '[') {
      const char* end = std::strchr(p, ']');
      if (!end) {
        Error_At_Current_Pos("asm operand name in \"%s\" is not closed by ']'", in);
        return false;
      }
      std::string name(p + 1, end);
      if (modifier == 'l') {
        for (size_t i = 0; i < labels.names.size(); ++i)
          if (name == labels.names[i]) index = labels.first + static_cast<int>(i);
      } else {
        for (size_t i = 0; i < ops.size(); ++i)
          if (ops[i].il && ops[i].il->name && name == ops[i].il->name) index = static_cast<int>(i);
      }
      if (index < 0) {
        Error_At_Current_Pos("asm operand name \"%s\" names no operand", name.c_str());
        return false;
      }
      p = end;
    } else if (std::isdigit(static_cast<unsigned char>(*p))) {
      index = 0;
      while (std::isdigit(static_cast<unsigned char>(p[0])) && index < 100000) index = index * 10 + (*p++ - '0');
      --p;
    } else {
      Error_At_Current_Pos("invalid '%%' sequence in asm text \"%s\"", in);
      return false;
    }
    if (modifier == 'l') {
      if (index < labels.first || index >= labels.first + static_cast<int>(labels.names.size())) {
        Error_At_Current_Pos("asm operand %d is no label", index);
        return false;
      }
      out += labels.local(index - labels.first);
      continue;
    }
    if (index < 0 || index >= labels.first) {
      Error_At_Current_Pos("asm operand number %d out of range", index);
      return false;
    }
    const Inline_Asm_Operand& r = ops[static_cast<size_t>(index)].rec;
    if (modifier == 'c' || modifier == 'n') {
      if (r.kind != ASMK_IMM) {
        Error_At_Current_Pos("asm operand %d with modifier '%c' is not a constant", index, modifier);
        return false;
      }
      out += std::to_string(modifier == 'n' ? -r.value : r.value);
    } else if (modifier && modifier != 'z' && modifier != 'w') {
      Error_At_Current_Pos("asm operand modifier '%c' is not available yet", modifier);
      return false;
    } else {
      out += operand_text(r);
    }
  }
  return true;
}

const char* store_mnemonic(const Inline_Asm_Operand& r) {
  if (r.kind == ASMK_VR) return "stvx";
  if (r.kind == ASMK_FPR) return r.size == 4 ? "stfs" : "stfd";
  return r.size == 1 ? "stb" : r.size == 2 ? "sth" : r.size == 4 ? "stw" : "std";
}

int unique_counter;

// The mtcrf field mask of a set of condition fields (cr0 is 0x80).
int cr_field_mask(uint32_t fields) {
  int mask = 0;
  for (int f = 0; f < 8; ++f)
    if (fields & (1u << f)) mask |= 0x80 >> f;
  return mask;
}

ND* tran_extended(il_asm_entry* a) {
  const Clobbers clobbers = read_clobbers(a);
  std::vector<Operand> ops;
  std::vector<Operand> hidden;  // the inputs of "+" outputs, after the written inputs
  int noutputs = 0;
  for (const il_asm_operand* o = a->operands; o; o = o->next) {
    Operand op;
    op.il = o;
    op.rec.output = o->word != 0;
    if (op.rec.output) ++noutputs;
    ops.push_back(op);
  }
  // asm goto: the text jumps to local labels of its own, each of which
  // leaves its number (the fall-through path 0) in a selector output; the
  // jumps to the statement's labels follow the call.
  Goto_Labels labels;
  labels.first = static_cast<int>(ops.size());
  labels.unique = ++unique_counter;
  std::vector<il_label*> targets;
  for (il_asm_label* l = a->labels; l; l = l->next) {
    if (!l->label) return Static_Noop();
    targets.push_back(l->label);
    labels.names.push_back(l->label->header.name ? l->label->header.name : "");
  }
  ND* selector = nullptr;
  TY* int_ty = BETYPE_TY(BETYPE_I4);
  if (!targets.empty()) {
    selector = Gen_Temp_Var(int_ty, int_ty);
    Operand op;
    op.il = nullptr;
    op.rec.output = true;
    op.rec.kind = ASMK_GPR;
    op.rec.size = 4;
    op.rec.ty = int_ty;
    op.tree = Promote_Type(Make_Node_1(TO_ADDR, Copy_Node(selector), Cur_Src_Line), Make_Ptr_TY(int_ty));
    ops.push_back(op);
  }
  bool ok = true;
  for (Operand& op : ops) {
    if (!op.il) continue;
    il_expr_node* e = op.il->operand;
    if (!e || !op.il->constraint) return Static_Noop();
    TY* ty = node_ty(e);
    ND* value = nullptr;
    if (!op.rec.output) {
      // A memory operand needs its object; a register or immediate its value.
      bool memory = false;
      for (const char* p = op.il->constraint; *p; ++p)
        if (*p == 'm' || *p == 'o' || *p == 'Q') memory = true;
      if (!memory) value = tran_expr(e, TE_VALUE);
    }
    classify(op, value);
    if (op.rec.output && op.inout && op.rec.kind != ASMK_MEM) {
      Operand in;
      in.il = nullptr;
      in.tie = static_cast<int>(&op - ops.data());
      in.rec.kind = op.rec.kind;
      in.tree = tran_expr(e, TE_VALUE);
      if (in.tree && Has_Side_Effects(in.tree)) {
        Error_At_Current_Pos("an asm operand that is read and written may not have side effects");
        ok = false;
      }
      hidden.push_back(in);
    }
    if (op.rec.kind == 0) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" is not a constant", op.il->constraint);
      ok = false;
      continue;
    }
    if (op.tie >= 0) {
      if (op.tie >= noutputs || ops[static_cast<size_t>(op.tie)].rec.kind == ASMK_MEM) {
        Error_At_Current_Pos("asm operand constraint \"%s\" matches no register output", op.il->constraint);
        ok = false;
        continue;
      }
      op.rec.kind = ops[static_cast<size_t>(op.tie)].rec.kind;
    }
    if (op.rec.kind == ASMK_IMM) continue;
    if (op.rec.output || op.rec.kind == ASMK_MEM) {
      ND* object = tran_expr(e, TE_VALUE | TE_OBJECT);
      ND* address = object ? address_of_tree(object) : nullptr;
      if (!address || address->opcode != TO_ADDR) {
        Error_At_Current_Pos("an asm operand with constraint \"%s\" must be an object in memory", op.il->constraint);
        ok = false;
        continue;
      }
      op.tree = Promote_Type(address, Make_Ptr_TY(ty));
    } else {
      op.tree = value;
    }
    if (!op.tree) return Static_Noop();
    op.rec.size = ty ? static_cast<int32_t>(ty->size) : 4;
    op.rec.ty = ty;
    op.rec.is_float = ty && Is_Float_TY(ty);
    const bool vector = ty && ty->size == 16 && !op.rec.is_float;
    if (op.rec.kind == ASMK_FPR && !op.rec.is_float) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" needs a floating type", op.il->constraint);
      ok = false;
    } else if (op.rec.kind == ASMK_VR && !vector) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" needs a vector type", op.il->constraint);
      ok = false;
    } else if (op.rec.kind == ASMK_GPR && (op.rec.is_float || op.rec.size > 8 || (ty && ty->kind == KIND_STRUCT))) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" needs an integer or pointer type", op.il->constraint);
      ok = false;
    }
  }
  if (!ok) return Static_Noop();
  // Registers: outputs first, then inputs (a matching input takes its
  // output's register), then the output block's address.
  Allocator alloc(clobbers);
  int32_t block = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (Operand& op : ops) {
      if (op.rec.output != (pass == 0) || op.rec.kind == ASMK_IMM) continue;
      const int file = op.rec.kind == ASMK_MEM ? ASMK_GPR : op.rec.kind;
      int slot = op.tie >= 0 ? ops[static_cast<size_t>(op.tie)].rec.slot : alloc.take(file);
      if (slot < 0) {
        Error_At_Current_Pos("asm statement needs more '%c' registers than the %d it may use", reg_file_of(file),
                             file == ASMK_FPR ? FPR_SLOTS : file == ASMK_VR ? VR_SLOTS : GPR_SLOTS);
        return Static_Noop();
      }
      op.rec.slot = static_cast<int8_t>(slot);
      op.rec.pushed = !(op.rec.output && op.rec.kind != ASMK_MEM);
      if (op.rec.output && op.rec.kind != ASMK_MEM) {
        const int32_t width = op.rec.kind == ASMK_VR ? 16 : 8;
        block = (block + width - 1) / width * width;
        op.rec.offset = block;
        block += width;
      }
    }
  // Floating and vector registers are named among the pseudo call's
  // operands, of which it has eight.
  if (alloc.used_fpr + alloc.used_vr > 8) {
    Error_At_Current_Pos("asm statement needs more floating and vector registers than the 8 it may use");
    return Static_Noop();
  }
  for (Operand& in : hidden) {
    in.rec.slot = ops[static_cast<size_t>(in.tie)].rec.slot;
    in.rec.pushed = true;
    in.rec.size = ops[static_cast<size_t>(in.tie)].rec.size;
    in.rec.ty = ops[static_cast<size_t>(in.tie)].rec.ty;
  }
  // Slots for the preserved registers the text destroys.
  struct Save {
    char file;
    int reg;
    int32_t offset;
  };
  std::vector<Save> saves;
  const auto save_slots = [&](char file, uint32_t set, int32_t width) {
    for (int r = 0; r < 32; ++r)
      if (set & (1u << r)) {
        block = (block + width - 1) / width * width;
        saves.push_back(Save{file, r, block});
        block += width;
      }
  };
  save_slots('r', clobbers.gpr & PRESERVED_GPR, 8);
  save_slots('f', clobbers.fpr & PRESERVED_FPR, 8);
  save_slots('v', clobbers.vr & PRESERVED_VR, 16);
  if (clobbers.cr & PRESERVED_CR) save_slots('c', 1, 8);
  int block_slot = -1;
  if (block) {
    block_slot = alloc.take(ASMK_GPR);
    if (block_slot < 0) {
      Error_At_Current_Pos("asm statement needs more 'r' registers than the %d it may use", GPR_SLOTS);
      return Static_Noop();
    }
  }
  const std::string base = std::to_string(reg_number(ASMK_GPR, block_slot));
  std::string text;
  for (const Save& v : saves) {
    const std::string reg = std::to_string(v.reg), offset = std::to_string(v.offset);
    if (v.file == 'r') text += "std " + reg + "," + offset + "(" + base + ")\n\t";
    else if (v.file == 'f') text += "stfd " + reg + "," + offset + "(" + base + ")\n\t";
    else if (v.file == 'v') text += "li 0," + offset + "\n\tstvx " + reg + ",0," + base + "\n\t";
    else text += "mfcr 0\n\tstw 0," + offset + "(" + base + ")\n\t";
  }
  if (!substitute(unbraced_asm_text(asm_text_of(a)).c_str(), ops, labels, text)) return Static_Noop();
  if (selector) {
    const std::string sel = std::to_string(reg_number(ASMK_GPR, ops.back().rec.slot));
    const std::string end = labels.local(static_cast<int>(targets.size()));
    text += "\n\tli " + sel + ",0";
    for (size_t i = 0; i < targets.size(); ++i)
      text += "\n\tb " + end + "\n" + labels.local(static_cast<int>(i)) + ":\n\tli " + sel + "," + std::to_string(i + 1);
    text += "\n" + end + ":";
  }
  // The outputs go to their slots of the block as the last thing the text
  // does, and the preserved registers come back.
  for (const Operand& op : ops) {
    if (!op.rec.output || op.rec.kind == ASMK_MEM) continue;
    const std::string reg = std::to_string(reg_number(op.rec.kind, op.rec.slot));
    const std::string offset = std::to_string(op.rec.offset);
    // stvx has no displacement: the slot's address is formed in r0.
    if (op.rec.kind == ASMK_VR) text += "\n\tli 0," + offset + "\n\tstvx " + reg + ",0," + base;
    else text += std::string("\n\t") + store_mnemonic(op.rec) + " " + reg + "," + offset + "(" + base + ")";
  }
  for (const Save& v : saves) {
    const std::string reg = std::to_string(v.reg), offset = std::to_string(v.offset);
    if (v.file == 'r') text += "\n\tld " + reg + "," + offset + "(" + base + ")";
    else if (v.file == 'f') text += "\n\tlfd " + reg + "," + offset + "(" + base + ")";
    else if (v.file == 'v') text += "\n\tli 0," + offset + "\n\tlvx " + reg + ",0," + base;
    else text += "\n\tlwz 0," + offset + "(" + base + ")\n\tmtcrf " + std::to_string(cr_field_mask(clobbers.cr & PRESERVED_CR)) + ",0";
  }
  Inline_Asm* record = new_record(text);
  record->has_operands = true;
  record->clobbers_lr = clobbers.lr;
  record->block_size = block;
  record->block_slot = static_cast<int8_t>(block_slot);
  std::vector<ND*> kids;
  std::vector<Inline_Asm_Operand> recs;
  for (std::vector<Operand>* list : {&ops, &hidden})
    for (Operand& op : *list) {
      recs.push_back(op.rec);
      kids.push_back(op.tree ? op.tree : Make_Int_Const_Node(0, BETYPE_I4));
    }
  record->noperands = static_cast<int32_t>(recs.size());
  record->ops = static_cast<Inline_Asm_Operand*>(mem_alloc_file(sizeof(Inline_Asm_Operand) * (recs.size() + 1)));
  for (size_t i = 0; i < recs.size(); ++i) record->ops[i] = recs[i];
  ND* call = asm_call(record, kids);
  if (!selector) return call;
  std::vector<const ND*> parts{call};
  for (size_t i = 0; i < targets.size(); ++i) {
    ND* target = label_leaf_of(targets[i]);
    target->st->flags_a |= A_JUMP_TARGET;
    ND* test = Fold_Node_2(OP_IEQ, Copy_Node(selector), Make_Int_Const_Node(static_cast<int64_t>(i + 1), BETYPE_I4), Cur_Src_Line);
    parts.push_back(Make_Node_3(TO_LOGIF, Promote_To_Condition(test), Make_Node_1(TO_GOTO, target, Cur_Src_Line),
                                Static_Noop(), Cur_Src_Line));
  }
  return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(parts.size()), parts.data(), Cur_Src_Line);
}

bool plain(const il_asm_entry* a) { return !a->operands && !a->clobbers && !a->labels && !(a->asm_flags & 0x02); }

}  // namespace

// A text written in braces loses them (and the blanks before the closing
// one, and a leading newline that more text follows).
std::string unbraced_asm_text(std::string t) {
  if (!t.empty() && t[0] == '{') {
    t.erase(0, 1);
    if (!t.empty() && t.back() == '}') {
      t.pop_back();
      while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    }
    if (t.size() > 1 && t[0] == '\n') t.erase(0, 1);
  }
  return t;
}

ND* tran_asm_statement(il_statement* s, bool merge, il_statement** last) {
  *last = s;
  // Messages name the statement's position.
  struct Position {
    int32_t saved = current_src_pos;
    ~Position() { current_src_pos = saved; }
  } restore;
  if (s->position) current_src_pos = static_cast<int32_t>(s->position);
  il_asm_entry* a = s->asm_entry;
  if (s->kind == stmk_asm_func_body) {
    const char* body = asm_text_of(a);
    if (!*body) return Static_Noop();
    return asm_call(new_record(body), {});
  }
  if (!a) return Static_Noop();
  if (!plain(a)) return tran_extended(a);
  // A run of plain asm statements is one text, a line each.
  std::string text = unbraced_asm_text(asm_text_of(a));
  while (merge && s->next && s->next->kind == stmk_asm && s->next->asm_entry && plain(s->next->asm_entry)) {
    s = s->next;
    text += '\n';
    text += unbraced_asm_text(asm_text_of(s->asm_entry));
  }
  *last = s;
  return asm_call(new_record(text), {});
}
