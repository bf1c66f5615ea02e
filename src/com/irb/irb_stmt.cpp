// Statement building: block discipline, labels and jumps, pragmas and the
// source lines of blocks.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/tcon.h"
#include "com/ir/tree_type.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "com/irb/irb.h"
#include "com/irb/irb_eh.h"
#include "pwr/cor/intrinsic.h"

namespace {

// A label's block once placed; before that, the successor words waiting
// for it.
struct Label_State {
  // Null until Irb_Label places the label; Irb_Target_From_Label tests this to choose between
  // filling a word and queuing it.
  BB *block = nullptr;
  // These are addresses inside blocks and target arrays, written through later, so that storage
  // must stay where it is until the label is placed.
  std::vector<BB **> pending;
  // The source line of the first jump that had to wait, used when the label turns out never to be
  // placed.
  int32_t line = 0;
};
std::unordered_map<ST *, Label_State> labels;
TN *pragma_tn;
bool appended_since_epoch;

constexpr uint32_t LABEL_PLACED = 1u << 27;

// The kind must be set first: New_BB makes another block current.
void close_block(int kind) {
  Irb.cur_bb->kind = (uint16_t)kind;
  New_BB();
}

// Sets only the target of the current block. The callers give the block its kind and decide
// whether a new one is opened.
void build_goto(ND *node) {
  ND *target = node->nkids ? Kid(node, 0) : nullptr;
  if (!target || target->opcode != TK_LABEL) {
    SET_ERROR_SITE("irb_stmt", 1);
    Internal_Error("goto without a label");
  }
  Irb_Target_From_Label(&Irb.cur_bb->target, target->st);
}

// `goto *p`: a jump through the address in a register. Its list of
// targets is open: every label of the routine whose address is taken is a
// successor, which the flow graph finds by the labels' flags. (No source
// language here names the labels a jump may reach.)
void build_assigned_goto(ND *node) {
  if (node->nkids != 1) {
    SET_ERROR_SITE("irb_stmt", 3);
    Internal_Error("assigned goto with a list of labels");
  }
  TN *addr = Irb_Expr(Kid(node, 0));
  // The TOC register's TN is refused along with null: neither is an address the program computed.
  if (!addr || addr == Irb_TNs().toc) {
    SET_ERROR_SITE("irb_stmt", 2);
    Internal_Error("assigned goto through a value with no address");
  }
  if (addr->flags & TN_LIT) {
    // A constant address (`goto *(void *)0x1000`) is loaded and jumped to
    // as written.
    Msg_At_Pos_Va(Get_ND_Line(node, nullptr), 1818);
    addr = Load_Sym_Addr(nullptr, addr, node);
  }
  // The block is read after the address has been built. A null list_var with no targets marks the
  // open list, where Irb_Table_Jump stores a table and its labels.
  BB *bb = Irb.cur_bb;
  bb->selector = addr;
  bb->list_var = nullptr;
  bb->ntargets = 0;
  bb->targets = nullptr;
}

}  // namespace

// The stamp moves only if new_ins was set since the last call, so calling this at the end of one
// statement and again at the start of the next counts once.
void Irb_Advance_Epoch() {
  if (Irb.new_ins) ++Cur_Def_Stamp;
  Irb.new_ins = false;
}

void Irb_Stmt_Reset() {
  Irb_EH_Reset();
  labels.clear();
  pragma_tn = nullptr;
  appended_since_epoch = false;
}

// An inlined node's inline_line wins, then the line of the link, then the node's own; 0 means no
// line is known.
int32_t Get_ND_Line(const ND *node, const INSCH *link) {
  if (node && (node->flags & ND_INLINED) && node->inline_line) return node->inline_line;
  if (link && link->line) return link->line;
  return node ? node->line : 0;
}

void Note_Stmt_Line(int32_t line) {
  ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  if ((pu && (pu->flags_a & A_ARTIFICIAL)) || ctrl_num(CTRL_nosourcedebug)) return;
  BB *bb = Irb.cur_bb;
  if (line && bb) {
    if (!bb->first_line) bb->first_line = line;
    if ((uint32_t)line > (uint32_t)bb->last_line) bb->last_line = line;
  }
  Irb.cur_line = line;
}

