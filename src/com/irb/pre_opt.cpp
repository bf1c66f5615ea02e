// Pre-optimisation of the ACIR blocks: within each block, uses of a TN are
// replaced by the TN that stands for its value, rebuilt instructions fold
// over their operands' value trees, decided compares become jumps and
// literals that fit no immediate field are loaded first; opt-in.
#include <cstdio>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/ir_services.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/ir/print/ins_print.h"
#include "com/irb/irb.h"
#include "pwr/com/irb/targ_hooks.h"
#include "pwr/cor/md/md.h"

namespace {

// Working state of one run, shared by the helpers below. Pre_Opt sizes map and live_in by the TN
// numbers in use on entry and fills live_in; walk_block then resets map and literals for each
// block it rewrites, because a substitution or a loaded literal holds only along that block's
// straight line of instructions.
struct Pre_Opt_State {
  // Null means the TN stands for itself.
  std::vector<TN *> map;       // by TN number: the TN that stands for it
  // Complete before the first block is rewritten and not updated afterwards; walk_block uses it to
  // decide which blocks to leave alone.
  std::vector<bool> live_in;   // ordinary TNs some block reads before it defines them
  bool any_live_in = false;
  std::vector<TN *> literals;  // literals an OP_ILDLIT of the block has loaded
  BB *bb = nullptr;
};
Pre_Opt_State S;

std::FILE *out() { return trace_file ? trace_file : stdout; }

// Pre_Opt clears and recomputes this bit for each block on every run, so a value left from earlier
// does not matter.
constexpr uint32_t BBF_DEFINES_VOLATILE = 0x40;

// Literals, null and numbers outside the map answer null, so callers may pass an empty operand
// slot or a TN created during the pass without checking first.
TN *entry(const TN *t) {
  if (!t || (t->flags & TN_LIT) || t->number <= 0 || (size_t)t->number >= S.map.size()) return nullptr;
  return S.map[(size_t)t->number];
}
void set_entry(const TN *t, TN *to) {
  if (t && !(t->flags & TN_LIT) && t->number > 0 && (size_t)t->number < S.map.size()) S.map[(size_t)t->number] = to;
}

bool lit_with_value(const TN *t) { return t && (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE); }
// A literal without TN_HAS_VALUE never counts as fitting, so callers that test this load it into a
// register.
bool lit_fits(const TN *t, int op) { return lit_with_value(t) && Targ_Imm_Fits_Op(op, t->value); }
bool is_call(int op) { return op == OP_CALL || op == OP_CALL2 || op == OP_VCALL; }

// The register that holds a literal: the block's earlier load of it, or a
// new OP_ILDLIT placed before the link (at the block's end without one).
TN *materialise(TN *lit, INSCH *before) {
  // Literals are matched by TN pointer, not by value, so two literal TNs for the same number get a
  // load each. The list holds loads already walked past or inserted here, so the register found is
  // set before the current link reads it. If no matching OP_ILDLIT turns up in the block, a new
  // one is made.
  for (TN *l : S.literals)
    if (l == lit)
      for (INSCH *k = S.bb->first; k; k = k->next) {
        if (k->ins && k->ins->opcode == OP_ILDLIT && k->ins->count >= 1 && k->ins->ops[0] == lit) return k->ins->result;
        if (k == S.bb->last) break;
      }
  ND *src = TN_Value_Node(lit);
  INS *ld = Gen_Op_INS(src, OP_ILDLIT, nullptr, lit->size > 0 ? lit->size : 4, true, true, 1, lit);
  if (before) Insert_INS(ld, before, S.bb, true, nullptr);
  else Add_INS_To_BB(false, S.bb, ld);
  // Recorded so that the next use of this literal in the block shares the load.
  S.literals.push_back(lit);
  return ld->result;
}

// Accepts only integer constants of up to four bytes. Anything else answers 0 with *small false,
// so a caller must test *small before it believes the value.
int64_t const_value(const ND *tree, bool *small) {
  TCON c;
  int bt = Is_Const_Node(tree, &c);
  *small = bt && (bt == BETYPE_I1 || bt == BETYPE_U1 || bt == BETYPE_I2 || bt == BETYPE_U2 || bt == BETYPE_I4 ||
                  bt == BETYPE_U4);
  return *small ? Targ_To_Host(c) : 0;
}

// The load with a store's addressing form (the store's companion for the
// alias records), or 0; *size is its result size.
int companion_load(int store, int bt, int *size) {
  *size = 4;
  // The plain byte and halfword stores do not say how the place is read back, so the element type
  // picks the load: OP_STOREBYTE with BETYPE_U1 gives OP_LOADUBYTE, with any other type
  // OP_LOADBYTE.
  switch (store) {
    case OP_STORE: return OP_LOAD;
    case OP_STOREBYTE: return bt == BETYPE_U1 ? OP_LOADUBYTE : OP_LOADBYTE;
    case OP_STOREUBYTE: return OP_LOADUBYTE;
    case OP_STOREHALF: return bt == BETYPE_U2 ? OP_LOADUHALF : OP_LOADHALF;
    case OP_STOREUHALF: return OP_LOADUHALF;
    case OP_STOREDOUBLE: *size = 8; return OP_LOADDOUBLE;
    case OP_STORESDOUBLE: *size = 8; return OP_LOADSDOUBLE;
    case OP_STOREBYTE_SCALED: return bt == BETYPE_U1 ? OP_LOADUBYTE_SCALED : OP_LOADBYTE_SCALED;
    case OP_STOREUBYTE_SCALED: return OP_LOADUBYTE_SCALED;
    case OP_STOREHALF_SCALED: return bt == BETYPE_U2 ? OP_LOADUHALF_SCALED : OP_LOADHALF_SCALED;
    case OP_STOREUHALF_SCALED: return OP_LOADUHALF_SCALED;
    case OP_STORE_SCALED: return OP_LOAD_SCALED;
    case OP_STOREDOUBLE_SCALED: *size = 8; return OP_LOADDOUBLE_SCALED;
    default: return 0;
  }
}

// A rebuilt store whose alias record names no place yet gets a load of the
// same place (built, never placed) whose result the record names.
void attach_companion(INS *store) {
  XTN *x = store->result->xtn;
  if (!x || x->object || !store->source || store->count < 2) return;
  const ND *kid = store->source->nkids ? Kid(store->source, 0) : nullptr;
  TY *ty = kid ? Tree_TY(kid) : nullptr;
  if ((store->opcode == OP_STOREBYTE || store->opcode == OP_STOREBYTE_SCALED) && ty && ty->kind == KIND_ARRAY) {
    SET_ERROR_SITE("pre_opt", 1);
    Internal_Error("non F77 Store into array type");
  }
  int size;
  const int op = companion_load(store->opcode, ty ? TY_BETYPE(ty) : 0, &size);
  if (!op || !kid) return;
  // Operand 0 of a store is the value stored; the address starts at operand 1. A store of value,
  // base and displacement (count 3) thus yields a load with two operands.
  TN *const *a = store->ops + 1;
  const int n = store->count - 1;
  INS *load = Gen_Op_INS(Copy_Node(kid), op, nullptr, size, true, true, n, a[0], n > 1 ? a[1] : nullptr,
                         n > 2 ? a[2] : nullptr);
  load->result->flags |= TN_LOAD | TN_XTN;
  load->result->xtn = x;
  x->object = load->result;
}

// Rebuilds an instruction from the operand slots (folded, dropped or left
// as it was when nothing changes).
void rebuild(INSCH *link, TN **slot, TN *const *old) {
  INS *ins = link->ins;
  const int op = ins->opcode, n = ins->count;
  TN *r = ins->result;
  // A radical TN is the variable itself: it keeps being written, never
  // renamed or dropped.
  TN *keep = r && (r->flags & TN_RADICAL) ? r : nullptr;
  // Puts a new instruction in the link. Without a radical to keep, the result is a new TN and the
  // old one loses its definition here, so the caller must map the old result to the new one for
  // later uses in the block.
  auto fresh = [&](ND *source, int count, TN **ops, bool match) {
    INS *made = Gen_Op_INS(source, op, keep, r ? r->size : 4, keep != nullptr, match, count, count > 0 ? ops[0] : nullptr,
                           count > 1 ? ops[1] : nullptr, count > 2 ? ops[2] : nullptr, count > 3 ? ops[3] : nullptr);
    link->ins = made;
    return made;
  };
  // Compares TN pointers. A literal that was loaded back into the very register the instruction
  // already reads counts as no change, and the instruction is kept.
  auto same = [&] {
    for (int i = 0; i < n; ++i)
      if (slot[i] != old[i]) return false;
    return true;
  };
  if (Op_Is_Load(op) || Op_Is_Store(op)) {
    const bool store = Op_Is_Store(op);
    // Registers: every operand of the indexed forms and of a lone address
    // (no zero register), else every operand but the displacement.
    const bool scaled = (op >= OP_LOADBYTE_SCALED && op <= OP_STOREDOUBLE_SCALED);
    // Example: a load with two operands gives regs 1 and a store with three gives regs 2, so the
    // last operand may stay a literal displacement. A load with one operand or a store with two
    // has no displacement, and all its operands must be registers.
    const int regs = scaled || n == (store ? 2 : 1) ? n : n - 1;
    for (int i = 0; i < regs; ++i)
      if (slot[i]->flags & TN_LIT) slot[i] = materialise(slot[i], link);
    if (same()) return;
    INS *made = fresh(Copy_Node_Shallow(ins->source), n, slot, true);
    if (store) {
      // The result TN of the rebuilt store is new, so its flags and alias record have to be set
      // again before attach_companion reads the record.
      made->result->flags |= TN_STORE | TN_DUMMY;
      if (!(made->result->flags & TN_XTN)) Attach_XTN(made->result, nullptr);
      attach_companion(made);
      return;
    } else {
      made->result->flags |= TN_LOAD;
      set_entry(r, keep ? nullptr : made->result);
    }
    if (!(made->result->flags & TN_XTN)) Attach_XTN(made->result, nullptr);
    return;
  }
  if (op == OP_PUSHARG) {
    if (slot[0]->flags & TN_LIT) slot[0] = materialise(slot[0], link);
    if (same()) return;
    INS *made = fresh(Copy_Node_Shallow(ins->source), n, slot, true);
    made->result->flags |= TN_ARG | TN_DUMMY;
    return;
  }
  if (n < 1 || n > 3) {
    // Four operands (rotate and mask) and more: only a changed first
    // operand is taken, no folding.
    if (n == 4 && slot[0] != old[0]) {
      INS *made = fresh(Copy_Node_Shallow(ins->source), n, slot, true);
      set_entry(r, keep ? nullptr : made->result);
    }
    return;
  }
  ND *v[3] = {nullptr, nullptr, nullptr};
  bool all = true;
  for (int i = 0; i < n; ++i)
    if (!(v[i] = TN_Value_Node(slot[i]))) all = false;
  ND *folded = nullptr;
  // Folding may delete the instruction, which a radical result forbids since its variable must
  // still be written. It also needs a value tree for every operand.
  if (all && !keep) {
    folded = n == 1 ? Fold_Node_1(op, v[0], ins->source ? ins->source->line : 0)
             : n == 2 ? Fold_Node_2(op, v[0], v[1], ins->source ? ins->source->line : 0)
                      : Fold_Node_3(op, v[0], v[1], v[2], ins->source ? ins->source->line : 0);
    // With operands that stand for 3 and 4, an add folds to 7: the result is mapped to a literal 7
    // and the instruction goes. Later uses in the block pick the literal up through entry().
    bool small;
    int64_t value = const_value(folded, &small);
    if (small) {
      // A constant: later uses read its literal.
      set_entry(r, Gen_Lit_TN((int32_t)value, 4));
      Delete_INS(S.bb, link);
      return;
    }
    // Covers results such as x + 0 folding to x: the result TN is mapped to the operand slot that
    // held x, and nothing needs computing.
    for (int i = 0; i < n; ++i)
      if (folded == v[i] || Trees_Equal(folded, v[i])) {
        // The operation gives its operand back.
        set_entry(r, slot[i]);
        Delete_INS(S.bb, link);
        return;
      }
  }
  if (n == 2) {
    const Op_Desc *d = Op_Desc_Of(op);
    // Moves a lone literal to the second slot, where an immediate can go: 5 + x becomes x + 5. The
    // slots then differ from the old operands, so the instruction is rebuilt even if no
    // substitution changed it. With two literals left unfolded the instruction stays as it was.
    if ((slot[0]->flags & TN_LIT) && d && (d->flags & MDF_COMMUTATIVE)) std::swap(slot[0], slot[1]);
    if ((slot[0]->flags & TN_LIT) && (slot[1]->flags & TN_LIT)) return;
  }
  for (int i = 0; i < n; ++i) {
    if (!(slot[i]->flags & TN_LIT)) continue;
    // Operand 0 must be a register whatever the literal's size. In the other slots a literal that
    // was there from the start is accepted, and only one that was newly put or swapped in is
    // tested against the opcode's immediate field.
    if (i == 0 || (slot[i] != old[i] && !lit_fits(slot[i], op))) slot[i] = materialise(slot[i], link);
  }
  if (same()) return;
  ND *source = folded ? folded : Copy_Node_Shallow(ins->source);
  INS *made = fresh(source, n, slot, false);
  set_entry(r, keep ? nullptr : made->result);
}

// A copy: the destination stands for the source's literal or invariant.
void copy(INSCH *link) {
  INS *ins = link->ins;
  TN *s = ins->ops[0];
  // OP_REGCOPY names its destination as operand 1 and its result is only a dummy; OP_UCOPY writes
  // its result.
  TN *d = ins->opcode == OP_REGCOPY ? (ins->count > 1 ? ins->ops[1] : nullptr) : ins->result;
  TN *m = entry(s);
  if (!m) {
    // Only a literal or an invariant may stand for the destination, as another source could be
    // written again before the destination's later uses. Otherwise the entry is cleared, because
    // this copy has just overwritten whatever the destination stood for.
    set_entry(d, (s->flags & (TN_LIT | TN_INVARIANT)) ? s : nullptr);
    return;
  }
  if ((m->flags & TN_LIT) && !lit_fits(m, ins->opcode == OP_REGCOPY ? OP_REGCOPY : OP_IADD)) m = materialise(m, link);
  INS *made = ins->opcode == OP_REGCOPY
                  ? Gen_Op_INS(Copy_Node_Shallow(ins->source), OP_REGCOPY, nullptr, ins->result ? ins->result->size : 4,
                               true, true, 2, m, d)
                  : Gen_Op_INS(Copy_Node_Shallow(ins->source), OP_UCOPY, d, d->size, true, true, ins->count, m,
                               ins->count > 1 ? ins->ops[1] : nullptr);
  if (ins->opcode == OP_REGCOPY) made->result->flags |= TN_DUMMY;
  link->ins = made;
  // Tests m as it is now: if the literal had to be loaded, m is the register of that load, so the
  // literal itself is not passed on to the destination.
  set_entry(d, (m->flags & (TN_LIT | TN_INVARIANT)) ? m : nullptr);
}

// Whether the tree is the address of a symbol whose address cannot be
// null: a weak symbol's may be.
bool nonnull_address(const ND *tree) {
  if (!tree || tree->opcode != TO_ADDR || tree->nkids < 1) return false;
  const ND *k = Kid(tree, 0);
  return !(k->opcode == TK_ID && k->st && ST_is_weak(k->st));
}

bool holds_known(const TN *t) { return t && ((t->flags & TN_INVARIANT) || lit_with_value(t)); }

// Codes 3 to 6 compare signed and 7 to 10 compare the low 32 bits unsigned. For a = -1 and b = 1,
// code 3 is true, but code 7 compares 0xFFFFFFFF with 1 and is false.
bool eval_cond(int cond, int64_t a, int64_t b) {
  const uint32_t ua = (uint32_t)a, ub = (uint32_t)b;
  switch (cond) {
    case 1: return a == b;
    case 2: return a != b;
    case 3: return a < b;
    case 4: return a <= b;
    case 5: return a > b;
    case 6: return a >= b;
    case 7: return ua < ub;
    case 8: return ua <= ub;
    case 9: return ua > ub;
    case 10: return ua >= ub;
    default: return false;
  }
}

void block_exit() {
  BB *bb = S.bb;
  switch (bb->kind) {
    case BB_RETURN:
      for (int i : {2, 0, 1}) {
        // The second return TN counts only when the first is present, the same rule Pre_Opt
        // follows when it collects uses.
        if (i == 1 && !bb->ret[0]) break;
        TN *m = entry(bb->ret[i]);
        if (!m) continue;
        bb->ret[i] = (m->flags & TN_LIT) ? materialise(m, nullptr) : m;
      }
      break;
    case BB_VARGOTO:
      // The jump reads its address from a register.
      if (TN *m = entry(bb->selector)) bb->selector = (m->flags & TN_LIT) ? materialise(m, nullptr) : m;
      break;
    case BB_LOGIF: {
      TN *a = entry(bb->left), *b = entry(bb->right);
      // A compare with no substituted side is left alone, even if it could be decided.
      if (!a && !b) break;
      if (a) bb->left = a;
      if (b) bb->right = b;
      if (holds_known(bb->left) && holds_known(bb->right)) {
        ND *va = TN_Value_Node(bb->left), *vb = TN_Value_Node(bb->right);
        bool sa = false, sb = false;
        int64_t ka = va ? const_value(va, &sa) : 0, kb = vb ? const_value(vb, &sb) : 0;
        // Stays -1 while the outcome is unknown. A nonnull address against 0 gives 0 for equal
        // (code 1) and 1 for not equal (code 2), without knowing the address; two small constants
        // go through eval_cond.
        int decided = -1;
        if ((bb->cond == 1 || bb->cond == 2) &&
            ((nonnull_address(va) && sb && kb == 0) || (nonnull_address(vb) && sa && ka == 0)))
          decided = bb->cond == 2;
        else if (sa && sb)
          decided = eval_cond(bb->cond, ka, kb);
        if (decided >= 0) {
          // The edge taken becomes the only target. The compare operands are cleared too, so the
          // block no longer reads them.
          BB *to = decided ? bb->target : bb->false_target;
          bb->kind = BB_GOTO;
          bb->target = to;
          bb->false_target = nullptr;
          bb->left = bb->right = nullptr;
          break;
        }
      }
      // Reached only when the compare stays. A literal may remain as an operand if it fits the
      // immediate field for this condition; otherwise it is loaded at the end of the block.
      for (TN **side : {&bb->left, &bb->right}) {
        TN *t = *side;
        if (t && (t->flags & TN_LIT) && !(lit_with_value(t) && Targ_Imm_Fits_Compare(bb->cond, t->value)))
          *side = materialise(t, nullptr);
      }
      break;
    }
    default: break;
  }
}

void walk_block(BB *bb, int32_t first_user) {
  if (bb->flags & BBF_DEFINES_VOLATILE) return;
  for (INSCH *k = bb->first; k; k = k->next) {
    if (k->ins && is_call(k->ins->opcode)) return;
    TN *r = k->ins ? k->ins->result : nullptr;
    // Rebuilding gives a result a new TN and folding deletes its definition, while the map
    // redirects uses in this block only. A block that defines a TN read elsewhere before its
    // definition is therefore left untouched, or that reader would lose its value.
    if (S.any_live_in && r && r->number >= first_user && (size_t)r->number < S.live_in.size() && S.live_in[(size_t)r->number])
      return;
    if (k == bb->last) break;
  }
  S.bb = bb;
  Set_Cur_BB(bb);
  S.literals.clear();
  std::fill(S.map.begin(), S.map.end(), nullptr);
  INSCH *end = bb->last ? bb->last->next : nullptr;
  for (INSCH *k = bb->first, *next; k && k != end; k = next) {
    // Taken before the visit, which may delete the instruction at k. Loads inserted before k are
    // not visited either.
    next = k == bb->last ? nullptr : k->next;
    INS *ins = k->ins;
    if (!ins) continue;
    TN *r = ins->result;
    const int op = ins->opcode;
    if ((op == OP_REGCOPY || op == OP_UCOPY) && ins->count >= 1) {
      copy(k);
      continue;
    }
    if (op == OP_ILDLIT || op == OP_FLDLIT) {
      if (ins->count >= 1 && lit_with_value(ins->ops[0])) {
        // Later uses see the literal and take it directly where it fits. Where it does not,
        // materialise finds this same load again and hands back its register, so the operand ends
        // up unchanged.
        set_entry(r, ins->ops[0]);
        S.literals.push_back(ins->ops[0]);
      }
      continue;
    }
    if (r && (r->flags & TN_VOLATILE)) continue;
    TN *slot[8], *old[8];
    const int n = ins->count < 8 ? ins->count : 8;
    bool changed = false;
    for (int i = 0; i < n; ++i) {
      old[i] = slot[i] = ins->ops[i];
      if (TN *m = entry(ins->ops[i])) {
        changed = true;
        if (!(m->flags & TN_LIT) || lit_fits(m, op)) slot[i] = m;
        else slot[i] = materialise(m, k);
      }
    }
    if (!changed || ins->count > 8 || op == OP_MACHINE || op == OP_VMACHINE) {
      set_entry(r, nullptr);
      continue;
    }
    rebuild(k, slot, old);
  }
  block_exit();
  S.literals.clear();
}

}  // namespace

