/*
 * Turns expression trees into text: an indented dump, a C-like form, a bracketed one-line form and
 * comments for the assembly output. Helpers append to a std::string that the callers then write
 * out. Dump_Tree and parens walk the tree with their own stack, while expr_c and infix recurse.
 * The dump and the bracketed form take their leaf text from leaf_payload; the other two have
 * shorter leaf texts of their own, and all of them read constants through leaf_tcon. The address
 * mode, the show_tree counter and the operator table outlive a call and are not locked.
 */
#include "com/ir/print/tree_print.h"

#include <cinttypes>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/pu_ir.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/print/print_util.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_pred.h"
#include "cor/output/asm_output.h"

namespace {

bool in(int op, int lo, int hi) { return op >= lo && op <= hi; }


// Address mode: on only while XPRINT_Lines runs.
bool address_mode;

// A node address as the dumps show it: hexadecimal digits without prefix.
std::string ptr_text(const void *p) {
  char buf[32];
  // Eight digits is a minimum, not a limit: a larger 64-bit address prints all its digits.
  std::snprintf(buf, sizeof buf, "%08" PRIXPTR, (uintptr_t)p);
  return buf;
}

// Backslashes doubled, characters outside blank..tilde as \ddd.
bool escape_into(std::string &s, const char *text, size_t n) {
  bool escaped = false;
  for (size_t i = 0; i < n; ++i) {
    // Unsigned, so that a byte such as 200 prints as \200 and not as a negative number.
    unsigned char c = (unsigned char)text[i];
    if (c == '\\') {
      s += "\\\\";
      escaped = true;
    } else if (c < ' ' || c > '~') {
      // The three digits are decimal, not octal: a tab gives \009 and a newline \010.
      Append_Format(s, "\\%03d", c);
      escaped = true;
    } else {
      s += (char)c;
    }
  }
  // Tells the caller whether the text differs from the input; leaf_infix puts quotes round a name
  // only then.
  return escaped;
}

bool escape_into(std::string &s, const char *text) { return escape_into(s, text ? text : "", text ? std::strlen(text) : 0); }

bool is_const_leaf(int op) { return in(op, 10, 14) || in(op, 16, 22) || op == 24 || op == 25; }
bool is_s_const(int op) { return in(op, TK_SINT_CONST, TK_SLOG_CONST); }

// Gets a leaf's constant from the node itself for the TK_SINT_CONST to TK_SLOG_CONST range, and
// from its symbol for the other kinds. On false the caller has to print something else, as t need
// not be set.
bool leaf_tcon(const ND *nd, TCON *t) {
  if (is_s_const(nd->opcode)) {
    if (!nd->tcon) return false;
    *t = *nd->tcon;
    return true;
  }
  if (!nd->st) return false;
  return Const_ST_Value(nd->st, t) != 0;
}

int32_t scope_number(const ND *nd) { return nd->scope ? nd->scope->number : 0; }

void append_line_info(std::string &s, const ND *nd) {
  if (Tree_Dump_No_Lines) return;
  Append_Format(s, " L%ld", (long)nd->line);
  if (nd->flags & ND_INLINED) Append_Format(s, ",InlOrigL%ld", (long)nd->inline_line);
  if (Tree_Dump_Decode_Pos) {
    const char *file;
    int number, line;
    Decode_Src_Pos(nd->line, &file, &number, &line);
    Append_Format(s, "(%s:%1ld.%1ld)", file ? file : "?", (long)line, 0L);
  }
}

// Finds the parameter entry of a formal in the current program unit. The index counts from 1 and
// only over PARAMINFO entries, so entries of other kinds leave no gaps in the numbering. It is
// left unset when the result is null.
const PARAM *param_of(const ST *st, int *index) {
  if (ST_sclass(st) != SCLASS_FORMAL) return nullptr;
  const ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  int i = 0;
  for (const PARAM *p = pu ? ST_params(pu) : nullptr; p; p = p->next) {
    if (PARAM_kind(p) != PARAMINFO) continue;
    ++i;
    if (p->entity == st) {
      *index = i;
      return p;
    }
  }
  return nullptr;
}

bool real_base(const ST *st) {
  const ST *b = st->base;
  // A symbol can be its own base, and the stack and data bases say nothing about the variable, so
  // only some other symbol is worth showing as a base.
  return b && b != st && b != BOUR_ST() && b != BOIS_ST() && b != BOFPV_ST() && !Is_Frame_Or_Data_Base(b);
}

// The type description of the verbose TO_TY text.
void append_type(std::string &s, const TY *ty) {
  // Each turn handles one level of the type, going on to the element, pointee or return type. The
  // limit of 64 levels ends the text for a type that leads back to itself. A pointer to an array
  // of ten elements gives "*[10]" followed by the element type.
  for (int guard = 0; ty && guard < 64; ++guard) {
    auto quals = [&](const TY *t) {
      if (t->flags & TYF_CONST) s += 'c';
      if (t->flags & TYF_VOLATILE) s += 'v';
      if (t->flags & TYF_UNALIGNED) s += 'u';
    };
    switch (ty->kind) {
      case KIND_SCALAR: {
        quals(ty);
        int b = TY_BETYPE(ty);
        if (b >= 1 && b <= 11) {
          // Skips the seven characters of the name's prefix, as the FETYPE_ case below does.
          s += BETYPE_Name(b) + 7;
        } else {
          const char *name = Type_Code_Name(TY_FETYPE(ty));
          if (name && std::strncmp(name, "FETYPE_", 7) == 0) name += 7;
          s += name ? name : "??";
        }
        return;
      }
      case KIND_ARRAY: {
        const Array_Rec *a = TY_array(ty);
        s += '[';
        for (int i = 0; a && i < a->ndims; ++i) {
          if (i) s += ',';
          TCON t;
          const ND *up = a->dims ? a->dims[i].upper : nullptr;
          int64_t v;
          if (up && Is_Const_Node(up, &t) && Targ_Is_Full_Number_64(t, &v)) {
            // The bound held is the highest index, so an upper bound of 9 prints as 10. A bound
            // that is not a constant shows its operator name and "+1" instead.
            Append_Format(s, "%lld", (long long)(v + 1));
          } else {
            s += up ? Op_Name(up->opcode) : "?";
            s += "+1";
          }
        }
        s += ']';
        ty = a ? a->elem : nullptr;
        continue;
      }
      case KIND_STRUCT:
        quals(ty);
        s += ty->name ? ty->name : "";
        return;
      case KIND_POINTER:
        s += TY_FETYPE(ty) == 45 ? '&' : '*';
        ty = TY_pointee(ty);
        continue;
      case KIND_FUNCTION:
        s += "()";
        ty = TY_ret(ty);
        continue;
      default:
        s += "??";
        return;
    }
  }
}

void append_asm_operand(std::string &s, const Asm_Operand *op) {
  if (!op) {
    s += "NULL";
    return;
  }
  switch (op->kind) {
    case 0: s += "NONE"; break;
    // The cast to 32 bits keeps a negative value at eight digits: -1 prints as ffffffff, not as
    // sixteen digits.
    case 1: Append_Format(s, "CONST32:%08lx", (unsigned long)(uint32_t)op->value); break;
    case 2: Append_Format(s, "CONST64:%016llx", (unsigned long long)op->value); break;
    case 3: Append_Format(s, "CONSTFP:%f", op->fvalue); break;
    case 5: Append_Format(s, "REG:%ld(%ld)", (long)op->reg, (long)op->sub); break;
    case 6: Append_Format(s, "VAR:%s", op->name ? op->name : ""); break;
    case 8: Append_Format(s, "REGIDX:%ld(%ld)", (long)op->reg, (long)op->sub); break;
    case 9: Append_Format(s, "INDIRECT:(%ld)", (long)op->reg); break;
    case 10: Append_Format(s, "POSTINC:(%ld)", (long)op->reg); break;
    case 11: Append_Format(s, "PREDEC:(%ld)", (long)op->reg); break;
    default: s += "INVALID"; break;
  }
}

// The format must take a string and then a long, in that order, since the name and offset are
// passed to it unchecked. With "%s @ %1ld", field x at offset 8 gives "x @ 8"; a bit-field adds
// its bit offset, its width and the FLDF_CSIZE_MASK bits.
void append_fld(std::string &s, const FLD *f, const char *format) {
  Append_Format(s, format, f->name ? f->name : "", (long)f->ofst);
  if (FLD_kind(f) == FLD_BITFIELD)
    Append_Format(s, ":%ld:%ld:%ld", (long)FLD_bit_ofst(f), (long)FLD_bit_width(f),
            (long)((f->flags & FLDF_CSIZE_MASK) >> FLDF_CSIZE_SHIFT));
}

// The payload text of a leaf (with its leading blank); false when the
// leaf has none.
bool leaf_payload(std::string &s, const ND *nd, bool verbose) {
  // Each path that returns false has appended nothing yet, so a caller can go on with its own text
  // for the leaf. Keep the null checks ahead of the first append in each case.
  const int op = nd->opcode;
  TCON t;
  switch (op) {
    case TK_SID: case TK_PRAGMA:
      s += ' ';
      escape_into(s, nd->text);
      return true;
    case TK_SLABEL:
      Append_Format(s, " L%ld", (long)(nd->label_word ? *nd->label_word : 0));
      return true;
    case TK_LABEL:
      Append_Format(s, " L%1ld", (long)(nd->st ? nd->st->label_no : 0));
      return true;
    case TK_ID: {
      const ST *st = nd->st;
      if (!st) return false;
      Append_Format(s, " ST%1ld:%1ld ", (long)st->serial, (long)st->scope);
      if (real_base(st)) Append_Format(s, "[ST%1ld:%1ld] ", (long)st->base->serial, (long)st->base->scope);
      int index = 0;
      if (const PARAM *p = param_of(st, &index)) Append_Format(s, "[PARAM%1ld:%1d] ", (long)p->id, index);
      if (ST_class(st) == CLASS_CONST) {
        s += '"';
        // The length comes from csz and not from strlen, because string constants may hold zero
        // bytes; these print as \000.
        escape_into(s, st->name, st->name ? (size_t)st->csz : 0);
        s += '"';
      } else {
        escape_into(s, st->name);
      }
      if (nd->flags & ND_PIC) s += "#PIC";
      return true;
    }
    case TO_FLD:
      if (!nd->fld) return false;
      Append_Format(s, " FLD%1ld", (long)nd->fld->id);
      append_fld(s, nd->fld, " %s @ %1ld");
      return true;
    case TO_TY:
      if (!nd->ty) return false;
      Append_Format(s, " TY%1ld:%1ld", (long)nd->ty->id, (long)nd->ty->scope);
      if (verbose) {
        s += ' ';
        append_type(s, nd->ty);
      }
      return true;
    case TO_TN:
      s += ' ';
      s += Sprint_TN(nd->tn);
      return true;
    case TO_ASMOP:
      s += " TO_ASMOP<";
      append_asm_operand(s, (const Asm_Operand *)nd->payload);
      s += '>';
      return true;
    default:
      break;
  }
  if ((is_const_leaf(op) || is_s_const(op)) && leaf_tcon(nd, &t)) {
    s += ' ';
    s += Targ_Print(nullptr, t);
    return true;
  }
  return false;
}

void write(std::FILE *f, const std::string &s) { std::fwrite(s.data(), 1, s.size(), f); }

// Steps through TO_TAS_INT and TO_TAS_LOG to their first kid and through TO_TAS to its second, in
// any mix and depth. The result is null only when nd is null.
const ND *skip_wrappers(const ND *nd) {
  while (nd && ((nd->opcode == TO_TAS_INT || nd->opcode == TO_TAS_LOG) && nd->nkids >= 1)) nd = &nd->kids[0];
  if (nd && nd->opcode == TO_TAS && nd->nkids >= 2) return skip_wrappers(&nd->kids[1]);
  return nd;
}

// ---- the C-like form -------------------------------------------------------------

void expr_c(std::string &s, const ND *nd, int options);

// Prints the kids from the given one on, with commas between them; calls and array elements pass 1
// to leave out the callee or the array. Nothing is printed when there are no such kids.
void kids_c(std::string &s, const ND *nd, uint32_t from, int options) {
  for (uint32_t i = from; i < nd->nkids; ++i) {
    if (i > from) s += ',';
    expr_c(s, &nd->kids[i], options);
  }
}

// Null means the operator has no infix form here, and expr_c then writes it as name(kid,kid).
const char *infix_c(int op) {
  switch (op) {
    case TO_LET: return "=";
    case OP_IADD: return "+";
    case OP_ISUB: return "-";
    case OP_IMPY: return "*";
    case OP_ILT: return "<";
    case OP_IGT: return ">";
    case OP_ILE: return "<=";
    case OP_IGE: return ">=";
    case OP_IEQ: return "==";
    case OP_INE: return "!=";
    case OP_BAND: return "&";
    case OP_BOR: return "|";
    default: return nullptr;
  }
}

bool int_const_leaf(int op) {
  switch (op) {
    case TK_INT_CONST: case TK_I1_CONST: case TK_I2_CONST: case TK_LOG_CONST: case TK_L1_CONST:
    case TK_L2_CONST: case TK_UINT_CONST: case TK_SINT_CONST: case TK_SLOG_CONST:
      return true;
    default:
      return false;
  }
}

bool float_const_leaf(int op) {
  return op == TK_REAL_CONST || op == TK_DOUBLE_CONST || op == TK_R2_CONST || op == TK_SREAL_CONST ||
         op == TK_SDOUBLE_CONST;
}

// Bit 1 of options strips the wrappers at every level, since each recursive call tests it again.
// Any nonzero options also print integer and common float constants as plain host numbers instead
// of through Targ_Print.
void expr_c(std::string &s, const ND *nd, int options) {
  if (options & 1) nd = skip_wrappers(nd);
  if (!nd) {
    s += "<NULL>";
    return;
  }
  const int op = nd->opcode;
  TCON t;
  if (nd->nkids == 0) {
    if (op == TK_ID) {
      escape_into(s, nd->st ? nd->st->name : "");
      return;
    }
    if ((int_const_leaf(op) || float_const_leaf(op) || is_const_leaf(op)) && leaf_tcon(nd, &t)) {
      if (options && int_const_leaf(op)) Append_Format(s, "%d", (int)Targ_To_Host(t));
      else if (options && float_const_leaf(op) && (t.betype == BETYPE_R4 || t.betype == BETYPE_R8))
        Append_Format(s, "%g", Targ_To_Host_Float(t));
      else s += Targ_Print(nullptr, t);
      return;
    }
    switch (op) {
      case TK_LABEL: Append_Format(s, "Label %1ld", (long)(nd->st ? nd->st->label_no : 0)); return;
      case TO_FLD:
        if (nd->fld) append_fld(s, nd->fld, "%s@%1ld");
        return;
      case TO_TY: Append_Format(s, "TY%ld", (long)(nd->ty ? nd->ty->id : 0)); return;
      case TO_TN: s += Sprint_TN(nd->tn); return;
      default: s += Op_Name(op); return;
    }
  }
  // Leaves have returned above, so each node here has at least one kid and kids[0] can be read
  // unchecked. A second kid still needs the nkids test.
  switch (op) {
    case TO_CALL: case TO_INLINE_CALL: {
      const ND *callee = &nd->kids[0];
      // A callee that is not a plain name gets parentheses when options is 0: a call through
      // pointer p prints as (*p)(x).
      if (callee->opcode == TK_ID || options) {
        expr_c(s, callee, options);
      } else {
        s += '(';
        expr_c(s, callee, options);
        s += ')';
      }
      s += '(';
      kids_c(s, nd, 1, options);
      s += ')';
      return;
    }
    case TO_VAL:
      expr_c(s, &nd->kids[0], options);
      return;
    case TO_ARRAYELT:
      expr_c(s, &nd->kids[0], options);
      s += '[';
      kids_c(s, nd, 1, options);
      s += ']';
      return;
    case TO_ADDR:
      s += "&(";
      expr_c(s, &nd->kids[0], options);
      s += ')';
      return;
    case TO_DEREF: {
      const ND *k = &nd->kids[0];
      // Looks through the wrappers just to choose the form: a named pointer prints as *p, while
      // anything else prints as *(...) with the second kid, if there is one, after a comma.
      const ND *base = options ? skip_wrappers(k) : k;
      if (base && base->opcode == TK_ID) {
        s += '*';
        expr_c(s, k, options);
        return;
      }
      s += "*(";
      expr_c(s, k, options);
      if (nd->nkids > 1) {
        s += ',';
        expr_c(s, &nd->kids[1], options);
      }
      s += ')';
      return;
    }
    case TO_MOS: {
      const ND *base = &nd->kids[0];
      // A member of a dereferenced pointer prints as p->f. The address expression below the
      // TO_DEREF is printed directly, so no * appears.
      if (base->opcode == TO_DEREF && base->nkids >= 1) {
        expr_c(s, &base->kids[0], options);
        s += "->";
      } else {
        expr_c(s, base, options);
        s += '.';
      }
      if (nd->nkids > 1) expr_c(s, &nd->kids[1], options);
      return;
    }
    case TO_RETURN:
      s += "return ";
      expr_c(s, &nd->kids[0], options);
      append_line_info(s, nd);
      return;
    case TO_GOTO:
      s += "goto ";
      expr_c(s, &nd->kids[0], options);
      return;
    case OP_MACHINE: case OP_VMACHINE: {
      TCON m;
      // The first kid holds the number of the machine operation, which is printed by name; the
      // remaining kids are its arguments. A first kid that is not a constant counts as operation
      // 0.
      int mop = Is_Const_Node(&nd->kids[0], &m) ? Targ_To_Host(m) : 0;
      Append_Format(s, "%sMACH:%s(", op == OP_VMACHINE ? "V" : "", Op_Name(mop));
      kids_c(s, nd, 1, options);
      s += ')';
      return;
    }
    default:
      break;
  }
  // No parentheses are added for nesting: a product of a and the sum b+c reads a*b+c.
  // Print_Tree_Asm_Comment is the form that shows the grouping.
  if (const char *text = infix_c(op); text && nd->nkids == 2) {
    expr_c(s, &nd->kids[0], options);
    s += text;
    expr_c(s, &nd->kids[1], options);
    return;
  }
  s += Op_Name(op);
  s += '(';
  kids_c(s, nd, 0, options);
  s += ')';
}

// ---- the indented dump ---------------------------------------------------------------

int dump_node_line(std::FILE *f, const ND *nd, int indent, int margin, int options) {
  // Returns 1 when the line covers the whole subtree and 0 when the kids still have to be printed.
  // Dump_Tree relies on this to decide whether to go down.
  std::string s;
  if (margin > 0) s.append((size_t)margin, ' ');
  // An indent of 65535 or more means that no address is shown, and the rest is the real
  // indentation: 65536 indents by 1. Kids add 2 to the same number, so the whole subtree stays in
  // that mode.
  const int shown = indent >= 65535 ? indent - 65535 : indent;
  auto pad = [&](int n) { s.append((size_t)(n > 1 ? n : 1), ' '); };
  if (address_mode) {
    if (indent >= 65535) Append_Format(s, "      :%-5ld", (long)nd->line);
    else s += ptr_text(nd), Append_Format(s, ":%-5ld", (long)nd->line);
    pad(shown);
  } else if (indent >= 65535) {
    s += "      :";
    pad(shown);
  } else {
    if (!Query_Trace_Flag(-6, 140)) s += "0x" + ptr_text(nd) + ":";
    pad(shown);
  }
  // A small expression takes one line in C form even if it has kids. The return of 1 keeps
  // Dump_Tree from printing those kids a second time.
  if (!Tree_Dump_Verbose && Is_Small_Expr(nd)) {
    expr_c(s, nd, options);
    s += '\n';
    write(f, s);
    return 1;
  }
  s += Op_Name(nd->opcode);
  s += ' ';
  if (nd->nkids > 0) {
    if (Tree_Dump_Verbose) Append_Format(s, "  S%ld", (long)scope_number(nd));
    append_line_info(s, nd);
    s += '\n';
    write(f, s);
    return 0;
  }
  // A leaf in this opcode range without payload text still shows what its symbol offers: the label
  // number, the quoted name or the symbol class.
  if (!leaf_payload(s, nd, Tree_Dump_Verbose) && nd->opcode >= 9 && nd->opcode <= 26) {
    s += " Dec: ";
    if (const ST *st = nd->st) {
      switch (ST_class(st)) {
        case CLASS_CONST: break;
        case CLASS_LABEL: Append_Format(s, "L%1ld", (long)st->label_no); break;
        case CLASS_VAR: case CLASS_FUNC:
          s += '"';
          s += st->name ? st->name : "";
          s += '"';
          break;
        default: s += Class_Name(ST_class(st)); break;
      }
    }
  }
  Append_Format(s, "  Scope: %ld", (long)scope_number(nd));
  append_line_info(s, nd);
  s += '\n';
  write(f, s);
  return 1;
}

}  // namespace