// Fills a successor word at once if the label has a block, else nulls it and queues it for
// Irb_Label. This is how backward and forward jumps share one path.
void Irb_Target_From_Label(BB **word, ST *label) {
  Label_State &s = labels[label];
  if (s.block) {
    *word = s.block;
    return;
  }
  *word = nullptr;
  s.pending.push_back(word);
  if (!s.line) s.line = Irb.cur_line;
}

void Irb_Label(ST *label) {
  BB *bb = Irb.cur_bb;
  // A label must head its block and a block holds one label, so a block with instructions or a
  // label already is left by falling into a new one.
  if (bb->first || bb->label) {
    Fall_Into_New_BB();
    bb = Irb.cur_bb;
  }
  label->flags_a |= LABEL_PLACED;
  Label_State &s = labels[label];
  s.block = bb;
  // Every jump that came before the label gets its successor here; jumps built later find s.block
  // set.
  for (BB **w : s.pending) *w = bb;
  s.pending.clear();
  bb->label = label;
}

// A jump to a label that is never placed would leave its block without a
// successor: it is an error of the routine, reported at the jump.
void Check_Unplaced_Labels() {
  // Reported in source order, whatever order the table keeps.
  std::vector<std::pair<int, const char *>> unplaced;
  for (auto &entry : labels) {
    Label_State &s = entry.second;
    // A label that nobody jumps to is no error, even if it is never placed.
    if (s.block || s.pending.empty()) continue;
    unplaced.emplace_back(s.line, entry.first->name ? entry.first->name : "");
  }
  // The name breaks ties, so two bad labels on the same line are also reported in a fixed order.
  std::sort(unplaced.begin(), unplaced.end(), [](const auto &a, const auto &b) {
    return a.first != b.first ? a.first < b.first : std::strcmp(a.second, b.second) < 0;
  });
  for (auto &[line, name] : unplaced) Error_At_Pos(line, "label %s is used but never placed", name);
}

// Replaces each comma by its last operand, throughout the tree. The earlier operands are dropped
// without being built, so this suits only trees where they are no longer needed. The node is
// overwritten in place, which keeps the parent's link valid.
void Flatten_Commas(ND *node) {
  for (int guard = 0; node->opcode == TO_COMMA && node->nkids > 0 && guard < 1000000; ++guard)
    *node = *Kid(node, node->nkids - 1);
  for (uint32_t i = 0; i < node->nkids; ++i) Flatten_Commas(Kid(node, i));
}

void Irb_Pragma(ND *node) {
  if (node->opcode == TO_BLOCK) {
    for (uint32_t i = 0; i < node->nkids; ++i) Irb_Pragma(Kid(node, i));
    return;
  }
  if (node->text) Process_Pragma(node->text, Irb.cur_line);
  TN *text = Gen_Sym_Lit_TN(node->text ? node->text : "", false);
  INS *ins = Gen_Op_INS(node, OP_PRAGMA, pragma_tn, 4, true, true, 1, text);
  Append_INS(ins);
  if (!pragma_tn) {
    pragma_tn = ins->result;
    pragma_tn->flags |= TN_DUMMY;
  }
}

namespace {

// What every statement does first: a new epoch, its line on the block, its scope.
void begin_stmt(ND *node) {
  const int op = node->opcode;
  Irb_Advance_Epoch();
  // Wrappers and landing blocks leave the current line alone, so it keeps describing the last real
  // statement. A node without a line does not reset it either.
  if (!(Irb.cur_bb->flags & BBF_LANDING) && op != TO_FUNC_HEADER && op != TO_TREETOP && op != TO_TRY &&
      op != TO_CLEANUP && op != TK_PRAGMA && node->line && op != TO_EXEC_STMT && op != TO_BLOCK) {
    Irb.cur_line = node->line;
    Note_Stmt_Line(node->line);
  }
  // A node without a scope stays in that of the statement before it.
  if (node->scope) Irb.cur_scope = node->scope;
}

}  // namespace

