/*
 * Builds and edits the instruction lists and basic blocks of the current routine. Instructions are
 * made fresh or found in a reuse table, and separate links place them in blocks. Irb holds the
 * shared cursor, the current block and its last link, so a block must be opened before appended
 * instructions can belong to it. Insertion and deletion work on a given block without moving that
 * cursor, except for the routine that deletes the current link. Storage belongs to the routine and
 * is recycled through two free lists, and work that needs the IR builder or the target goes
 * through installed hooks. The queries at the end answer questions about names, sizes and side
 * effects.
 */
#include "com/ir/acir.h"

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/driver/string_pool.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

IRB_State Irb;

namespace {

void site(int line) { SET_ERROR_SITE("acir", line); }

// Hooks may be null. Most callers then fall back to a default answer, but Set_BB_Logif cannot work
// without expr and reports an internal error.
IRB_Hooks hooks;
bool (*mop_reader)(int, MOP_View *);
// Counts instructions made by Gen_INS and renewed by Renew_INS, so it is not the number now in the
// blocks.
int64_t ins_made;

constexpr uint32_t TRACE_EDITS = 0x400;

// Room for one operand is kept even when count is 0; three operands need the header plus three
// pointers.
size_t ins_bytes(int count) { return offsetof(INS, ops) + sizeof(TN *) * (size_t)(count > 1 ? count : 1); }

bool tracing() { return (Irb.trace_mask & TRACE_EDITS) != 0; }

void trace_ins(const char *tag, const INS *ins) {
  if (!tracing()) return;
  std::FILE *f = trace_file ? trace_file : stdout;
  std::fprintf(f, "%s TN%d :- %s(", tag, ins->result ? ins->result->number : 0, Op_Name(ins->opcode));
  for (int i = 0; i < ins->count; ++i)
    std::fprintf(f, "%s TN%d", i ? "," : "", ins->ops[i] ? ins->ops[i]->number : 0);
  const char *pu = Cur_PU_Name();
  std::fprintf(f, " ) [%s/%s]\n", current_phase_name ? current_phase_name : "", pu ? pu : "");
}

// With blocks 1, 2, 3 and block 1 current, a new block 4 gives 1, 4, 2, 3, and last_bb stays at 3.
// Without a current block the new one goes to the end. The cursor is left for the caller to move.
void link_block_after_current(BB *bb) {
  PU_IR &p = PU();
  BB *cur = Irb.cur_bb;
  if (cur) {
    bb->next = cur->next;
    cur->next = bb;
    if (p.last_bb == cur) p.last_bb = bb;
  } else if (!p.first_bb) {
    p.first_bb = p.last_bb = bb;
  } else {
    p.last_bb->next = bb;
    p.last_bb = bb;
  }
}

}  // namespace

void Install_IRB_Hooks(const IRB_Hooks &h) { hooks = h; }
void Install_MOP_Reader(bool (*reader)(int, MOP_View *)) { mop_reader = reader; }
int Irb_Record_INS(INS *ins) { return hooks.record_ins ? hooks.record_ins(ins) : 0; }

// Without a hook the answer is the signed 16-bit range: 32767 fits and 32768 does not. A constant
// that is not a full integer never fits by this fallback.
bool Irb_Imm_Fits_Compare(const TCON *c, int betype) {
  if (hooks.imm_fits_compare) return hooks.imm_fits_compare(c, betype);
  int64_t v;
  if (!Targ_Is_Full_Number_64(*c, &v)) return false;
  return v >= -32768 && v <= 32767;
}

bool Irb_ID_Can_Be_Radical(const ND *id) {
  return hooks.id_can_be_radical ? hooks.id_can_be_radical(id) != 0 : true;
}
int64_t INS_Made_Count() { return ins_made; }

