#include "cor/opt/mri.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/opt_bits.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/optimizer.h"
#include "cor/opt/regions.h"
#include "cor/opt/store_motion.h"

namespace {

struct MRI_State {
  std::vector<Bits> unsafe;               // per region
  Bits mem_dep, local_hoisted, load_users;
  bool load_users_built = false;
  std::vector<BB *> ph;                   // per region: its pre-header, once made
  std::vector<char> no_ph;                // per region: none can be made
  std::unordered_map<const BB *, Bits> placed;
  // Links placed in a pre-header that is also a block of the enclosing
  // region: they stay where the motion put them.
  std::unordered_set<const INSCH *> placed_links;
  std::vector<BB *> changed;
  // Blocks made here: pre-headers and the landing blocks of store motion,
  // with the region they were made for and the old block they lead to.
  struct Made { BB *bb; int32_t rgn, anchor; bool ph; };
  std::vector<Made> made;
  // Symbols by name: whether every symbol of that name is defined here and
  // not weak (its address cannot be null).
  std::unordered_map<std::string, bool> solid;
  bool symbols_read = false;
};
MRI_State M;

BB *header_of(int32_t r) {
  const int32_t old = RG.old_bbnum[(size_t)RG.rgns[(size_t)r].hdrbbnum];
  return old >= 1 && old <= OFG.n ? OFG.bbs[(size_t)old] : nullptr;
}

bool starts_at_entry(int32_t r) {
  const BB *h = header_of(r);
  return !h || (h->flags & BBF_ENTRY) || h == PU().first_bb;
}

// Points the edges of `from` that go to `to` at `ph`; false when the
// block's ending cannot be edited.
bool retarget(BB *from, BB *to, BB *ph) {
  switch (from->kind) {
    case BB_GOTO:
      if (from->target == to) from->target = ph;
      return true;
    case BB_LOGIF:
      if (from->target == to) from->target = ph;
      if (from->false_target == to) from->false_target = ph;
      return true;
    default:
      return false;
  }
}

// A new block that jumps to b, placed before it in the routine's chain.
BB *block_before(BB *b) {
  BB *before = nullptr;
  for (BB *c = PU().first_bb; c && c != b; c = c->next) before = c;
  if (!before) return nullptr;
  BB *made = New_BB_After(before);
  made->kind = BB_GOTO;
  made->target = b;
  made->nest = b->nest;
  made->first_line = made->last_line = b->first_line;
  return made;
}

// The pre-header of region r: the header's only outside predecessor when
// it leads nowhere else, or a new block between the outside predecessors
// and the header.
BB *pre_header(int32_t r) {
  if (M.ph[(size_t)r]) return M.ph[(size_t)r];
  if (M.no_ph[(size_t)r]) return nullptr;
  M.no_ph[(size_t)r] = 1;
  BB *h = header_of(r);
  // A second way into the loop would miss the pre-header.
  if (!h || starts_at_entry(r) || (RG.rgns[(size_t)r].flags & RGN_IMPROPER)) return nullptr;
  std::vector<BB *> outside;
  for (int32_t p : OFG.preds[(size_t)h->number]) {
    if (p < 1 || p > OFG.n) return nullptr;
    if (!Block_In_Region(p, r)) outside.push_back(OFG.bbs[(size_t)p]);
  }
  if (outside.empty()) return nullptr;
  for (BB *p : outside)
    if (p->kind != BB_GOTO && p->kind != BB_LOGIF) return nullptr;
  if (outside.size() == 1 && outside[0]->kind == BB_GOTO && outside[0]->target == h &&
      OFG.succs[(size_t)outside[0]->number].size() == 1) {
    M.ph[(size_t)r] = outside[0];
  } else {
    BB *ph = block_before(h);
    if (!ph) return nullptr;
    for (BB *p : outside) retarget(p, h, ph);
    M.ph[(size_t)r] = ph;
    M.made.push_back({ph, r, h->number, true});
  }
  M.no_ph[(size_t)r] = 0;
  return M.ph[(size_t)r];
}

}  // namespace

bool Never_Moves(const INS *I) {
  const TN *m = I->result;
  if (!m || (m->flags & (TN_STORE | TN_DUMMY | TN_RADICAL | TN_FIXED_REG | TN_PARM | TN_VOLATILE))) return true;
  if (INS_Keeps_Fenv_Order(I)) return true;
  switch (I->opcode) {
    case OP_REGCOPY: case OP_COPY: case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL: case OP_PUSHARG:
    case OP_RETURN: case OP_ABSTRACT_USE: case OP_NOOP_START: case OP_NOOP_STOP: case OP_MACHINE: case OP_VMACHINE:
      return true;
    default:
      return MINS_Stores(I) || MINS_Has_Side_Effect(I);
  }
}