bool Is_Plain_Goto(const ND *node) {
  return node->opcode == TO_GOTO && node->nkids && Kid(node, 0)->opcode == TK_LABEL;
}

// Does what Irb_Stmt does for a goto, but opens no new block afterwards; the caller must do so
// before it builds anything more.
void Irb_Goto_Ending_Block(ND *node) {
  begin_stmt(node);
  build_goto(node);
  Irb.cur_bb->kind = BB_GOTO;
  Irb_Advance_Epoch();
}

// Builds one statement into the current block, recursing through blocks and lists. Statements that
// end control flow close the block, so whatever follows goes into a fresh one. The epoch advances
// both before and after.
void Irb_Stmt(ND *node) {
  const int op = node->opcode;
  // Leaves before begin_stmt, so a declaration changes neither the line nor the scope.
  if (op == TO_DECLARATION) return;
  begin_stmt(node);
  switch (op) {
    case TK_PRAGMA: Irb_Pragma(node); break;
    case TK_LABEL: Irb_Label(node->st); break;
    case TO_CALL: case TO_VIRTCALL: Irb_Call(node, false, nullptr); break;
    case TO_BLOCK: case TO_EXEC_STMT:
      if (!node->nkids) break;
      // A block headed by a label may be a loop's end: the label is placed, the rest is built, and
      // only then are the loops that end at that label closed.
      if (Kid(node, 0)->opcode == TK_LABEL) {
        ST *label = Kid(node, 0)->st;
        Irb_Label(label);
        for (uint32_t i = 1; i < node->nkids; ++i) Irb_Stmt(Kid(node, i));
        Irb_End_Loops_At(label);
      } else {
        for (uint32_t i = 0; i < node->nkids; ++i) Irb_Stmt(Kid(node, i));
      }
      break;
    case TO_NIL: case TO_NOOP: case OP_SCOPE: case TO_MARKER: break;
    case TO_CLEANUP: Irb_Cleanup(node); break;
    case TO_TRY: Irb_Try(node); break;
    case TO_RETHROW:
      Irb_Rethrow(node);
      close_block(BB_RETURN);
      break;
    case TO_TABLE_JUMP: case TO_COMPGOTO: Irb_Table_Jump(node); break;
    case FN_ASNGOTO:
      build_assigned_goto(node);
      close_block(BB_VARGOTO);
      break;
    case TO_FUNC_HEADER: case FN_ENTRY: Irb_Entry(node, node->line); break;
    case TO_REPEAT: Irb_Repeat(node); break;
    case TO_ENDLOOP: Irb_End_Loop(); break;
    case TO_WHILE: case TO_CG_WHILE: Irb_While(node); break;
    case TO_RETURN:
      Irb_Return(node);
      close_block(BB_RETURN);
      break;
    case TO_LOGIF: Irb_Logif(node); break;
    case TO_GOTO:
      build_goto(node);
      close_block(BB_GOTO);
      break;
    case TO_TREETOP:
      for (uint32_t i = 0; i < node->nkids; ++i) Irb_Stmt(Kid(node, i));
      break;
    case TO_COMMA:
      for (uint32_t i = 0; i + 1 < node->nkids; ++i) Irb_Stmt(Kid(node, i));
      if (node->nkids) {
        *node = *Kid(node, node->nkids - 1);
        Irb_Stmt(node);
      }
      break;
    case TO_LET:
      if (!Irb_Landing_Copy(node)) Irb_Let_Stmt(node);
      break;
    case TO_JUST_EXPR: {
      ND *k = Kid(node, 0);
      // With both operands free of effects worth keeping, the unused result needs no code.
      if (k->opcode == TO_MOS && k->nkids >= 2 && Safe_To_Reevaluate(Kid(k, 0)) && Safe_To_Reevaluate(Kid(k, 1))) break;
      // Nobody reads the value of an expression statement, so its TN is not kept live.
      if (TN *t = Irb_Expr(k)) t->flags &= ~TN_LIVE;
      break;
    }
    case OP_MACHINE: case OP_VMACHINE: Irb_Intrinsic(node, false); break;
    default:
      if (TN *t = Irb_Expr(node)) t->flags &= ~TN_LIVE;
      break;
  }
  Irb_Advance_Epoch();
}