const char *Cond_Name(int cond) {
  // The position is the condition code, so this order must stay in step with cond_rows: code 11 is
  // "ss==" here and OP_FEQSS there.
  static const char *const names[] = {
      "XX",    "==",    "!=",    ">",     "<",     ">=",    "<=",    "u>",    "u<",     "u>=",    "u<=",
      "ss==",  "ss!=",  "ss>",   "ss<",   "ss>=",  "ss<=",  "s==0",  "s!=0",  "sd==",   "sd!=",   "sd>",
      "sd<",   "sd>=",  "sd<=",  "ds==",  "ds!=",  "ds>",   "ds<",   "ds>=",  "ds<=",   "dd==",   "dd!=",
      "dd>",   "dd<",   "dd>=",  "dd<=",  "bit0",  "bit1",  "--bne0", "--beq0", "CC==", "CC!=",  "CC>",
      "CC<",   "CC>=",  "CC<=",  "CCov",  "CCnv",  "==0",   "!=0",   ">0",    "<0",     ">=0",    "<=0",
      "ovf+",  "ovf-",  "!ovf+", "!ovf-", "uncond", "return", "never"};
  return cond >= 0 && cond <= 61 ? names[cond] : "??";
}

namespace {
struct Cond_Row {
  int opcode, code;
};
// Searched in both directions, so an opcode and a code may each appear in one row only. Codes
// without a compare opcode, such as 17 and 18, have no row and give 0.
const Cond_Row cond_rows[] = {
    {OP_IEQ, 1},    {OP_INE, 2},    {OP_IGT, 3},    {OP_ILT, 4},    {OP_IGE, 5},    {OP_ILE, 6},
    {OP_UGT, 7},    {OP_ULT, 8},    {OP_UGE, 9},    {OP_ULE, 10},   {OP_FEQSS, 11}, {OP_FNESS, 12},
    {OP_FGTSS, 13}, {OP_FLTSS, 14}, {OP_FGESS, 15}, {OP_FLESS, 16}, {OP_FEQSD, 19}, {OP_FNESD, 20},
    {OP_FGTSD, 21}, {OP_FLTSD, 22}, {OP_FGESD, 23}, {OP_FLESD, 24}, {OP_FEQDS, 25}, {OP_FNEDS, 26},
    {OP_FGTDS, 27}, {OP_FLTDS, 28}, {OP_FGEDS, 29}, {OP_FLEDS, 30}, {OP_FEQDD, 31}, {OP_FNEDD, 32},
    {OP_FGTDD, 33}, {OP_FLTDD, 34}, {OP_FGEDD, 35}, {OP_FLEDD, 36}, {OP_BIT0, 37},  {OP_BIT1, 38},
};
}  // namespace

int Compare_Cond_Code(int opcode) {
  for (const Cond_Row &r : cond_rows)
    if (r.opcode == opcode) return r.code;
  return 0;
}

int Cond_Compare_Opcode(int cond) {
  for (const Cond_Row &r : cond_rows)
    if (r.code == cond) return r.opcode;
  return 0;
}

const char *BB_Kind_Name(int kind) {
  static const char *const names[] = {"XX", "GOTO", "LOGIF", "VARGOTO", "RETURN", "DOHEAD", "DOTAIL"};
  return kind >= 0 && kind <= 6 ? names[kind] : "??";
}

INS *Gen_INS(int count) {
  // Rounded up to a multiple of 8, so 52 bytes become 56.
  size_t b = (ins_bytes(count) + 7) & ~(size_t)7;
  PU_IR &p = PU();
  INS *ins;
  // Links given back by Give_Back_Block_Links serve as instruction storage, but only for an
  // instruction that fits in one link; larger ones take new memory.
  if (p.spare_links && b <= sizeof(INSCH)) {
    ins = reinterpret_cast<INS *>(p.spare_links);
    // The list must move on before the clearing below, which wipes the next pointer held in this
    // same storage.
    p.spare_links = p.spare_links->next;
  } else {
    ins = (INS *)mem_alloc_pu_uncleared(b);
  }
  std::memset(ins, 0, b);
  ins->count = (int16_t)count;
  ++ins_made;
  return ins;
}