namespace {

bool unfixed_load(const TN *m) {
  return (m->flags & TN_LOAD) &&
         (!(m->flags & TN_IS_FIXED_LOC) || ((m->flags & TN_XTN) && m->xtn && (m->xtn->flags & XTN_PTRREF)));
}

// A symbol whose address cannot be null: defined in this unit and not
// weak (an undefined weak symbol, by attribute or by pragma, is null).
bool solid_symbol(const char *sym) {
  if (!sym) return false;
  if (!M.symbols_read) {
    M.symbols_read = true;
    int state;
    for (ST *st = First_ST(&state); st; st = Next_ST(st, &state)) {
      if (!st->name) continue;
      const uint32_t sc = ST_sclass(st);
      const bool defined = sc == SCLASS_STATIC || sc == SCLASS_DEFINED || sc == SCLASS_COMMON;
      // Weak variables and routines as the translator marks them.
      const bool weak = ST_is_weak(st);
      const auto [it, fresh] = M.solid.emplace(st->name, defined && !weak);
      if (!fresh) it->second = it->second && defined && !weak;
    }
  }
  const auto it = M.solid.find(Symbol_Object(sym));
  return it != M.solid.end() && it->second;
}

bool opnd_in_set(const INS *I, const Bits &set) {
  const int n = I->opcode == OP_REGCOPY ? 1 : I->count;
  for (int i = 0; i < n; ++i)
    if (const TN *t = I->ops[i]; t && !(t->flags & TN_LIT) && set.test((size_t)t->number)) return true;
  return false;
}

const Bits &load_users() {
  if (M.load_users_built) return M.load_users;
  M.load_users_built = true;
  const int32_t n = Next_TN_Number();
  for (int32_t i = 2; i < n; ++i) {
    const TN *t = TN_By_Number(i);
    if (!t || !unfixed_load(t)) continue;
    M.load_users.set((size_t)i);
    if ((size_t)i < FFA.users.size())
      for (int32_t u : FFA.users[(size_t)i]) M.load_users.set((size_t)u);
  }
  return M.load_users;
}

void append_to(BB *ph, INS *I, int32_t line, Scope_Rec *scope) {
  Bits &placed = M.placed[ph];
  if (placed.test((size_t)I->result->number)) return;
  placed.set((size_t)I->result->number);
  INSCH *made = Insert_INS(I, nullptr, ph, false, nullptr);
  M.placed_links.insert(made);
  made->line = line;
  made->scope = scope;
  Note_Changed_Block(ph);
}

void move_to(int32_t target, BB *from, INSCH *l) {
  BB *ph = pre_header(target);
  if (!ph) return;
  INS *I = l->ins;
  const int32_t line = l->line;
  Scope_Rec *scope = l->scope;
  Delete_INS(from, l);
  append_to(ph, I, line, scope);
}

// TNs read outside region r: what may be live where r is left.
Bits read_outside(int32_t r) {
  Bits x;
  auto note = [&](const TN *t) {
    if (t && !(t->flags & TN_LIT) && t->number > 1) x.set((size_t)t->number);
  };
  for (int32_t b = 1; b <= OFG.n; ++b) {
    if (Block_In_Region(b, r)) continue;
    const BB *bb = OFG.bbs[(size_t)b];
    for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next)
      if (const INS *I = l->ins)
        for (int i = 0; i < I->count; ++i) note(I->ops[i]);
    switch (bb->kind) {
      case BB_LOGIF: note(bb->left); note(bb->right); break;
      case BB_VARGOTO: note(bb->selector); break;
      case BB_RETURN: for (const TN *t : bb->ret) note(t); break;
      case BB_DOTAIL: note(bb->doivar); break;
      default: break;
    }
  }
  // Blocks made by the motion hold reads too.
  for (const MRI_State::Made &m : M.made)
    for (INSCH *l = m.bb->first; l; l = l == m.bb->last ? nullptr : l->next)
      if (const INS *I = l->ins)
        for (int i = 0; i < I->count; ++i) note(I->ops[i]);
  return x;
}