int Dump_Tree(std::FILE *f, const ND *nd, int indent, int margin, int options) {
  if (!nd) return 0;
  int lines = 0;
  struct Item {
    const ND *nd;
    int indent;
  };
  // An explicit stack instead of recursion, so that a very deep tree cannot exhaust the call
  // stack.
  std::vector<Item> stack{{nd, indent}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    const ND *n = it.nd;
    if (options & 1) n = skip_wrappers(n);
    if (!n) continue;
    int before = lines;
    lines += dump_node_line(f, n, it.indent, margin, options);
    // An unchanged count means that dump_node_line returned 0, so the line it wrote is counted
    // here.
    if (lines == before) {
      // A node with kids: its own line, then the kids further in.
      ++lines;
      // Pushed last to first, so that the first kid is popped next and its whole subtree is
      // printed before the second kid.
      for (uint32_t i = n->nkids; i-- > 0;) stack.push_back({&n->kids[i], it.indent + 2});
    }
  }
  return lines;
}

void XPRINT(const ND *nd, const char *format, ...) {
  std::string msg;
  // A message longer than 1023 characters is cut off here.
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format ? format : "", ap);
  va_end(ap);
  msg = buf;
  if (!nd) {
    std::printf("XPRINT: NULL_TREE %s\n", msg.c_str());
    std::fflush(stdout);
    return;
  }
  std::printf("XPRINT: %s\n", msg.c_str());
  Dump_Tree(stdout, nd, 1, 0, 0);
  // Flushed at once, so that the text is out even if the program stops right afterwards.
  std::fflush(stdout);
}

