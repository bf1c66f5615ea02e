/*
 * Keeps the insertion point and phase number that the rest of the IR core shares, folds TN
 * definitions to literals, and compares symbolic operands. Set_Cur_BB is the base of the block
 * switches, and the block it sets is also the one TN_Eval_In_BB searches for register copies.
 * Push_Phase and Pop_Phase must be paired, since the saved numbers sit on one file-wide stack.
 */
#include "com/ir/ir_services.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"

int32_t Cur_Phase_Number;

namespace {

std::vector<int32_t> phase_stack;

bool value_literal(const TN *tn) { return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE); }

// A symbolic operand's name and offset, without enclosing parentheses.
bool split_symbol(const char *text, std::string *name, int64_t *offset) {
  if (!text) return false;
  std::string s = text;
  auto strip = [](std::string &t) {
    while (t.size() >= 2 && t.front() == '(' && t.back() == ')') t = t.substr(1, t.size() - 2);
  };
  strip(s);
  size_t plus = s.rfind('+');
  *offset = 0;
  // A suffix that is not wholly decimal stays part of the name. "name+8" splits into "name" and 8,
  // while "name-4" has no plus and stays whole with offset 0.
  if (plus != std::string::npos && plus > 0) {
    char *end = nullptr;
    long long v = std::strtoll(s.c_str() + plus + 1, &end, 10);
    if (end && *end == 0) {
      *offset = v;
      s = s.substr(0, plus);
    }
  }
  // Stripped again because the parentheses may enclose the name alone: "(name)+8" leaves "(name)"
  // here.
  strip(s);
  *name = s;
  return !s.empty();
}

}  // namespace

void Set_Cur_BB(BB *bb) {
  Irb.cur_bb = bb;
  Irb.cur_insch = bb ? bb->last : nullptr;
}

void Empty_BB(BB *bb) {
  bb->first = bb->last = nullptr;
  bb->kind = BB_XX;
  bb->target = bb->false_target = nullptr;
  bb->left = bb->right = nullptr;
  // Must follow the clearing of last, from which the insertion point is taken; otherwise it would
  // still point into the dropped chain.
  Set_Cur_BB(bb);
}

void Switch_To_BB(BB *bb) {
  if (bb) Set_Cur_BB(bb);
}

int32_t Push_Phase(int32_t id) {
  int32_t was = Cur_Phase_Number;
  phase_stack.push_back(was);
  Cur_Phase_Number = id;
  return was;
}

int32_t Pop_Phase() {
  int32_t was = Cur_Phase_Number;
  // An unmatched pop leaves the current number as it is.
  if (!phase_stack.empty()) {
    Cur_Phase_Number = phase_stack.back();
    phase_stack.pop_back();
  }
  return was;
}

TN *TN_Eval_In_BB(TN *tn, int depth) {
  // The depth is passed on to operand evaluation, so it bounds nested expressions as well as copy
  // chains, and it ends a walk that circles back to the same TN.
  while (tn && !(tn->flags & TN_LIT) && tn->definer && depth <= 10) {
    const INS *d = tn->definer;
    ++depth;
    switch (d->opcode) {
      case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB: case OP_IMPY: case OP_UMPY: case OP_BAND:
      case OP_BOR: {
        if (d->count < 2) return tn;
        TN *a = TN_Eval_In_BB(d->ops[0], depth), *b = TN_Eval_In_BB(d->ops[1], depth);
        if (!value_literal(a) || !value_literal(b)) return tn;
        // Unsigned arithmetic makes overflow wrap to 32 bits: 0x7fffffff + 1 gives the literal
        // -2147483648.
        uint32_t x = (uint32_t)a->value, y = (uint32_t)b->value, r;
        switch (d->opcode) {
          case OP_IADD: case OP_UADD: r = x + y; break;
          case OP_ISUB: case OP_USUB: r = x - y; break;
          case OP_IMPY: case OP_UMPY: r = x * y; break;
          case OP_BAND: r = x & y; break;
          default: r = x | y; break;
        }
        return Gen_Lit_TN((int32_t)r, 4);
      }
      case OP_INEGATE: case OP_BNOT: {
        if (d->count < 1) return tn;
        TN *a = TN_Eval_In_BB(d->ops[0], depth);
        if (!value_literal(a)) return tn;
        uint32_t x = (uint32_t)a->value;
        return Gen_Lit_TN((int32_t)(d->opcode == OP_INEGATE ? 0u - x : ~x), 4);
      }
      case OP_ILDLIT:
        return d->count >= 1 ? d->ops[0] : tn;
      case OP_COPY: case OP_UCOPY: case OP_COPY4S: case OP_COPY4Z:
        if (d->count < 1) return tn;
        tn = d->ops[0];
        continue;
      case OP_REGCOPY: {
        TN *src = nullptr;
        // The block is scanned to its end, so the last REGCOPY into this TN wins, rather than the
        // one recorded as definer.
        for (const INSCH *l = Irb.cur_bb ? Irb.cur_bb->first : nullptr; l; l = l->next)
          if (l->ins && l->ins->opcode == OP_REGCOPY && l->ins->result == tn && l->ins->count >= 1) src = l->ins->ops[0];
        if (!src) return tn;
        tn = src;
        continue;
      }
      default:
        return tn;
    }
  }
  return tn;
}

// *diff is written only on success. "(name+8)" against "name+12" gives 4; a number never matches a
// symbol.
int Same_Symbol_Offset(const Sym_Operand *a, const Sym_Operand *b, int64_t *diff) {
  if (!a || !b || !(a->flags & 1) || !(b->flags & 1)) return 0;
  const bool na = a->flags & 2, nb = b->flags & 2;
  if (na != nb) return 0;
  if (na) {
    *diff = b->value - a->value;
    return 1;
  }
  std::string sa, sb;
  int64_t oa, ob;
  if (!split_symbol(a->text, &sa, &oa) || !split_symbol(b->text, &sb, &ob) || sa != sb) return 0;
  *diff = ob - oa;
  return 1;
}

int Same_Symbol(const Sym_Operand *a, const Sym_Operand *b) {
  int64_t diff;
  return Same_Symbol_Offset(a, b, &diff);
}

Marked_Entry *Single_Marked_Entry(Marked_Entry *list) {
  if (!Query_Trace_Flag(-6, 151)) return nullptr;
  Marked_Entry *found = nullptr;
  for (Marked_Entry *e = list; e; e = e->next) {
    if (!(e->flags & 0x20)) continue;
    if (found) return nullptr;
    found = e;
  }
  return found;
}