// Computed gotos and jumps through a table of labels: the labels, then the
// selector, then the constant low bound.
void Irb_Table_Jump(ND *node) {
  // The node needs at least two kids, as the last two are the selector and the low bound. The
  // labels come either in a leading TO_BLOCK or as the kids before those two.
  std::vector<ND *> targets;
  uint32_t first = 0;
  if (node->nkids && Kid(node, 0)->opcode == TO_BLOCK) {
    ND *b = Kid(node, 0);
    for (uint32_t i = 0; i < b->nkids; ++i) targets.push_back(Kid(b, i));
    first = 1;
  }
  for (uint32_t i = first; i + 2 < node->nkids; ++i) targets.push_back(Kid(node, i));
  ND *sel = Kid(node, node->nkids - 2);
  TCON lowc;
  int32_t low = Is_Const_Node(Kid(node, node->nkids - 1), &lowc) ? Targ_To_Host(lowc) : 0;
  const int n = (int)targets.size();
  // The selector is used more than once below, so a computed one is first saved in a variable;
  // that way it is evaluated once.
  if (sel->nkids) {
    TY *ty = Tree_TY(sel);
    if (!ty) ty = BETYPE_TY(BETYPE_I4);
    ND *tmp = Gen_Radical_Var(ty);
    Irb_Stmt(Make_Node_2(TO_LET, tmp, sel, node->line));
    sel = Copy_Node(tmp);
  }
  // Makes the index start at zero: with low = 5, a selector of 7 gives index 2 and so targets[2].
  ND *index = Fold_Node_2(OP_ISUB, sel, Make_Int_Const_Node(low, BETYPE_I4), node->line);
  TCON c;
  if (Is_Const_Node(index, &c)) {
    int32_t k = Targ_To_Host(c);
    // The jump is settled now. An index out of range builds nothing, and control goes on to the
    // next statement: with low = 1 and three labels, selector 4 gives index 3.
    if (k >= 0 && k < n) Irb_Stmt(Make_Node_1(TO_GOTO, targets[k], node->line));
    return;
  }
  // One or two labels are cheaper to test than to load from a table. If no test matches, control
  // falls through.
  if (n <= 2) {
    for (int k = 0; k < n; ++k) {
      ND *cond = Make_Node_2(OP_IEQ, Copy_Tree(sel), Make_Int_Const_Node(low + k, BETYPE_I4), node->line);
      Irb_Stmt(Make_Node_2(TO_LOGIF, cond, Make_Node_1(TO_GOTO, targets[k], node->line), node->line));
    }
    return;
  }
  const bool ranged = node->opcode == TO_COMPGOTO;
  // The unsigned compare checks both ends at once: for low = 1 and selector 0 the index is -1,
  // which as unsigned is far above n - 1. TO_TABLE_JUMP gets no such check, so its selector must
  // already be in range.
  if (ranged) Irb_Blockif(Make_Node_2(OP_ULE, index, Make_Int_Const_Node(n - 1, BETYPE_I4), node->line));
  ND *table = Gen_Switch_Table_ST(n);
  ND *elt = Make_Node_2(TO_ARRAYELT, table, index, node->line);
  ND *tmp = Gen_Radical_Var(BETYPE_TY(BETYPE_U4));
  Irb_Stmt(Make_Node_2(TO_LET, tmp, elt, node->line));
  BB *bb = Irb.cur_bb;
  bb->selector = Irb_Expr(tmp);
  bb->list_var = table->st;
  bb->ntargets = n;
  // The address of each element may wait in a label's pending list, so the array must not move or
  // be freed before all labels are placed.
  bb->targets = (BB **)mem_alloc_pu(sizeof(BB *) * (size_t)n);
  for (int k = 0; k < n; ++k) {
    targets[k]->st->flags_a |= A_JUMP_TARGET;
    Irb_Target_From_Label(&bb->targets[k], targets[k]->st);
  }
  // The jump's block has to be closed before Irb_Endif, so that the end of the range test lands in
  // a block of its own.
  close_block(BB_VARGOTO);
  if (ranged) Irb_Endif();
}