void XPRINT_Kids(const ND *nd, int first, int count, const char *label) {
  // The header gives the range asked for: first 2 and count 3 show (2:4). The loop below also
  // stops at the last kid the node has, so fewer trees may follow, and none at all for a null
  // node.
  std::printf("XPRINT: %s(%d:%d) %s\n", ("0x" + ptr_text(nd)).c_str(), first, first + count - 1,
              label ? label : "");
  for (int i = first; nd && i < first + count && i < (int)nd->nkids; ++i) Dump_Tree(stdout, &nd->kids[i], 1, 0, 0);
  std::fflush(stdout);
}

void XPRINT_Lines(const ND *nd, const char *label) {
  std::printf("XPRINT: %s\n", label ? label : "");
  // The mode is shared by all dumps, so it has to be off again before returning; otherwise later
  // dumps would show line numbers next to the addresses too.
  address_mode = true;
  Dump_Tree(stdout, nd, 1, 0, 0);
  address_mode = false;
  std::fflush(stdout);
}

namespace {
void f_xprint(std::FILE *f, const char *label, const ND *nd, int options) {
  if (label) std::fprintf(f, "F_XPRINT: %s\n", label);
  // 65536 is above the 65535 mark, so these dumps carry no node addresses and start with an
  // indentation of 1.
  Dump_Tree(f, nd, 65536, 0, options);
}
int show_tree_calls;
}  // namespace