void Pre_Opt() {
  if (!Query_Trace_Flag(7, 1) || !ctrl_num(CTRL_mopt) || !ctrl_num(CTRL_copyp) || !Cur_PU || Cur_PU->ra_level <= 0)
    return;
  const int32_t count = Next_TN_Number();
  const int32_t first_user = Irb_TNs().first_user_tn;
  // The state is rebuilt from nothing on each run. TNs made during the pass whose numbers lie at
  // or past count have no slot in these vectors, and the bounds checks in entry and set_entry make
  // them stand for themselves.
  S = Pre_Opt_State{};
  S.map.assign((size_t)count, nullptr);
  S.live_in.assign((size_t)count, false);
  // Ordinary TNs read by some block before it defines them.
  std::vector<bool> scratch((size_t)count);
  // Radicals are left out because rebuild keeps them as the result, so their readers in other
  // blocks still find them.
  auto ordinary = [&](const TN *t) {
    return t && !(t->flags & (TN_LIT | TN_RADICAL | TN_DUMMY)) && t->number >= first_user && t->number < count;
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    bb->flags &= ~BBF_DEFINES_VOLATILE;
    std::fill(scratch.begin(), scratch.end(), false);
    auto use = [&](const TN *t) {
      if (ordinary(t)) scratch[(size_t)t->number] = true;
    };
    // The scan runs backwards, so the TNs read by the block's ending come first.
    if (bb->kind == BB_LOGIF) use(bb->left), use(bb->right);
    if (bb->kind == BB_VARGOTO) use(bb->selector);
    if (bb->kind == BB_RETURN) {
      if (bb->ret[0]) use(bb->ret[0]), use(bb->ret[1]);
      use(bb->ret[2]);
    }
    for (INSCH *k = bb->last; k; k = k->prev) {
      if (INS *ins = k->ins) {
        if (ins->result && (ins->result->flags & TN_VOLATILE)) bb->flags |= BBF_DEFINES_VOLATILE;
        // The definition is cleared before the operands are added. For x = x + 1 this leaves x
        // marked, since the instruction reads the value x had before it; the other order would
        // lose that read.
        if (ordinary(ins->result)) scratch[(size_t)ins->result->number] = false;
        for (int i = 0; i < ins->count; ++i) use(ins->ops[i]);
      }
      if (k == bb->first) break;
    }
    for (size_t i = 0; i < scratch.size(); ++i)
      if (scratch[i]) S.live_in[i] = true, S.any_live_in = true;
  }
  // A separate loop, because a block may be rewritten only once the early reads of all blocks,
  // later ones included, are known.
  for (BB *bb = PU().first_bb; bb; bb = bb->next) walk_block(bb, first_user);
  // Frees the vectors and drops the pointers to this routine's TNs and blocks.
  S = Pre_Opt_State{};
  if (Query_Trace_Flag(7, 2)) {
    std::fprintf(out(), "\n-tt%d,%d dump, BB's after %s\n", 7, 2, "Pre-Optimizer");
    for (BB *bb = PU().first_bb; bb; bb = bb->next) {
      Dump_BB(bb);
      std::fprintf(out(), "\n");
    }
  }
}
