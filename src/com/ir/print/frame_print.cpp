/*
 * Writes a readable picture of a routine's stack frame to the trace output. Dump_Local_Stack
 * checks that the frame can be understood, prints its length and segments, collects the stack
 * items and hands them to Print_Stack_Frame. That function lists the items, then maps each frame
 * byte to the item covering it and draws the map in rows of 16 bytes, highest offset first. The
 * display name shown in the headings is kept in one shared string, and the mapping key is printed
 * with the first frame only.
 */
#include "com/ir/print/frame_print.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/print/print_util.h"
#include "com/ir/be_types.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"

namespace {

std::FILE *out() { return Trace_Out(); }

// Set once and not reset, so later frames in the same run rely on the key printed with the first.
bool legend_printed;
// Backs the pointer returned by Current_PU_Usernames; the next call rewrites it, so a caller must
// not hold an older result across calls.
std::string display_name;

const char *routine_name() {
  const char *n = Cur_PU_Name();
  return n ? n : "";
}

const char *kind_name(const ST *st) {
  switch (st->ty ? st->ty->kind : 0) {
    case KIND_SCALAR: return "KIND_SCALAR";
    case KIND_ARRAY: return "KIND_ARRAY";
    case KIND_STRUCT: return "KIND_STRUCT";
    case KIND_POINTER: return "KIND_POINTER";
    case KIND_FUNCTION: return "KIND_FUNCTION";
    default: return "KIND_unknown";
  }
}

// Builds the text shared by the item list and the drawing. A struct with three members and the
// user name point, whose address is not taken, gives: Flags: NotAddr STRUCT:3:"point". Scalars and
// pointers add nothing after the address part.
std::string flags_text(const Stack_Item &it) {
  std::string s = "Flags:";
  s += (it.flags & ITEM_ADDR_TAKEN) ? " Addr" : " NotAddr";
  const TY *ty = it.st ? it.st->ty : nullptr;
  switch (ty ? ty->kind : 0) {
    case KIND_ARRAY:
      s += " ARRAY";
      break;
    case KIND_STRUCT: {
      int members = 0;
      // The member count comes from walking the field chain, so an empty struct reports 0.
      for (const FLD *f = TY_first_fld(ty); f; f = f->next) ++members;
      char buf[32];
      std::snprintf(buf, sizeof buf, " STRUCT:%d:", members);
      s += buf;
      const char *name = ty->username ? ty->username : ty->name;
      s += '"';
      s += name ? name : "(anonymous)";
      s += '"';
      break;
    }
    case KIND_SCALAR: case KIND_POINTER:
      break;
    // An item without a symbol or type also lands here and prints kind 0.
    default: {
      char buf[32];
      std::snprintf(buf, sizeof buf, " TY_kind=%d", ty ? (int)ty->kind : 0);
      s += buf;
      break;
    }
  }
  return s;
}

// True draws the double line that closes the top and bottom of the drawing; false draws the thin
// line between rows.
void rule(bool equals) {
  if (equals) Trace_Printf("        ============+====+====+====+====+============\n");
  else Trace_Printf("                    +----+----+----+----+\n");
}

void legend() {
  Trace_Printf("\nMapping Key When References Have Been Analyzed:\n");
  Trace_Printf("  Generic Reference\t\t'%c'\n", 'R');
  Trace_Printf("  Load\t\t\t\t'%c'\n", 'l');
  Trace_Printf("  Store\t\t\t\t'%c'\n", 's');
  Trace_Printf("  Load and Store\t\t'%c'\n", 'b');
  Trace_Printf("  Expression Reference\t\t'%c'\n", 'E');
  Trace_Printf("  Expression and Load\t\t'%c'\n", 'L');
  Trace_Printf("  Expression and Store\t\t'%c'\n", 'S');
  Trace_Printf("  Expression and Load & Store\t'%c'\n", 'B');
  Trace_Printf("  No Ref but Address Taken\t'%c'\n", 'a');
  Trace_Printf("  No Ref but Volatile\t\t'%c'\n", 'v');
  Trace_Printf("  No Reference at All\t\t'%c'\n", ':');
  Trace_Printf("  Unused/Padding Location\t'%c'\n", ' ');
  Trace_Printf("\nMapping Key When References Have Not Been Analyzed:\n");
  Trace_Printf("  Address Taken\t\t\t'%c'\n", 'a');
  Trace_Printf("  Stack Item Exists at Location\t'%c'\n", '.');
  Trace_Printf("  Unused/Padding Location\t'%c'\n", ' ');
  Trace_Printf("\n");
}

void full_name_line(const char *display) {
  if (std::strcmp(display, routine_name()) != 0) Trace_Printf(" full-name:\n  %s ()\n", routine_name());
}

}  // namespace