// The last argument is the options value for expr_c and Dump_Tree: the odd values 3 and 1 strip
// the wrappers, and 0 shows the tree as it stands.
void F_XPRINT(std::FILE *f, const char *label, const ND *nd) { f_xprint(f, label, nd, 3); }
void F_XPRINT_1(std::FILE *f, const char *label, const ND *nd) { f_xprint(f, label, nd, 1); }
void F_XPRINT_0(std::FILE *f, const char *label, const ND *nd) { f_xprint(f, label, nd, 0); }

void show_tree(const ND *nd) {
  // Counted for null trees as well, so the number printed matches the number of the call.
  ++show_tree_calls;
  if (!nd) {
    std::printf("show_tree(NULL) %d\n", show_tree_calls);
    std::fflush(stdout);
    return;
  }
  XPRINT(nd, "show_tree %d", show_tree_calls);
}

// ---- one-line forms ---------------------------------------------------------------------

namespace {

// Writes a tree as nested <operator kid kid> groups. The root must not be null; both callers check
// this first.
void parens(std::string &s, const ND *root) {
  struct Item {
    const ND *nd;
    bool close;
  };
  std::vector<Item> stack{{root, false}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    if (it.close) {
      s += '>';
      continue;
    }
    const ND *nd = it.nd;
    if (nd->nkids > 0) {
      s += " <";
      s += Op_Name(nd->opcode);
      if (nd->flags & ND_PIC) s += "#PIC";
      s += ' ';
      // The closing mark goes on the stack below the kids, so it comes off only after all of them
      // and their subtrees are printed.
      stack.push_back({nd, true});
      for (uint32_t i = nd->nkids; i-- > 0;) stack.push_back({&nd->kids[i], false});
    } else if (!leaf_payload(s, nd, false)) {
      s += ' ';
      s += Op_Name(nd->opcode);
    }
  }
}

}  // namespace