// Reuses the instruction in place, so count must not exceed the operands it was allocated for.
// Result, source and number are wiped too and must be set again.
void Renew_INS(INS *ins, int count) {
  std::memset(ins, 0, ins_bytes(count));
  ins->count = (int16_t)count;
  ++ins_made;
}

INSCH *gen_insch(ND *target, INS *ins, int32_t line, uint32_t stamp) {
  PU_IR &p = PU();
  INSCH *l = p.insch_free;
  if (l)
    p.insch_free = l->next;
  else
    l = (INSCH *)mem_alloc_pu_uncleared(sizeof(INSCH));
  *l = INSCH{};
  if (line == 0 && Irb.cur_line > 0) line = Irb.cur_line;
  l->stamp = stamp;
  l->target = target;
  l->ins = ins;
  if (Irb.record_scopes) l->scope = Irb.cur_scope;
  if (Irb.record_positions) {
    if (!(IR_Building_Stage && Irb.cur_bb && (Irb.cur_bb->flags & BBF_LANDING))) l->line = line;
  }
  return l;
}

// The link must already be out of its block, since its next pointer is reused for the free list.
// The instruction it refers to is not freed.
void Free_INSCH(INSCH *link) {
  link->next = PU().insch_free;
  PU().insch_free = link;
}

void Give_Back_Block_Links(BB *bb) {
  if (!bb->first) return;
  PU_IR &p = PU();
  for (INSCH *l = bb->first, *next; l; l = next) {
    // The next link is read before the field is overwritten, and the walk stops at bb->last even
    // if that link points further.
    next = l == bb->last ? nullptr : l->next;
    l->next = p.spare_links;
    p.spare_links = l;
  }
  bb->first = bb->last = nullptr;
  // Marks a block emptied this way; a block that was already empty returns above without the mark.
  bb->flags2 |= BBF2_LINKS_GIVEN_BACK;
}

// Works in one of two ways: a fresh instruction in its own storage, or a probe that
// Find_Or_Enter_INS looks up so that an equal instruction can be shared. The variable arguments
// must be exactly count TN pointers. The instruction is not placed in a block; Append_INS or
// Insert_INS does that.
INS *Gen_Op_INS(ND *source, int opcode, TN *result, int size, bool force_new, bool compare_trees,
                int count, ...) {
  // Debug flag 28 switches reuse off.
  const bool no_reuse = Query_Trace_Flag(-6, 28) != 0;
  // The probe has operand room for 16, so a longer instruction must take the fresh path.
  const bool fresh_storage = force_new || no_reuse || count > 16;
  // Reused instructions cost no allocation: the probe is built in storage
  // of this module.
  alignas(INS) static char probe_buf[sizeof(INS) + 16 * sizeof(TN *)];
  INS *built = fresh_storage ? Gen_INS(count) : reinterpret_cast<INS *>(probe_buf);
  if (!fresh_storage) std::memset(probe_buf, 0, sizeof probe_buf);
  built->number = 0;
  built->count = (int16_t)count;
  built->opcode = opcode;
  built->source = source;
  va_list ap;
  va_start(ap, count);
  for (int i = 0; i < count; ++i) built->ops[i] = va_arg(ap, TN *);
  va_end(ap);
  INS *ins;
  if (fresh_storage) {
    Irb.new_ins = !force_new;
    // A result passed by the caller is used on this path only; the table path does not read it.
    if (result) built->result = result;
    else New_INS_Result_TN(size, built);
    if (force_new) Irb_Record_INS(built);
    ins = built;
  } else {
    int fresh = 0;
    ins = Find_Or_Enter_INS(built, size, &fresh, compare_trees);
    Irb.new_ins = fresh != 0;
    if (!ins) {
      // The table always answers when asked to enter; keep the probe's
      // instruction in real storage should it ever not.
      ins = Gen_INS(count);
      std::memcpy(ins, built, ins_bytes(count));
      New_INS_Result_TN(size, ins);
      Irb.new_ins = true;
    }
  }
  // The first digit of the tag is force_new and the second compare_trees, so "g10:" is a forced
  // instruction without tree comparison.
  trace_ins(force_new ? (compare_trees ? "g11:" : "g10:") : (compare_trees ? "g01:" : "g00:"), ins);
  return ins;
}