// Aggressive motion: a load in a block that does not run on every
// iteration is moved like any computation when what it reads cannot
// fault and its value is not read once the region is left.
bool aggressive_load(const INS *I, const Bits &exit_reads, const Bits &hoisted, int32_t r) {
  const TN *m = I->result;
  if (exit_reads.test((size_t)m->number) || !Load_Cannot_Fault(I)) return false;
  for (int i = 0; i < I->count; ++i) {
    const TN *t = I->ops[i];
    if (!t || (t->flags & TN_LIT) || hoisted.test((size_t)t->number)) continue;
    if (!FFA.rgn_inv[(size_t)r].test((size_t)t->number) || unfixed_load(t)) return false;
  }
  return true;
}

void move_rgn_invariants(int32_t ocr, int32_t r, bool first) {
  M.mem_dep.clear_all();
  M.local_hoisted.clear_all();
  Bits &unsafe = M.unsafe[(size_t)r];
  const RGN &g = RG.rgns[(size_t)r];
  const bool aggressive = first && OPT_Switches.Aggressive_MRI && (g.flags & RGN_INNERMOST);
  Bits exit_reads, hoisted;
  if (aggressive) exit_reads = read_outside(r);
  for (int32_t nb = g.hdrbbnum; nb <= g.lastbbnum; ++nb) {
    const uint32_t marks = RG.marks[(size_t)nb];
    if (marks & (RBB_PH | RBB_PE)) continue;
    const int32_t old = RG.old_bbnum[(size_t)nb];
    if (old < 1 || old > OFG.n) continue;
    BB *bb = OFG.bbs[(size_t)old];
    const bool every = (marks & RBB_SAFE) != 0;
    for (INSCH *l = bb->first; l;) {
      INSCH *next = l == bb->last ? nullptr : l->next;
      INS *I = l->ins;
      if (!I || Never_Moves(I) || M.placed_links.count(l)) {
        l = next;
        continue;
      }
      const TN *m = I->result;
      const size_t mn = (size_t)m->number;
      const bool load = unfixed_load(m) && !(aggressive && !every && aggressive_load(I, exit_reads, hoisted, r));
      if ((load && !every) ||
          (!every && Is_Unsafe_INS(I->opcode, I, nullptr) && !FFA.every_iter[(size_t)r].test(mn))) {
        unsafe.set(mn);
        l = next;
        continue;
      }
      if (opnd_in_set(I, unsafe)) {
        unsafe.set(mn);
        FFA.rgn_inv[(size_t)r].clear(mn);
        l = next;
        continue;
      }
      int32_t target = -1;
      if (!load && FFA.inv_tns.test(mn) && !starts_at_entry(ocr)) {
        target = ocr;
        if (opnd_in_set(I, load_users()) || opnd_in_set(I, M.local_hoisted)) {
          M.local_hoisted.set(mn);
          target = r;
        }
      } else {
        for (int32_t h = r; h > 0 && !starts_at_entry(h); h = RG.rgns[(size_t)h].parntrgnnum) {
          if (!FFA.rgn_inv[(size_t)h].test(mn)) break;
          target = h;
          if (load || opnd_in_set(I, M.mem_dep)) {
            M.mem_dep.set(mn);
            break;
          }
        }
      }
      if (target > 0) {
        if (aggressive) hoisted.set(mn);
        move_to(target, bb, l);
      }
      l = next;
    }
  }
}

bool routine_has_store() {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      if (l->ins && l->ins->result && (l->ins->result->flags & TN_STORE)) return true;
      if (l == b->last) break;
    }
  return false;
}

}  // namespace

void Do_MRI(bool first, bool move) {
  M = MRI_State{};
  const bool store_motion = first && move && !OPT_Switches.No_Store_Motion && routine_has_store();
  if (store_motion) Begin_Store_Motion();
  const size_t nr = RG.rgns.size();
  M.unsafe.assign(nr, {});
  M.ph.assign(nr, nullptr);
  M.no_ph.assign(nr, 0);
  for (size_t r = nr; move && r-- > 1;) {
    const RGN &g = RG.rgns[r];
    const int32_t ocr = (g.flags & RGN_OCR) ? (int32_t)r : g.outerrgnnum;
    move_rgn_invariants(ocr, (int32_t)r, first);
    if (store_motion) Store_Motion((int32_t)r, !OPT_Switches.No_Fcm_Level2);
  }
}