void Print_Tree_Parens(std::FILE *f, const ND *nd) {
  if (!nd) return;
  std::string s;
  parens(s, nd);
  write(f, s);
}

void Print_Tree_Stream(std::FILE *f, const ND *nd, int options) {
  if (!nd) {
    std::fputs("<NULL TREE>", f);
    return;
  }
  std::string s;
  // Bit 0x10000 asks for the C form of small expressions, and the low 16 bits are the options of
  // expr_c. The mask matters, since any nonzero value there changes how constants print: 0x10000
  // passes 0, and 0x10001 passes 1.
  if ((options & 0x10000) && Is_Small_Expr(nd)) {
    s += '<';
    expr_c(s, nd, options & 0xffff);
    s += '>';
  } else if (nd->nkids == 0) {
    s += '<';
    if (!leaf_payload(s, nd, false)) s += Op_Name(nd->opcode);
    s += '>';
  } else {
    parens(s, nd);
  }
  write(f, s);
}

void Print_Tree_Inline(const ND *nd) {
  Print_Tree_Stream(Trace_Out(), nd, 0);
  std::fflush(Trace_Out());
}

void Print_Tree(const ND *nd) {
  Print_Tree_Stream(Trace_Out(), nd, 0);
  std::fputc('\n', Trace_Out());
  std::fflush(Trace_Out());
}