// The copy shares the operand, result and source pointers with the original; only the instruction
// itself is new. It is not linked into a block.
INS *Dup_INS(const INS *ins) {
  INS *c = Gen_INS(ins->count);
  c->opcode = ins->opcode;
  c->count = ins->count;
  c->source = ins->source;
  c->result = ins->result;
  c->number = ins->number;
  for (int i = 0; i < ins->count; ++i) c->ops[i] = ins->ops[i];
  // An original without a number gives a copy without one, which is then passed to the recording
  // hook.
  if (c->number == 0) Irb_Record_INS(c);
  trace_ins("u  :", c);
  return c;
}

// The added last slot is null and the caller must fill it. Unlike Dup_INS, the copy is neither
// recorded nor traced.
INS *Dup_INS_Extra_Operand(const INS *ins) {
  INS *c = Gen_INS(ins->count + 1);
  c->opcode = ins->opcode;
  c->source = ins->source;
  c->result = ins->result;
  c->number = ins->number;
  for (int i = 0; i < ins->count; ++i) c->ops[i] = ins->ops[i];
  c->ops[ins->count] = nullptr;
  return c;
}

// Adds at the cursor, which must be the last link of the current block because the new link gets
// no successor. Without a current block the links are still chained to each other through the
// cursor.
INS *Append_INS(INS *ins) {
  trace_ins("+", ins);
  BB *bb = Irb.cur_bb;
  INSCH *l = gen_insch(nullptr, ins, Irb.cur_line, Cur_Def_Stamp);
  Irb.last_appended_marker = Irb.pending_marker;
  l->prev = Irb.cur_insch;
  l->next = nullptr;
  if (Irb.cur_insch) Irb.cur_insch->next = l;
  if (bb) {
    if (!bb->first) bb->first = l;
    bb->last = l;
  }
  Irb.cur_insch = l;
  // A TN marked live is being redefined while someone still needs its old value, and this flag
  // lets that holder notice. Set_BB_Logif marks its left operand live for this purpose.
  if (ins->result && (ins->result->flags & TN_LIVE)) ins->result->flags |= TN_DESTROYED;
  return ins;
}

// The auxiliary block is made on first use, gets no number and stays out of the routine's block
// list. It has its own cursor, so the main one is not disturbed.
INS *Append_Aux_INS(INS *ins) {
  trace_ins("a+", ins);
  PU_IR &p = PU();
  if (!p.aux_bb) {
    p.aux_bb = Alloc_BB();
    p.aux_bb->kind = BB_XX;
    ++p.aux_bb_count;
  }
  INSCH *l = gen_insch(nullptr, ins, Irb.cur_line, Cur_Def_Stamp);
  l->prev = Irb.aux_insch;
  if (Irb.aux_insch) Irb.aux_insch->next = l;
  if (!p.aux_bb->first) p.aux_bb->first = l;
  p.aux_bb->last = l;
  Irb.aux_insch = l;
  return ins;
}

// A null position means the head of the block when before is set, otherwise its end; in an empty
// block the new link becomes both first and last. Irb.cur_insch does not move, even if the new
// link follows it.
INSCH *Insert_INS(INS *ins, INSCH *at, BB *bb, bool before, ND *target) {
  INSCH *l = gen_insch(target, ins, 0, 1);
  if (!at) at = before ? bb->first : bb->last;
  if (!at) {
    bb->first = bb->last = l;
  } else if (before) {
    l->prev = at->prev;
    l->next = at;
    if (at->prev) at->prev->next = l;
    else bb->first = l;
    at->prev = l;
  } else {
    l->next = at->next;
    l->prev = at;
    if (at->next) at->next->prev = l;
    else bb->last = l;
    at->next = l;
  }
  trace_ins("i  :", ins);
  return l;
}