const char *Current_PU_Usernames() {
  const ST *st = Cur_PU ? Cur_PU->pu_st : nullptr;
  const char *n = st && st->username ? st->username : st && st->name ? st->name : Cur_PU_Name();
  display_name = n ? n : "<no_name_for_current_pu>";
  return display_name.c_str();
}

void Dump_Local_Stack() {
  if (!Cur_PU || !Cur_PU->pu_st) {
    Trace_Printf("Request to Dump Local Stack Frame, but no Current PU.\n");
    return;
  }
  // Whether locals and temps share one base decides both the analysability test and the frame
  // length, so the one answer is passed to both.
  const bool same = Same_Frame_Layout();
  if (!Is_Frame_Analysable(same)) {
    Trace_Printf("Abandoning 'Dump_Local_Stack()' because frame not understood.\n");
    return;
  }
  const int32_t size = Rounded_Frame_Len(same);
  const char *display = Current_PU_Usernames();
  Trace_Printf("Stack-Frame for: %s\n", routine_name());
  if (std::strcmp(display, routine_name()) != 0) Trace_Printf("  Username: %s\n", display);
  Trace_Printf("Aligned Frame Len is %d bytes:\n", (int)size);
  auto seg_line = [](const char *lead, int seg) {
    const Seg_Descriptor *d = Seg_Desc(seg);
    // The segment size is reached through a pointer, so the figure printed is the value at the
    // time of the dump. A missing descriptor prints as neg, with an empty base and size 0.
    Trace_Printf("%s is seg %d: %s offsets from Base:'%s', Size: %ld\n", lead, seg, d && (d->flags & SEGF_UP) ? "pos" : "neg",
       d && d->base && d->base->name ? d->base->name : "", d && d->size ? (long)*d->size : 0L);
  };
  seg_line("SEG_LOCAL_VAR", SEG_LOCAL_VAR);
  seg_line(" SEG_TEMP_VAR", SEG_TEMP_VAR);
  Trace_Printf(same ? "Note: locals and temps allocated from same base.\n" : "Note: locals and temps allocated from different bases.\n");
  // The count sizes the array that Fill_Frame_Items then fills, so both calls must pass the same
  // final argument.
  const int n = Count_Frame_Items(false);
  if (size != 0 && n > 0) {
    std::vector<Stack_Item> items((size_t)n);
    bool analysable = Fill_Frame_Items(items.data(), n, size, false);
    // A false result from the fill does not stop the dump; it is reported as unanalyzable in the
    // heading and the items are still drawn.
    Print_Stack_Frame(analysable, items.data(), n, size);
  } else {
    Trace_Printf("Empty Stack Frame for %s ()\n", display);
  }
  std::fflush(out());
}