void Print_Expr_C(std::FILE *f, const ND *nd, int options) {
  std::string s;
  expr_c(s, nd, options);
  write(f, s);
}

void Print_Expr_C_Stdout(const ND *nd) {
  Print_Expr_C(stdout, nd, 0);
  std::fflush(stdout);
}

void Print_Asm_Operand(const void *op, std::FILE *f) {
  std::string s;
  // The pointer must be to an Asm_Operand, as nothing here can check it; null prints as NULL.
  append_asm_operand(s, (const Asm_Operand *)op);
  write(f, s);
}

// ---- assembly comments ---------------------------------------------------------------------

namespace {

// The longest item that still fits on a continuation line: the prefix takes 8 characters and the
// extra indentation 4, and 2048 - 12 = 2036. Change this together with WIDTH, the prefix or the
// indentation.
constexpr size_t ITEM_LIMIT = 2036;
constexpr size_t WIDTH = 2048;
const char COMMENT_PREFIX[] = " #Tree: ";

bool word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

// Gathers items into one comment line and hands it to write_line when the next item would pass
// WIDTH. The last line is written only when the caller calls flush. flush does not clear the line,
// so nothing should be added after that final call.
struct Comment_Line {
  std::string line;
  void (*write_line)(const char *);

  void flush() { write_line(line.c_str()); }