INSCH *Add_INS_To_BB(bool at_head, BB *bb, INS *ins) { return Insert_INS(ins, nullptr, bb, at_head, nullptr); }

namespace {
// When bb is null only the neighbours are joined. The block's first and last pointers are then not
// updated, so a caller that has the block must pass it.
void unlink(BB *bb, INSCH *l) {
  if (l->prev) l->prev->next = l->next;
  else if (bb) bb->first = l->next;
  if (l->next) l->next->prev = l->prev;
  else if (bb) bb->last = l->prev;
  l->next = l->prev = nullptr;
}
}  // namespace

// Irb.cur_insch is not adjusted, so the link under the cursor must go through Delete_Current_INS
// instead.
void Delete_INS(BB *bb, INSCH *link) {
  if (tracing()) {
    char tag[16];
    std::snprintf(tag, sizeof tag, "d%2d:", bb ? bb->number : 0);
    trace_ins(tag, link->ins);
  }
  unlink(bb, link);
  Free_INSCH(link);
}

void Delete_Current_INS() {
  INSCH *l = Irb.cur_insch;
  if (!l) return;
  trace_ins("D  :", l->ins);
  // Saved first because unlink clears the link's own pointers. The cursor then steps back to it,
  // or becomes null if the deleted link was the first.
  INSCH *prev = l->prev;
  unlink(Irb.cur_bb, l);
  Free_INSCH(l);
  Irb.cur_insch = prev;
}

BB *Alloc_BB() { return (BB *)mem_alloc_pu(sizeof(BB)); }

void New_BB_Number(BB *bb) {
  PU_IR &p = PU();
  // Number, order and pgo_index start out equal; the count before the increment is used, so
  // numbering follows creation and not list position.
  bb->number = bb->order = bb->pgo_index = p.bb_count;
  if (++p.bb_count < bb->number) {
    site(__LINE__);
    Fatal_Error("Program too big: ran out of basic block numbers");
  }
  if (tracing()) std::printf(" BB%1d\n", bb->number);
  bb->loop = Irb.loop_head;
  // Must come before the cursor moves, since the place in the list is taken from the old current
  // block.
  link_block_after_current(bb);
  Irb.cur_bb = bb;
  Irb.cur_insch = nullptr;
}

BB *New_BB() {
  BB *bb = Alloc_BB();
  New_BB_Number(bb);
  Irb.cur_insch = nullptr;
  return bb;
}

void Fall_Into_New_BB() {
  // Kept because New_BB_Number makes the new block current, and it is the old one that receives
  // the jump. Without an old block no edge is made.
  BB *cur = Irb.cur_bb;
  BB *bb = Alloc_BB();
  New_BB_Number(bb);
  if (cur) {
    cur->kind = BB_GOTO;
    cur->target = bb;
  }
}

// Ends the current block with a jump but leaves it current; without a current block nothing
// happens.
void Set_BB_Goto(BB *target) {
  BB *cur = Irb.cur_bb;
  if (!cur) return;
  if (tracing())
    std::fprintf(trace_file ? trace_file : stdout, " BB%1d --> BB%1d\n", cur->number, target ? target->number : 0);
  cur->kind = BB_GOTO;
  cur->target = target;
}