void Print_Stack_Frame(bool analysable, const Stack_Item *items, int n, int32_t size) {
  const char *display = Current_PU_Usernames();
  Trace_Printf("\n============ Print_Stack_Frame %s () ============\n", display);
  full_name_line(display);
  Trace_Printf("Stack-Analysis is %s.  Aligned frame-length is %d bytes.\n", analysable ? "analyzable" : "unanalyzable",
     (int)size);
  Trace_Printf("Leaf: %s; PU_ActualArgSize = %ld; min non-arg-ofst: %ld\n", PU().leaf ? "Yes" : "No",
     (long)PU().actual_arg_size, (long)Min_Non_Arg_Ofst());
  Trace_Printf("List of Stack Items:\n\n");
  // Items are listed from the last index down to 0, while the index printed remains the one in the
  // array.
  for (int i = n - 1; i >= 0; --i) {
    const Stack_Item &it = items[i];
    const bool deferred = it.flags & ITEM_DEFERRED;
    const ST *st = it.st;
    Trace_Printf("Stack_Item[%3d] ", i);
    if (deferred) Trace_Printf(" (deferred)");
    Trace_Printf(": ");
    // A deferred item shows <dfrd> in place of its name here, but the drawing further down still
    // uses the symbol's name.
    Trace_Printf("%s", deferred ? "<dfrd>" : (st && st->name ? st->name : ""));
    // The minus sign comes from the number itself, so an offset of -16 prints as (fp-16). Symbols
    // at zero or positive offsets get no such note.
    if (st && st->ofst < 0) Trace_Printf(" (fp%d)", (int)st->ofst);
    // The range is inclusive: offset 8 with size 8 prints 8..15.
    Trace_Printf("\n    offset = %ld (%ld..%ld), %s", (long)it.ofst, (long)it.ofst, (long)(it.ofst + it.size - 1),
       st ? kind_name(st) : "KIND_unknown");
    if (st && st->ofst < 0) Trace_Printf(" (fp%ld)", (long)st->ofst);
    if (deferred && it.ofst_before_deferral != it.ofst) Trace_Printf(" (was deferred at %ld)", (long)it.ofst_before_deferral);
    Trace_Printf("\n    size = %ld, %s\n", (long)it.size, flags_text(it).c_str());
  }
  if (!legend_printed) {
    legend_printed = true;
    legend();
  }
  Trace_Printf("_________________________\n\nStack Layout for ' %s () ', %ld bytes\n", display, (long)size);
  full_name_line(display);
  Trace_Printf("\n");
  rule(false);
  Trace_Printf("  0x%08lx %6ld |    |    |    |    |\n", (unsigned long)size, (long)size);
  rule(true);
  // Which item covers each byte of the frame.
  std::vector<int> owner((size_t)(size > 0 ? size : 0), -1);
  // Bytes outside the frame are dropped, so an item that sticks out is clipped rather than writing
  // past the vector. Where items overlap, the one with the higher index wins; bytes left at -1 are
  // padding.
  for (int i = 0; i < n; ++i)
    for (int32_t b = items[i].ofst; b < items[i].ofst + items[i].size; ++b)
      if (b >= 0 && b < size) owner[(size_t)b] = i;
  // Expects a size that is a multiple of 16: 48 gives rows 32, 16 and 0, and the row at 0 is what
  // draws the closing double line. Rows go down in offset, but bytes within a row run upwards from
  // left to right.
  for (int32_t row = size - 16; row >= 0; row -= 16) {
    Trace_Printf("  0x%08lx %6ld ", (unsigned long)row, (long)row);
    bool any = false;
    for (int32_t b = row; b < row + 16; ++b)
      if (b < size && owner[(size_t)b] >= 0) any = true;
    if (!any) {
      Trace_Printf("|    |    |    |    |\n");
    } else {
      std::string chars, names, starts;
      // First pass over the row: one character per byte, with a bar before every fourth, giving
      // four cells of four bytes.
      for (int32_t b = row; b < row + 16; ++b) {
        if ((b - row) % 4 == 0) chars += '|';
        int o = b < size ? owner[(size_t)b] : -1;
        chars += o < 0 ? ' ' : (items[o].flags & ITEM_ADDR_TAKEN) ? 'a' : '.';
      }
      chars += "| ";
      // -1 already means padding, so the start value must be something else for a row that begins
      // with padding to still print <pad>.
      int last = -2;
      for (int32_t b = row; b < row + 16; ++b) {
        int o = b < size ? owner[(size_t)b] : -1;
        // Consecutive bytes of the same owner form one run and are named once.
        if (o == last) continue;
        last = o;
        if (!names.empty()) names += ", ";
        if (o < 0) {
          names += "<pad>";
          continue;
        }
        const Stack_Item &it = items[o];
        // Dots show that an item crosses a row edge. One at offset 8 with size 16 ends at 24, so
        // row 0 shows its name followed by dots and row 16 shows dots before the name.
        if (it.ofst < row) names += "... ";
        names += it.st && it.st->name ? it.st->name : "";
        if (it.ofst + it.size > row + 16) names += " ...";
        // Flags are added only in the row holding the item's lowest byte, so an item spanning
        // several rows is described once.
        if (it.ofst >= row && it.ofst < row + 16) starts += "; " + flags_text(it);
      }
      Trace_Printf("%s%s%s\n", chars.c_str(), names.c_str(), starts.c_str());
    }
    rule(row == 0);
  }
  std::fflush(out());
}