  void item(std::string text) {
    if (text.size() > ITEM_LIMIT) text.resize(ITEM_LIMIT);
    // An empty text, such as that of a TO_FLD without a field, has no first character for the test
    // below.
    if (text.empty()) return;
    // A blank is added only where two words would run together: "OP" and "a" become "OP a", while
    // a, + and b become a+b.
    bool blank = !line.empty() && word_char(line.back()) && word_char(text.front()) && text != ">";
    if (line.size() + (blank ? 1 : 0) + text.size() > WIDTH) {
      flush();
      line = COMMENT_PREFIX;
      line += "    ";
      line += text;
      return;
    }
    if (blank) line += ' ';
    line += text;
  }
};

// Returns the infix or prefix text of an operator, or null when it has none. The table is filled
// on the first call, and entries that are not set stay null because it is static.
const char *operator_text(int op) {
  static const char *table[OP_LAST];
  static bool filled;
  if (!filled) {
    filled = true;
    auto set = [](int o, const char *t) { table[o] = t; };
    set(TO_ADDR, "&");
    set(TO_DEREF, "*");
    set(TO_MOS, ".");
    set(TO_PAREN, " ");
    set(TO_CFAND, "&&");
    set(TO_CFOR, "||");
    set(TO_CFNOT, "!");
    set(TO_LET, "=");
    for (int o : {OP_IADD, OP_UADD}) set(o, "+");
    // This loop and the ones like it depend on the opcodes of a group being consecutive. An opcode
    // inserted into such a range would get the same text.
    for (int o = OP_FADDSSS; o <= OP_FADDDDD; ++o) set(o, "+");
    // Negation and subtraction share "-"; infix tells them apart by the number of kids.
    for (int o : {OP_ISUB, OP_USUB, OP_INEGATE}) set(o, "-");
    for (int o = OP_FSUBSSS; o <= OP_FSUBDDD; ++o) set(o, "-");
    for (int o = OP_FNEGATESS; o <= OP_FNEGATEDD; ++o) set(o, "-");
    for (int o : {OP_IMPY, OP_UMPY}) set(o, "*");
    for (int o = OP_FMPYSSS; o <= OP_FMPYDDD; ++o) set(o, "*");
    for (int o : {OP_IDIV, OP_UDIV}) set(o, "/");
    for (int o = OP_FDIVSSS; o <= OP_FDIVDDD; ++o) set(o, "/");
    for (int o : {OP_IMOD, OP_UMOD}) set(o, "%");
    for (int o = OP_FREMSSS; o <= OP_FREMDDD; ++o) set(o, "%");
    static const char *const rel[] = {"<", ">", "<=", ">=", "==", "!="};
    // Only the first four relations come in a signed and an unsigned version at matching offsets;
    // equality is set separately below. The float groups after that use all six in the order of
    // rel.
    for (int i = 0; i < 4; ++i) {
      set(OP_ILT + i, rel[i]);
      set(OP_ULT + i, rel[i]);
    }
    set(OP_IEQ, "==");
    set(OP_INE, "!=");
    for (int base : {OP_FLTSS, OP_FLTSD, OP_FLTDS, OP_FLTDD})
      for (int i = 0; i < 6; ++i) set(base + i, rel[i]);
    set(OP_BNOT, "!");
    set(OP_BAND, "&");
    set(OP_BOR, "|");
    set(OP_BXOR, "^");
    set(OP_NOT, ".not.");
    set(OP_LAND, ".and.");
    set(OP_LOR, ".or.");
    set(OP_LSHL, "<<");
    set(OP_ASHL, "<<");
    set(OP_LSHR, ">>");
    set(OP_ASHR, ">>");
  }
  return op > 0 && op < OP_LAST ? table[op] : nullptr;
}

std::string leaf_infix(const ND *nd) {
  std::string s;
  TCON t;
  switch (nd->opcode) {
    case TK_ID: {
      std::string name;
      const char *text = nd->st && nd->st->name ? nd->st->name : "";
      // A name that needed escapes is put in quotes, so that a tab inside a name reads 'a\009b'.
      if (escape_into(name, text)) return "'" + name + "'";
      return name;
    }
    case TK_LABEL: Append_Format(s, "L%1ld", (long)(nd->st ? nd->st->label_no : 0)); return s;
    case TK_ARG: Append_Format(s, "TK_ARG%%%ld", (long)nd->line); return s;
    case TO_FLD:
      if (nd->fld) append_fld(s, nd->fld, "%s @ %1ld");
      return s;
    case TO_TY: Append_Format(s, "TY%1ld", (long)(nd->ty ? nd->ty->id : 0)); return s;
    default: break;
  }
  if ((is_const_leaf(nd->opcode) || is_s_const(nd->opcode)) && leaf_tcon(nd, &t)) return Targ_Print(nullptr, t);
  return Op_Name(nd->opcode);
}

// Every level except the root passes nested as true, so an inner operator gets parentheses and the
// outermost does not: a*(b+c) keeps its grouping. TO_PAREN nodes are skipped, as they would only
// double them.
void infix(Comment_Line &out, const ND *nd, bool nested) {
  while (nd->opcode == TO_PAREN && nd->nkids >= 1) nd = &nd->kids[0];
  const int op = nd->opcode;
  if (nd->nkids == 0) {
    out.item(leaf_infix(nd));
    return;
  }
  if (op == TO_ARRAYELT) {
    infix(out, &nd->kids[0], true);
    out.item("[");
    for (uint32_t i = 1; i < nd->nkids; ++i) {
      if (i > 1) out.item(",");
      infix(out, &nd->kids[i], true);
    }
    out.item("]");
    return;
  }
  if (const char *text = operator_text(op)) {
    if (nd->nkids > 2) return;
    if (nested) out.item("(");
    if (nd->nkids == 1) {
      out.item(text);
      infix(out, &nd->kids[0], true);
    } else {
      infix(out, &nd->kids[0], true);
      out.item(text);
      infix(out, &nd->kids[1], true);
    }
    if (nested) out.item(")");
    return;
  }
  const bool debug20 = Query_Trace_Flag(-6, 20) != 0;
  // With this trace flag on, a TO_TAS prints as its first kid followed by the second in angle
  // brackets, instead of in the general form below.
  if (debug20 && op == TO_TAS && nd->nkids == 2) {
    infix(out, &nd->kids[0], true);
    out.item("<");
    infix(out, &nd->kids[1], true);
    out.item(">");
    return;
  }
  out.item("<");
  const char *name = Op_Name(op);
  if (debug20 && std::strncmp(name, "TO_TAS_", 7) == 0) name += 7;
  out.item(name);
  for (uint32_t i = 0; i < nd->nkids; ++i) infix(out, &nd->kids[i], true);
  out.item(">");
}

// The line goes in as an argument and not as the format, so a % in it, as in the TK_ARG text,
// prints unchanged.
void asm_line(const char *line) { print_asm("%s\n", line); }

}  // namespace

// Each line is passed to write_line without a newline, and the pointer is good only during that
// call. A single leaf and a null tree are put in angle brackets.
void Print_Tree_Asm_Comment_To(const ND *nd, void (*write_line)(const char *)) {
  Comment_Line out{COMMENT_PREFIX, write_line};
  if (!nd) {
    out.item("<NULL TREE>");
  } else if (nd->nkids == 0 && nd->opcode != TO_PAREN) {
    out.item("<");
    out.item(leaf_infix(nd));
    out.item(">");
  } else {
    infix(out, nd, false);
  }
  // Writes the last line, which for a short tree is the only one.
  out.flush();
}

void Print_Tree_Asm_Comment(const ND *nd) { Print_Tree_Asm_Comment_To(nd, asm_line); }