// Evaluates both sides of the compare, then ends the current block with a two-way branch: t when
// cond holds, f otherwise.
void Set_BB_Logif(ND *tree, int cond, BB *t, BB *f) {
  if (!hooks.expr) {
    site(__LINE__);
    Internal_Error("Set_BB_Logif needs the IR builder");
  }
  TN *left = hooks.expr(&tree->kids[0]);
  // The left TN is held live while the right side is evaluated, so that Append_INS flags it if it
  // gets redefined. The mark is removed afterwards only if it was not there before.
  const bool was_live = left && (left->flags & TN_LIVE);
  if (left) left->flags |= TN_LIVE;
  TN *right = nullptr;
  ND *k1 = &tree->kids[1];
  TCON c;
  int b = Is_Const_Node(k1, &c);
  // An integer constant on the right can become an operand directly, without code to load it. It
  // must be at most 32 bits wide unless bb64_compares is set, and the installed hook must accept
  // it; with no hook it is evaluated like any other tree. Zero uses the routine's shared zero TN.
  if (b && !BETYPE_Is_Float(b) && (BETYPE_Info(b).size_bits <= 32 || Irb.bb64_compares)) {
    int32_t v;
    if (Targ_Is_Full_Number(c, &v) && hooks.imm_fits_compare && hooks.imm_fits_compare(&c, b))
      right = v == 0 ? PU().zero_tn : Gen_Lit_TN(v, 4);
  }
  if (!right) right = hooks.expr(k1);
  if (left && !was_live) left->flags &= ~TN_LIVE;
  // Read only after both evaluations, because the hook may have opened another block and the
  // branch belongs to the one current now.
  BB *cur = Irb.cur_bb;
  if (tracing())
    std::fprintf(trace_file ? trace_file : stdout, " BB%d --> (TN%d %s TN%d) ? BB%d : BB%d\n",
                 cur ? cur->number : 0, left ? left->number : 0, Cond_Name(cond),
                 right ? right->number : 0, t ? t->number : 0, f ? f->number : 0);
  if (!cur) return;
  cur->kind = BB_LOGIF;
  cur->left = left;
  cur->right = right;
  cur->target = t;
  cur->false_target = f;
  cur->cond = cond;
  cur->cmp_tree = tree;
}

// ---- queries ------------------------------------------------------------------------

ND *TN_Value_Node(const TN *tn) {
  if (tn->flags & TN_LIT) {
    if (!(tn->flags & TN_HAS_VALUE)) return nullptr;
    return Make_Int_Const_Node(tn->value, tn->size <= 4 ? BETYPE_I4 : BETYPE_I8);
  }
  return tn->definer ? tn->definer->source : nullptr;
}

// Only a TN whose defining instruction comes from a plain variable reference has a name; the
// username is preferred over the symbol's own name.
const char *TN_Var_Name(const TN *tn) {
  const ND *s = tn->definer ? tn->definer->source : nullptr;
  if (!s || s->nkids != 0 || s->opcode != TK_ID || !s->st || ST_class(s->st) != CLASS_VAR) return nullptr;
  return s->st->username ? s->st->username : s->st->name;
}

bool TN_Is_Ptr_Deref(const TN *tn) {
  if (!(tn->flags & (TN_LOAD | TN_STORE)) || !(tn->flags & TN_XTN) || !tn->xtn) return false;
  return (tn->xtn->flags & 0x800) != 0;
}

// For symbol x, offset 0 gives "x" and offset 8 gives "((x)+8)". If x is thread-local, offset -4
// gives "x-4@tprel".
const char *Sym_Ref_Str(TN *tn, int32_t offset) {
  const char *name = (tn->flags & TN_LIT) && !(tn->flags & TN_HAS_VALUE) ? tn->sym : "";
  ST *st = nullptr;
  int state;
  // A linear search in which the first symbol of that name wins. A name not found is written in
  // the ordinary form.
  for (ST *s = First_ST(&state); s; s = Next_ST(s, &state))
    if (s->name && std::strcmp(s->name, name) == 0) {
      st = s;
      break;
    }
  // Asking for the text also marks the symbol, so this call is not a pure query.
  if (st) st->flags_a |= A_MARK;
  // Formatted into the pool at full length: a name cut short would be a
  // reference to another symbol.
  const char sign = offset < 0 ? '-' : '+';
  // Widened before the sign is changed, so that with a 64-bit long the lowest 32-bit offset does
  // not overflow.
  const long mag = offset < 0 ? -(long)offset : (long)offset;
  if (st && (st->flags_a & A_TLS)) {
    if (offset == 0) return strpool_printf("%s@tprel", name);
    return strpool_printf("%s%c%ld@tprel", name, sign, mag);
  }
  if (offset == 0) return strpool_save(name);
  return strpool_printf("((%s)%c%ld)", name, sign, mag);
}