std::string Symbol_Object(const char *sym) {
  const char *p = sym;
  while (*p == '(') ++p;
  size_t n = 0;
  while (p[n] && p[n] != ')' && p[n] != '@' && (n == 0 || (p[n] != '+' && p[n] != '-'))) ++n;
  return std::string(p, n);
}

bool Is_Plain_Load(int opcode) {
  switch (opcode) {
    case OP_LOAD: case OP_LOADBYTE: case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF: case OP_LOADDOUBLE:
    case OP_LOADSDOUBLE:
      return true;
    default:
      return false;
  }
}

bool Load_Cannot_Fault(const INS *load) {
  if (!Is_Plain_Load(load->opcode)) return false;
  if ((load->result->flags & (TN_VOLATILE | TN_VOLATILE_MEM | TN_UNALIGNED)) || load->count < 1) return false;
  // The back chain word and a formal's words in the incoming argument area.
  if (Is_Formal_Area_Base(load->result)) return true;
  if (load->count == 2 && Is_Formal_Area_Base(load->ops[0]) && load->ops[1] &&
      (load->ops[1]->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE))
    return true;
  bool named = false;
  for (int i = 0; i < load->count; ++i) {
    const TN *t = load->ops[i];
    if (!t) return false;
    if (t->flags & TN_LIT) {
      if (t->flags & TN_HAS_VALUE) continue;
      if (!solid_symbol(t->sym)) return false;
      named = true;
      continue;
    }
    // The high half of a named object's address.
    const INS *d = t->definer;
    if (!d || d->result != t || d->opcode != OP_LOADHI || d->count != 1 || !(d->ops[0]->flags & TN_LIT) ||
        (d->ops[0]->flags & TN_HAS_VALUE) || !solid_symbol(d->ops[0]->sym))
      return false;
    named = true;
  }
  return named;
}

BB *Region_Pre_Header(int32_t r) {
  if (r < 1 || (size_t)r >= M.ph.size()) return nullptr;
  return pre_header(r);
}

bool Append_To_Pre_Header(int32_t r, INS *I, int32_t line, Scope_Rec *scope) {
  BB *ph = Region_Pre_Header(r);
  if (!ph) return false;
  append_to(ph, I, line, scope);
  return true;
}

BB *Made_Landing_Block(int32_t r, const BB *x) {
  for (const MRI_State::Made &m : M.made)
    if (!m.ph && m.rgn == r && m.anchor == x->number) return m.bb;
  return nullptr;
}

BB *Exit_Landing_Block(int32_t r, BB *x) {
  if (BB *made = Made_Landing_Block(r, x)) return made;
  std::vector<BB *> inside;
  bool outside = false;
  for (int32_t p : OFG.preds[(size_t)x->number]) {
    if (p < 1 || p > OFG.n) return nullptr;
    if (Block_In_Region(p, r)) inside.push_back(OFG.bbs[(size_t)p]);
    else outside = true;
  }
  if (!outside) return x;
  for (BB *p : inside)
    if (p->kind != BB_GOTO && p->kind != BB_LOGIF) return nullptr;
  BB *land = block_before(x);
  if (!land) return nullptr;
  for (BB *p : inside) retarget(p, x, land);
  M.made.push_back({land, r, x->number, false});
  Note_Changed_Block(land);
  return land;
}

bool Made_Blocks_Inside(int32_t r, std::vector<BB *> &inside) {
  inside.clear();
  for (const MRI_State::Made &m : M.made) {
    if (Block_In_Region(m.anchor, r)) {
      if (!(m.ph && m.rgn == r)) inside.push_back(m.bb);
      continue;
    }
    // A landing block of an inner region that leads out of r stands
    // between r's blocks and r's way out.
    if (m.ph || m.rgn == r) continue;
    for (int32_t g = RG.rgns[(size_t)m.rgn].parntrgnnum; g >= 0; g = RG.rgns[(size_t)g].parntrgnnum)
      if (g == r) return false;
  }
  return true;
}

BB *Made_Pre_Header(int32_t r) {
  if (r < 1 || (size_t)r >= M.ph.size()) return nullptr;
  return M.ph[(size_t)r];
}

void Note_Changed_Block(BB *b) {
  if (std::find(M.changed.begin(), M.changed.end(), b) == M.changed.end()) M.changed.push_back(b);
}

std::vector<BB *> End_MRI() {
  std::vector<BB *> changed = std::move(M.changed);
  M = MRI_State{};
  return changed;
}
