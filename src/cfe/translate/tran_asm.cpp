#include "cfe/translate/tran_asm.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/translate/global_regs.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_ptr.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/types/types.h"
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
    Set_ST_fty(st, Make_Func_TY_Params(FETYPE_TY(FETYPE_VOID), nullptr));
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
  int fixed = -1;        // a register variable's register (hardware number), -1: none
  bool moved = false;    // fixed outside the operand slots: moved to and from its slot in the text
};

// A register variable ("register long x asm("r3")") named as a register
// operand puts the operand in its register: returns the register file
// (ASMK_GPR, ASMK_FPR, ASMK_VR) and the hardware number, or 0.
int register_variable_of(const il_expr_node* e, int* number) {
  if (!e || e->kind != enk_variable || !e->variable) return 0;
  switch (register_variable_reg(e->variable, number)) {
    case 0: return 0;
    case 'r': return ASMK_GPR;
    case 'f': return ASMK_FPR;
    case 'v': return ASMK_VR;
    default: return -1;
  }
}

int first_of_file(int kind) { return kind == ASMK_FPR ? FPR_FIRST : kind == ASMK_VR ? VR_FIRST : GPR_FIRST; }
int slots_of_file(int kind) { return kind == ASMK_FPR ? FPR_SLOTS : kind == ASMK_VR ? VR_SLOTS : GPR_SLOTS; }

// The letters of alternative k of a constraint (modifiers left out).
std::string alternative_of(const char* c, int k) {
  std::string out;
  for (const char* p = c; p && *p; ++p) {
    if (*p == ',') {
      if (--k < 0) break;
      continue;
    }
    if (k == 0 && *p != '=' && *p != '+' && *p != '&' && *p != '%') out += *p;
  }
  return out;
}

int alternatives_of(const char* c) {
  int n = 1;
  for (const char* p = c; p && *p; ++p) n += *p == ',';
  return n;
}

// Whether an immediate letter takes the value: i, n and g any constant;
// I signed 16 bits, J unsigned 16 bits shifted left 16, K unsigned 16 bits,
// L signed 16 bits shifted left 16, M above 31, N a positive power of two,
// O zero, P a value whose negation is signed 16 bits.
bool immediate_fits(char letter, int64_t v) {
  switch (letter) {
    case 'i': case 'n': case 'g': return true;
    case 'I': return v >= -32768 && v <= 32767;
    case 'J': return (v & ~int64_t{0xffff0000}) == 0;
    case 'K': return (v & ~int64_t{0xffff}) == 0;
    case 'L': return (v & 0xffff) == 0 && (v >> 16) >= -32768 && (v >> 16) <= 32767;
    case 'M': return v > 31;
    case 'N': return v > 0 && (v & (v - 1)) == 0;
    case 'O': return v == 0;
    case 'P': return v >= -32767 && v <= 32768;
    default: return false;
  }
}

bool is_immediate_letter(char c) { return std::strchr("inIJKLMNOP", c) != nullptr; }
bool is_memory_letter(char c) { return c == 'm' || c == 'o' || c == 'Q' || c == 'g'; }

// The register file a letter names, 0 for none.
int register_letter_kind(char c) {
  switch (c) {
    case 'r': case 'b': case 'g': return ASMK_GPR;
    case 'f': case 'd': return ASMK_FPR;
    case 'v': return ASMK_VR;
    default: return 0;
  }
}

// The register file that can hold a value of this type.
int register_kind_for(const TY* ty) {
  if (!ty) return ASMK_GPR;
  if (Is_Float_TY(const_cast<TY*>(ty))) return ty->size <= 8 ? ASMK_FPR : 0;
  if (ty->size == 16 && ty->kind != KIND_STRUCT) return ASMK_VR;
  if (ty->size > 8 || ty->kind == KIND_STRUCT) return 0;
  return ASMK_GPR;
}