// Pointers count as 4 bytes and vectors as 16 whatever size the type states. Other types take at
// least 4, so a 1-byte type gives 4 and an 8-byte one gives 8.
int TY_Reg_Size(const TY *ty) {
  if (ty->kind == KIND_POINTER) return 4;
  if (Is_Vector_TY(ty) || FETYPE_Is_Vector(TY_FETYPE(ty))) return 16;
  return ty->size < 4 ? 4 : ty->size;
}

namespace {
// The machine operation's number is the value of operand 0. Without that operand, its value or an
// installed reader this fails, and the three queries below then answer false.
bool mop(const INS *ins, MOP_View *v) {
  if (ins->opcode != OP_MACHINE && ins->opcode != OP_VMACHINE) return false;
  if (ins->count < 1 || !ins->ops[0] || !(ins->ops[0]->flags & TN_HAS_VALUE)) return false;
  *v = MOP_View{};
  return mop_reader && mop_reader(ins->ops[0]->value, v);
}
int mop_number(const INS *ins) { return ins->ops[0]->value; }
}  // namespace

bool MINS_Loads(const INS *ins) {
  MOP_View v;
  if (!mop(ins, &v)) return false;
  int m = mop_number(ins);
  // For these two operations the answer comes from the flags of the result TN, not from the
  // reader's view.
  if (m == 982 || m == 983) return ins->result && (ins->result->flags & TN_LOAD);
  return v.flags & 0x20;
}

bool MINS_Stores(const INS *ins) {
  MOP_View v;
  if (!mop(ins, &v)) return false;
  int m = mop_number(ins);
  if (m == 982 || m == 983) return ins->result && (ins->result->flags & TN_STORE);
  return v.flags & 0x40;
}

// A plain store returns false here, so a caller that must keep stores has to ask MINS_Stores as
// well.
bool MINS_Has_Side_Effect(const INS *ins) {
  MOP_View v;
  if (!mop(ins, &v)) return false;
  int m = mop_number(ins);
  if (m == 982 || m == 983) return true;
  bool loads = v.flags & 0x20, stores = v.flags & 0x40;
  if (loads && stores) return true;
  if (v.flags & 0x300) return true;
  if (v.flags2 & 0x3) return true;
  // An operation that does not store and whose result is only a dummy is taken to be there for its
  // effect.
  return !stores && ins->result && (ins->result->flags & TN_DUMMY);
}

bool Opcode_Keeps_Fenv_Order(int opcode) { return Cur_PU_Fenv_Access() && Is_Fenv_Opcode(opcode); }

bool INS_Keeps_Fenv_Order(const INS *ins) { return Opcode_Keeps_Fenv_Order(ins->opcode); }

bool INSCH_Source_Is_Const(const INSCH *link) {
  return link->ins && link->ins->source && Is_Const_Node(link->ins->source);
}

// Moves nodes from the scope numbered 1 to the given one. Nodes without a scope or with another
// number keep what they have, but their children are still visited.
void Set_Outer_Scope(ND *tree, Scope_Rec *scope) {
  if (tree->scope && tree->scope->number == 1) tree->scope = scope;
  for (uint32_t i = 0; i < tree->nkids; ++i) Set_Outer_Scope(&tree->kids[i], scope);
}