// How an operand takes alternative `letters`: its place, or 0 when it
// cannot (a constant out of every immediate letter's range, a value with
// no register of its letters and no memory letter).
int place_in(const std::string& letters, bool output, bool constant, int64_t value, bool object, const TY* ty) {
  if (!output && constant)
    for (char c : letters)
      if ((is_immediate_letter(c) || c == 'g') && immediate_fits(c, value)) return ASMK_IMM;
  const int kind = register_kind_for(ty);
  for (char c : letters)
    if (kind && register_letter_kind(c) == kind) return kind;
  for (char c : letters)
    if (is_memory_letter(c) && object) return ASMK_MEM;
  // No letter fits: the first register or memory letter, reported later.
  for (char c : letters) {
    if (register_letter_kind(c)) return register_letter_kind(c);
    if (is_memory_letter(c)) return ASMK_MEM;
  }
  return 0;
}

bool fits(int place, const TY* ty, bool object) {
  if (place == ASMK_IMM) return true;
  if (place == ASMK_MEM) return object;
  return place != 0 && place == register_kind_for(ty);
}

// The operand's place from alternative `letters` of its constraint.
void classify(Operand& o, ND* value_tree, const std::string& letters, bool object, const TY* ty) {
  o.inout = o.il->constraint && o.il->constraint[0] == '+';
  if (letters.size() == 1 && std::isdigit(static_cast<unsigned char>(letters[0]))) {
    o.tie = letters[0] - '0';
    o.rec.kind = ASMK_GPR;  // replaced by the matched output's
    return;
  }
  TCON c{};
  const bool constant = value_tree && Is_Const_Node(value_tree, &c) && !Is_Float_TY(Tree_TY(value_tree));
  const int64_t value = constant ? Targ_To_Host_64(c) : 0;
  o.rec.kind = static_cast<uint8_t>(place_in(letters, o.rec.output, constant, value, object, ty));
  if (o.rec.kind == ASMK_IMM) o.rec.value = value;
  for (char l : letters)
    if (!o.letter && (register_letter_kind(l) || is_memory_letter(l) || is_immediate_letter(l))) o.letter = l;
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
  // Takes the given slot; false when it is not free.
  bool take_slot(int kind, int slot) {
    uint32_t& set = kind == ASMK_FPR ? free_fpr : kind == ASMK_VR ? free_vr : free_gpr;
    if (!(set & (1u << slot))) return false;
    if (kind == ASMK_FPR) ++used_fpr;
    if (kind == ASMK_VR) ++used_vr;
    set &= ~(1u << slot);
    return true;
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
std::string operand_text(const Inline_Asm_Operand& r, int fixed) {
  switch (r.kind) {
    case ASMK_IMM: return std::to_string(r.value);
    case ASMK_MEM: return "0(" + std::to_string(reg_number(ASMK_GPR, r.slot)) + ")";
    default: return std::to_string(fixed >= 0 ? fixed : reg_number(r.kind, r.slot));
  }
}

// A copy between two registers of one file.
std::string move_text(int kind, int to, int from) {
  const std::string t = std::to_string(to), f = std::to_string(from);
  if (kind == ASMK_FPR) return "fmr " + t + "," + f;
  if (kind == ASMK_VR) return "vor " + t + "," + f + "," + f;
  return "mr " + t + "," + f;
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
// goto), and the modifiers c (a constant alone), n (a constant negated),
// I ("i" for an immediate), U and X (memory forms) and z/w (ignored letters
// of the operand).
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
    } else if (modifier == 'I') {
      // "i" after a mnemonic whose operand became an immediate (add%I2).
      if (r.kind == ASMK_IMM) out += 'i';
    } else if (modifier == 'U' || modifier == 'X') {
      // The update and indexed forms of a memory operand: a memory operand
      // here is always a displacement from a register, so nothing is added.
      if (r.kind != ASMK_MEM) {
        Error_At_Current_Pos("asm operand %d with modifier '%c' is not a memory operand", index, modifier);
        return false;
      }
    } else if (modifier && modifier != 'z' && modifier != 'w') {
      Error_At_Current_Pos("asm operand modifier '%c' is not available yet", modifier);
      return false;
    } else {
      out += operand_text(r, ops[static_cast<size_t>(index)].fixed);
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
  Clobbers clobbers = read_clobbers(a);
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
  // Every operand has as many alternatives; the first alternative that all
  // operands fit is taken (registers for any value of their file, memory
  // for an object, an immediate letter for a constant in its range).
  int nalternatives = -1;
  for (Operand& op : ops) {
    if (!op.il) continue;
    il_expr_node* e = op.il->operand;
    if (!e || !op.il->constraint) return Static_Noop();
    const int n = alternatives_of(op.il->constraint);
    if (nalternatives >= 0 && n != nalternatives) {
      Error_At_Current_Pos("asm operand constraints differ in their number of alternatives");
      return Static_Noop();
    }
    nalternatives = n;
  }
  std::vector<ND*> values(ops.size(), nullptr);
  std::vector<bool> objects(ops.size(), false);
  for (size_t i = 0; i < ops.size(); ++i) {
    Operand& op = ops[i];
    if (!op.il) continue;
    il_expr_node* e = op.il->operand;
    bool wants_value = false, wants_object = op.rec.output;
    for (const char* p = op.il->constraint; *p; ++p) {
      if (register_letter_kind(*p) || is_immediate_letter(*p) || std::isdigit(static_cast<unsigned char>(*p)))
        wants_value = true;
      if (is_memory_letter(*p)) wants_object = true;
    }
    if (!op.rec.output && wants_value) values[i] = tran_expr(e, TE_VALUE);
    if (wants_object && !op.rec.output) {
      // An input is an object when it names one and its address can be taken.
      const bool names_object = e->kind == enk_variable || e->kind == enk_param_ref ||
                                (e->kind == enk_operation &&
                                 (e->operation.op == eok_indirect || e->operation.op == eok_dot_field ||
                                  e->operation.op == eok_points_to_field || e->operation.op == eok_subscript));
      ND* object = names_object ? tran_expr(e, TE_VALUE | TE_OBJECT) : nullptr;
      ND* address = object ? address_of_tree(object) : nullptr;
      objects[i] = address && address->opcode == TO_ADDR;
    } else {
      objects[i] = op.rec.output;
    }
  }
  int chosen = 0;
  for (int k = 0; k < nalternatives; ++k) {
    bool all = true;
    for (size_t i = 0; i < ops.size() && all; ++i) {
      const Operand& op = ops[i];
      if (!op.il) continue;
      const std::string letters = alternative_of(op.il->constraint, k);
      if (letters.size() == 1 && std::isdigit(static_cast<unsigned char>(letters[0]))) continue;
      TCON c{};
      const bool constant = values[i] && Is_Const_Node(values[i], &c) && !Is_Float_TY(Tree_TY(values[i]));
      const TY* ty = node_ty(op.il->operand);
      const int place = place_in(letters, op.rec.output, constant, constant ? Targ_To_Host_64(c) : 0, objects[i], ty);
      all = fits(place, ty, objects[i]);
    }
    if (all) {
      chosen = k;
      break;
    }
  }
  for (size_t i = 0; i < ops.size(); ++i) {
    Operand& op = ops[i];
    if (!op.il) continue;
    il_expr_node* e = op.il->operand;
    TY* ty = node_ty(e);
    ND* value = values[i];
    const std::string letters = alternative_of(op.il->constraint, chosen);
    classify(op, value, letters, objects[i], ty);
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
    TCON c{};
    if (op.rec.kind == 0 && value && Is_Const_Node(value, &c) && !Is_Float_TY(Tree_TY(value))) {
      Error_At_Current_Pos("asm operand value %lld is out of the range of constraint \"%s\"",
                           static_cast<long long>(Targ_To_Host_64(c)), op.il->constraint);
      ok = false;
      continue;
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
    // A global register variable has no address: as a register output it
    // is assigned from its slot after the text, like any other variable.
    const bool global = e && e->kind == enk_variable && global_register_name(e->variable);
    if (global && op.rec.kind == ASMK_MEM) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" names a global register variable, which has no address",
                           op.il->constraint);
      ok = false;
      continue;
    }
    if (global && op.rec.output) {
      op.tree = tran_expr(e, TE_VALUE);
      op.rec.to_variable = true;
    } else if (op.rec.output || op.rec.kind == ASMK_MEM) {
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
    if (!op.tree) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" has no value", op.il->constraint);
      return Static_Noop();
    }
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
    int number = -1;
    // A global register variable's value goes through an operand slot like
    // any other: its register is the program's, never the text's to save.
    const int file = !global && op.tie < 0 &&
                             (op.rec.kind == ASMK_GPR || op.rec.kind == ASMK_FPR || op.rec.kind == ASMK_VR)
                         ? register_variable_of(e, &number)
                         : 0;
    if (file < 0 || (file > 0 && file != op.rec.kind)) {
      Error_At_Current_Pos("asm operand with constraint \"%s\" names a register variable whose register it cannot take",
                           op.il->constraint);
      ok = false;
    } else if (file == ASMK_GPR && (number == 1 || number == 2 || number == 13)) {
      Error_At_Current_Pos("asm operand may not live in r%d, which the routine keeps for itself", number);
      ok = false;
    } else if (file > 0) {
      const uint32_t clobbered = file == ASMK_FPR ? clobbers.fpr : file == ASMK_VR ? clobbers.vr : clobbers.gpr;
      if (clobbered & (1u << number)) {
        Error_At_Current_Pos("asm statement clobbers %c%d, which one of its operands lives in", reg_file_of(file), number);
        ok = false;
      }
      op.fixed = number;
    }
  }
  if (!ok) return Static_Noop();
  // Registers: outputs first, then inputs (a matching input takes its
  // output's register), then the output block's address.
  Allocator alloc(clobbers);
  // Register variables first: one in an operand register has that slot
  // (an input shares it with an output or input of the same register);
  // any other is copied to and from a slot of its own by the text.
  std::vector<bool> placed(ops.size(), false);
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < ops.size(); ++i) {
      Operand& op = ops[i];
      if (op.fixed < 0 || op.rec.output != (pass == 0)) continue;
      const int kind = op.rec.kind;
      const int slot = op.fixed - first_of_file(kind);
      for (size_t j = 0; j < i; ++j) {
        const Operand& other = ops[j];
        if (other.fixed != op.fixed || other.rec.kind != kind) continue;
        if (op.rec.output && other.rec.output) {
          Error_At_Current_Pos("two asm outputs live in %c%d", reg_file_of(kind), op.fixed);
          return Static_Noop();
        }
        if (placed[j] && !other.moved) {
          op.rec.slot = other.rec.slot;
          placed[i] = true;
        }
      }
      if (placed[i]) continue;
      if (slot >= 0 && slot < slots_of_file(kind) && alloc.take_slot(kind, slot)) {
        op.rec.slot = static_cast<int8_t>(slot);
        placed[i] = true;
      } else {
        op.moved = true;
        if (kind == ASMK_FPR) clobbers.fpr |= 1u << op.fixed;
        else if (kind == ASMK_VR) clobbers.vr |= 1u << op.fixed;
        else clobbers.gpr |= 1u << op.fixed;
      }
    }
  int32_t block = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < ops.size(); ++i) {
      Operand& op = ops[i];
      if (op.rec.output != (pass == 0) || op.rec.kind == ASMK_IMM) continue;
      const int file = op.rec.kind == ASMK_MEM ? int{ASMK_GPR} : int{op.rec.kind};
      int slot = placed[i] ? op.rec.slot : op.tie >= 0 ? ops[static_cast<size_t>(op.tie)].rec.slot : alloc.take(file);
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
  // Register variables outside the operand registers: inputs (and outputs
  // that are also read) come to their register from their slot.
  std::vector<bool> fed(ops.size(), false);
  for (const Operand& op : ops)
    if (op.tie >= 0) fed[static_cast<size_t>(op.tie)] = true;
  for (size_t i = 0; i < ops.size(); ++i) {
    const Operand& op = ops[i];
    if (op.moved && (!op.rec.output || op.inout || fed[i]))
      text += move_text(op.rec.kind, op.fixed, reg_number(op.rec.kind, op.rec.slot)) + "\n\t";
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
  for (const Operand& op : ops)
    if (op.moved && op.rec.output) text += "\n\t" + move_text(op.rec.kind, reg_number(op.rec.kind, op.rec.slot), op.fixed);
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

namespace {

// The register each parameter of a routine arrives in ("" for one that
// arrives otherwise): one doubleword slot a parameter, integers and
// pointers in r3 to r10. (Floating parameters arrive in memory.)
std::vector<std::string> parameter_registers(const il_routine* r) {
  std::vector<std::string> regs;
  il_type* rt = r ? skip_typerefs(r->type) : nullptr;
  il_param_type* p = rt && rt->kind == tk_routine ? rt->routine.routine_supplement->first_param : nullptr;
  for (int slot = 0; p; p = p->next, ++slot) {
    il_type* t = skip_typerefs(p->type);
    std::string reg;
    if (t && (t->kind == tk_integer || t->kind == tk_pointer) && t->size <= 8 && slot < 8)
      reg = "%r" + std::to_string(3 + slot);
    regs.push_back(reg);
  }
  return regs;
}

// An asm function's text names its arguments by holes: each pair of
// backquotes stands for the register a parameter arrives in (the one it
// names, else the next in order of those holes that name none). Faults
// are reported when `report` is set; the text is then not made.
bool fill_asm_function_holes(const il_routine* r, il_scope* body_scope, const char* body, std::string* out,
                             bool report) {
  const char* name = r && r->header.name ? r->header.name : "";
  if (!std::strchr(body, '`')) {
    *out = body;
    return true;
  }
  std::vector<std::string> regs = parameter_registers(r);
  std::vector<std::string> names;
  for (il_variable* v = body_scope ? body_scope->parameters : nullptr; v; v = v->next)
    names.push_back(v->header.name ? v->header.name : "");
  size_t next = 0;
  for (const char* p = body; *p; ++p) {
    if (*p != '`') {
      out->push_back(*p);
      continue;
    }
    const char* close = std::strchr(p + 1, '`');
    if (!close) {
      if (report) Error_At_Current_Pos("unmatched backquote in the text of asm function %s", name);
      return false;
    }
    // A hole that names a parameter stands for it; any other for the
    // parameter whose turn it is.
    std::string written(p + 1, close);
    size_t k = regs.size() + next;
    for (size_t i = 0; i < names.size() && k >= regs.size() + next; ++i)
      if (!names[i].empty() && names[i] == written) k = i;
    if (k == regs.size() + next) k = next++;
    if (k >= regs.size()) {
      if (report) Error_At_Current_Pos("asm function %s has more operand holes than parameters", name);
      return false;
    }
    if (regs[k].empty()) {
      if (report)
        Error_At_Current_Pos("parameter %d of asm function %s does not arrive in a register a hole can name",
                             static_cast<int>(k + 1), name);
      return false;
    }
    *out += regs[k];
    p = close;
  }
  return true;
}

}  // namespace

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
    std::string text;
    if (!fill_asm_function_holes(tran.routine, tran.body_scope, body, &text, true)) return Static_Noop();
    return asm_call(new_record(text), {});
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

std::string asm_function_call_text(const il_routine* r, il_scope* body_scope) {
  il_statement* block = body_scope ? body_scope->body : nullptr;
  il_statement* s = block && block->kind == stmk_block ? block->block_part.first : block;
  if (!s || s->kind != stmk_asm_func_body || !s->asm_entry) return std::string();
  const char* body = asm_text_of(s->asm_entry);
  std::string text;
  if (!*body || !fill_asm_function_holes(r, body_scope, body, &text, false)) return std::string();
  return text;
}
