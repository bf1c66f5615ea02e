/*
 * Writes the initial value of an object with static storage as assembler data directives, in
 * address order. emit_initializer and Emit_Initializer_Counted enter through emit_value, which
 * picks a writer by the stripped type; the aggregate writers call it again for their parts.
 * Directives can only be appended, so the writers count what they have put out and fill gaps with
 * ".space". Bit-fields gather in a shared bit buffer that must be flushed before ordinary data
 * follows. The state in S also holds bytes written past a type's size, names given to statics
 * before their definition, and the constants built when designators overlap.
 */
#include "cfe/translate/static_init.h"

#include <cstdio>
#include <cstring>

#include "cfe/il/il_shared_types.h"
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"

namespace {

void site(int line) { SET_ERROR_SITE("static_init", line); }

std::FILE* out() { return Asm_Data_Stream(); }

// State shared by the writers below. The deque matters: its elements keep their addresses as more
// are appended, and the joined lists link to one another by pointer.
struct init_state {
  // Element lists made by joining the parts of a member designated more
  // than once; kept while the file's data is written.
  std::deque<il_constant> joined;
  // Bytes written beyond the size the type declares, by a flexible array or a string longer than
  // its array. emit_struct reads the growth to keep its position right, and emit_initializer
  // refuses to start unless this is zero.
  int32_t extra_bytes = 0;
  // The bit buffer: bytes from the base bit position on; grows as far as
  // a field lies from the base.
  std::vector<unsigned char> bits;
  // Bit position, in the caller's numbering, of the top bit of bits[0]. Bitbuf_Flush advances it
  // by 8 for each byte written.
  int64_t base = 0;
  // Number of bits pending from the base up to the furthest one set so far, gaps included.
  int64_t count = 0;
  std::vector<std::pair<il_variable*, const char*>> forward_names;  // newest last
  std::vector<il_variable*> forward_unnamed;                        // still to define
  int32_t unnamed_counter = 0;
  int32_t forward_counter = 0;
};

init_state S;

// Zero and negative sizes write nothing, so callers can pass a plain difference such as "type size
// minus bytes written" without testing it first.
void write_space(int64_t n) {
  if (n > 0) std::fprintf(out(), "\t%s\t%1u\n", ".space", static_cast<unsigned>(n));
}

// The type a value is written by: typerefs removed, and a vecreg type replaced by its vector type
// so that the switch in emit_value needs just the tk_vector case.
il_type* strip(il_type* t) {
  il_type* s = skip_typerefs(t);
  if (s && s->kind == tk_vecreg) s = vecreg_to_vector_type(s);
  return s;
}

// ".long name" with the offset, as "+%1d" (a negative offset reads "+-").
void write_address_line(const char* prefix, const char* name, int64_t offset) {
  std::fprintf(out(), "\t%s\t%s%s", ".long", prefix, name);
  if (offset != 0) std::fprintf(out(), "%s%1d", "+", static_cast<int32_t>(offset));
  std::fprintf(out(), "\n");
}

// The name of a variable without an ST, or null when none can be written.
const char* unallocated_variable_name(il_variable* v) {
  // The name depends on storage class, since the definition that comes later must carry the same
  // label. Externals use their link name; statics are split into unnamed, routine-local and
  // file-level ones.
  switch (v->sclass) {
    case sc_extern:
    case sc_unspecified:
      return v->header.name ? global_name_of(variable_link_name(v)) : nullptr;
    case sc_static: {
      tran_variable_info& info = variable_info(v);
      if (!v->header.name) {
        // The name is made at the first reference and kept in forced_name, so later references
        // agree with it. Queuing the variable at the same moment puts it in the queue once;
        // Next_Forward_Unnamed_Static hands it out for definition.
        if (!info.forced_name) {
          info.forced_name = strpool_printf("UV.%1d", S.unnamed_counter++);
          S.forward_unnamed.push_back(v);
        }
        return info.forced_name;
      }
      if (v->header.enclosing_routine) {
        // The first reference to a routine's static makes a numbered name, for example "FRS.0.tab"
        // for `tab`, and records it. The mark sends later references to the lookup instead, so
        // that one variable does not get two labels.
        if (!(info.marks & tvm_forward_named)) {
          info.marks |= tvm_forward_named;
          const char* n = strpool_printf("FRS.%d.%s", S.forward_counter++, v->header.name);
          Record_Forward_Static_Name(v, n);
          return n;
        }
        return Find_Forward_Static_Name(v);
      }
      return global_name_of(variable_link_name(v));
    }
    default:
      return nullptr;
  }
}

// Answers whether the address was written.
bool write_variable_address(il_variable* v, int64_t offset) {
  // A thread-local variable has no address the link fixes: the word would
  // hold its offset in the thread's block.
  if (v->variable_flags[6] & vf6_thread_local) return false;
  // With an ST the address is written relative to the ST's base; without one, only a name can be
  // used.
  tran_variable_info& info = variable_info(v);
  if (ST* st = info.st) {
    st->flags_a |= A_MARK;
    ST* b = st->base ? st->base : st;
    bool ok = b == st;
    // A based ST can be written only when its base has a label to refer to: one of the seven data
    // segment bases, or a base whose name starts with "..LNst". Otherwise the answer is false and
    // emit_address reports it.
    if (!ok)
      for (int i = 0; i < 7; ++i)
        if (b == Data_Seg_Base(i)) ok = true;
    if (!ok && b->name && !std::strncmp(b->name, "..LNst", 6)) ok = true;
    if (!ok) return false;
    // The label is the base's, so the variable's place within the base is added. Offset 4 into a
    // variable at ofst 24 is written as the base name "+28"; a variable that is its own base adds
    // nothing.
    write_address_line("", b->name, offset + (b == st ? 0 : st->ofst));
    return true;
  }
  const char* name = unallocated_variable_name(v);
  if (!name) return false;
  write_address_line("", name, offset);
  return true;
}

// Answers whether the address constant was written.
bool write_address(il_constant* c, ST* object) {
  // Each base kind ends in one ".long" word or in false. Nothing is written before false is
  // returned, which lets emit_address put a zero word in the same place.
  const int64_t offset = static_cast<int64_t>(c->address.offset);
  switch (c->address.base_kind) {
    case abk_routine: {
      il_routine* r = static_cast<il_routine*>(c->address.base);
      // The second argument is 1 only when the object being written is artificial; a null object
      // counts as not artificial.
      ST* st = tran_routine_entity(r, object && (object->flags_a & A_ARTIFICIAL) ? 1 : 0);
      st->flags_c |= C_ADDR_TAKEN;
      st->flags_a |= A_MARK;
      // A routine's address is its descriptor, whatever its language
      // linkage: calls through pointers (virtual calls through tables
      // among them) load the entry point and TOC from it.
      write_address_line("", st->name, offset);
      return true;
    }
    case abk_label: {
      il_label* l = static_cast<il_label*>(c->address.base);
      ST* st = label_st_of(l);
      st->flags_a |= A_MARK;
      st->flags_c |= C_ADDR_TAKEN;
      std::fprintf(out(), "\t%s\t..Lb.%d\n", ".long", st->label_no);
      return true;
    }
    case abk_variable:
    case abk_uuidof:
      return write_variable_address(static_cast<il_variable*>(c->address.base), offset);
    case abk_constant:
    case abk_nonstring_constant: {
      il_constant* k = static_cast<il_constant*>(c->address.base);
      ST* s = constant_info(k).object_st;
      // A constant without storage is given its ST on demand, then looked up again. If there is
      // still none, the address cannot be written.
      if (!s) {
        Prepare_Constant_Data(c);
        s = constant_info(k).object_st;
      }
      if (!s) return false;
      ST* b = s->base ? s->base : s;
      bool ok = b == s || (b->name && !std::strncmp(b->name, "..LNst", 6));
      for (int i = 0; i < 7 && !ok; ++i)
        if (b == Data_Seg_Base(i)) ok = true;
      if (!ok) return false;
      write_address_line("", b->name, offset + (b == s ? 0 : s->ofst));
      return true;
    }
    default:
      return false;
  }
}

// Writes exactly one word whether or not the address has a form, with an error in the second case.
void emit_address(il_constant* c, ST* object) {
  if (!write_address(c, object)) {
    // A missing word would shift every later byte of the object.
    Error_At_Pos(Cur_Src_Line, "address constant cannot be written as static data");
    std::fprintf(out(), "\t%s\t0\n", ".long");
  }
}

// `&&b - &&a` (GNU C): the assembler computes the distance between the two
// labels' blocks; both lie in the routine's text.
void emit_label_difference(il_constant* c, il_type* t) {
  // The directive follows the size of the integer that receives the difference, so a table of
  // 2-byte label distances uses ".short". Both operands must be label addresses and the size 1, 2,
  // 4 or 8; otherwise an error is given and the space is still filled.
  const il_constant* a = c->address_difference.minuend;
  const il_constant* b = c->address_difference.subtrahend;
  const char* directive = t->size == 1 ? ".byte" : t->size == 2 ? ".short" : t->size == 4 ? ".long" : ".quad";
  if (!a || !b || a->kind != ck_address || b->kind != ck_address || a->address.base_kind != abk_label ||
      b->address.base_kind != abk_label || (t->size != 1 && t->size != 2 && t->size != 4 && t->size != 8)) {
    Error_At_Current_Pos("address difference cannot be written as static data");
    write_space(static_cast<int64_t>(t->size));
    return;
  }
  ST* la = label_st_of(static_cast<il_label*>(a->address.base));
  ST* lb = label_st_of(static_cast<il_label*>(b->address.base));
  for (ST* l : {la, lb}) {
    l->flags_a |= A_MARK;
    l->flags_c |= C_ADDR_TAKEN;
  }
  // Constant offsets on the two labels are folded into one addend. The format writes its own sign:
  // offsets 8 and 0 give "+8", 0 and 4 give "-4", and equal offsets add nothing.
  const long long delta = static_cast<long long>(a->address.offset) - static_cast<long long>(b->address.offset);
  std::fprintf(out(), "\t%s\t..Lb.%d-..Lb.%d", directive, la->label_no, lb->label_no);
  if (delta) std::fprintf(out(), "%+lld", delta);
  std::fputc('\n', out());
}

void emit_integer_tcon(il_constant* c, il_type* t) {
  TCON tc{};
  convert_integer_value_to_tcon(t, c->integer_value.bits, &tc);
  Targ_Emit_Const(tc, -1);
}

// Writes the string's own length, then settles the difference from the array size: 3 characters in
// an 8-byte array are followed by ".space 5", while 4 characters in an array of size 0 add 4 to
// extra_bytes. An empty string writes no ".ascii" at all. With no text the characters are written
// as zeros.
void emit_string(const il_constant* c, int64_t type_size) {
  const int64_t length = static_cast<int64_t>(c->string.length);
  const unsigned char* text = reinterpret_cast<const unsigned char*>(c->string.text);
  int column = 0;
  for (int64_t i = 0; i < length; ++i) {
    // A new directive starts once 60 columns are used. The test comes before a character is
    // written, so an escape is not split across lines.
    if (i == 0 || column >= 60) {
      if (i != 0) std::fputs("\"\n", out());
      std::fputs("\t.ascii\t\"", out());
      column = 0;
    }
    const unsigned char b = text ? text[i] : 0;
    // Quotes, tabs, backslashes and bytes outside 32 to 126 are escaped. The escape has three
    // octal digits every time, so a digit that follows in the text cannot be read as part of it.
    if (b == '\'' || b == '"' || b == '\t' || b == '\\' || b > 126 || b < 32) {
      std::fprintf(out(), "\\%03o", b);
      column += 4;
    } else {
      std::fputc(b, out());
      column += 1;
    }
  }
  if (length > 0) std::fputs("\"\n", out());
  if (length < type_size) write_space(type_size - length);
  else if (length > type_size) S.extra_bytes += static_cast<int32_t>(length - type_size);
}

// Declared early because aggregates and their elements recurse through each other.
void emit_value(il_constant* c, il_type* t, ST* object);

// No designator among an aggregate's elements.
bool elements_in_order(const il_constant* c) {
  // Walks the raw records without unpacking them, which leaves packed runs intact for the fast
  // path in emit_array. Only this level is examined; nested aggregates are judged when their own
  // turn comes.
  for (const il_constant* r = c->aggregate.first_record; r; r = r->next)
    if (r->kind == ck_designator) return false;
  return true;
}

// Writes elements by index and pads up to the declared count. An element count of 0 means no upper
// limit: all elements are written and their bytes are added to extra_bytes.
void emit_array(il_constant* c, il_type* t, ST* object) {
  il_type* e = t->array.element_type;
  const int64_t esize = static_cast<int64_t>(skip_typerefs(e)->size);
  const uint64_t n = t->array.element_count;
  if (c->kind == ck_string) {
    emit_string(c, static_cast<int64_t>(t->size));
    return;
  }
  // A single value that is not a list becomes the first element and the rest is zero: a scalar for
  // four 4-byte integers gives one word and ".space 12".
  if (c->kind != ck_aggregate) {
    emit_value(c, e, object);
    write_space(static_cast<int64_t>(t->size) - esize);
    return;
  }
  // Counts elements, not bytes, and is also the index of the next element to write.
  uint64_t written = 0;
  if (elements_in_order(c)) {
    // Each element at the index after the one before: straight from the
    // chain, packed runs read in place.
    // (An integer element of an integer array is written as emit_value
    // writes it, its type looked at once.)
    il_type* const bare = strip(e);
    const bool integers = bare && bare->kind == tk_integer;
    for_each_aggregate_element(c, [&](il_constant* x) {
      if (integers && x->kind == ck_integer) {
        if (n == 0 || written < n) emit_integer_tcon(x, bare), ++written;
        return;
      }
      const bool repeat = x->kind == ck_init_repeat;
      // A repeat is expanded here to separate writes of the same constant, cut off at the array's
      // bound when it has one.
      const uint64_t count = repeat ? x->init_repeat.count : 1;
      for (uint64_t k = 0; k < count && (n == 0 || written < n); ++k, ++written)
        emit_value(repeat ? x->init_repeat.repeated : x, e, object);
    });
  } else {
    uint64_t end = 0;
    // With designators the elements must first be sorted, as the output cannot go back. For
    // {[3]=7, [1]=5} in five 4-byte integers this writes ".space 4", 5, ".space 4", 7, and the
    // code after the loop adds the last 4 bytes.
    const array_slots at = array_elements(c, &end);
    for (const auto& [index, value] : at) {
      if (n != 0 && index >= n) break;
      if (index > written) write_space(static_cast<int64_t>(index - written) * esize);
      emit_value(value, e, object);
      written = index + 1;
    }
  }
  // Positive when trailing elements have no value; negative only for an array without a bound,
  // where the elements written are all beyond the type's size.
  const int64_t r = static_cast<int64_t>(n) - static_cast<int64_t>(written);
  if (r > 0) write_space(r * esize);
  else if (r < 0 && n == 0) S.extra_bytes += static_cast<int32_t>(-r * esize);
}

// Unnamed fields take no initializer and are skipped when values are paired with members. The
// holder of an anonymous member is the exception: it has no name but does receive a value.
bool is_named_member(const il_field* f) {
  return !(f->flag_byte & ffb_unnamed) || (f->field_flags[1] & ff1_anonymous_holder);
}

bool is_bit_field(const il_field* f) { return (f->field_flags[1] & ff1_bit_field) != 0; }

// Under #pragma reverse_bitfields a field is placed from the other end of
// its declared type's container, as the accesses read it.
bool has_reversed_bit_fields(const il_type* t) {
  const il_class_type_supplement* cs = t->class_part.class_supplement;
  return cs && (cs->layout_flags & clf_reversed_bit_fields);
}

// base_byte: where the field's class lies in the object written.
void place_bit_field(const il_field* f, uint64_t value, bool reversed, int64_t base_byte = 0) {
  // Bits are numbered from the most significant bit of the object's first byte, and the value goes
  // in with its top bit first: value 5 in width 3 sets 1, 0, 1.
  const int w = static_cast<int>(f->bit_field_width);
  int64_t start = static_cast<int64_t>(f->byte_offset * 8 + f->bit_offset) + base_byte * 8;
  if (reversed) {
    // Mirrors the field within its container. In a 32-bit container, a field of width 3 at bit 0
    // moves to 0 + 32 - 0 - 3 = 29, so it fills bits 29 to 31.
    const int64_t container_bits = static_cast<int64_t>(skip_typerefs(f->type)->size) * 8;
    const int64_t container = start / container_bits * container_bits;
    start = container + container_bits - (start - container) - w;
  }
  for (int i = 0; i < w; ++i) Bitbuf_Set(start + i, static_cast<int>((value >> (w - 1 - i)) & 1));
}

// A missing value, or one that is not an integer constant, counts as 0. For types of up to 4 bytes
// only the low 32 bits are kept, dropping any sign extension above them.
uint64_t bit_field_value(il_constant* c, const il_field* f) {
  if (!c || c->kind != ck_integer) return 0;
  uint64_t v = c->integer_value.bits;
  if (skip_typerefs(f->type)->size <= 4) v &= 0xffffffffu;
  return v;
}

// Works in two passes: first the elements are matched to fields, since designators may come in any
// order, then the fields are written in declaration order with padding between them.
void emit_struct(il_constant* c, il_type* t, ST* object) {
  // Fields paired with values; designators choose the field.
  std::map<const il_field*, il_constant*> values;
  std::vector<il_field*> order;
  for (il_field* f = t->class_part.first_field; f; f = f->next)
    if (is_named_member(f)) order.push_back(f);
  if (c->kind == ck_aggregate) {
    // Index of the field the next element goes to. A designator moves it, and elements without one
    // carry on from there, so in {.b = 1, 2} the 2 goes to the field after b.
    size_t k = 0;
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
      if (e->kind == ck_designator) {
        for (size_t i = 0; i < order.size(); ++i)
          if (order[i] == e->designator.designated_field) k = i;
        continue;
      }
      if (k < order.size()) {
        // The slot is null the first time a field is named, and the join then just returns the new
        // value. When a field is named again, parts of the earlier value may survive.
        il_constant*& slot = values[order[k]];
        slot = join_partial_inits(slot, e, order[k]->type);
        ++k;
      }
    }
  }
  // Bytes written so far, which is also the offset of the next byte. Padding and the bit buffer's
  // base are both derived from it, so each write must be counted here.
  int64_t w = 0;
  bool buffer_active = false;
  const bool reversed = has_reversed_bit_fields(t);
  il_field* last_field = order.empty() ? nullptr : order.back();
  for (il_field* f : order) {
    il_constant* v = values.count(f) ? values[f] : nullptr;
    if (!is_bit_field(f)) {
      // Pending bits are rounded up to whole bytes and written before an ordinary member;
      // otherwise the member would come out ahead of them.
      if (buffer_active) {
        w += Bitbuf_Flush(true);
        buffer_active = false;
      }
      const int64_t ofst = static_cast<int64_t>(f->byte_offset);
      if (w < ofst) {
        write_space(ofst - w);
        w = ofst;
      }
      il_type* ft = skip_typerefs(f->type);
      // Only the growth caused by this member counts, as an enclosing object may already have
      // added to the total.
      const int64_t extra_before = S.extra_bytes;
      if (v) emit_value(v, f->type, object);
      else write_space(static_cast<int64_t>(ft->size));
      w += static_cast<int64_t>(ft->size);
      // A flexible array has size 0, so the bytes it really wrote are added by hand. In a struct
      // of size 8 with the array at offset 5 and 2 bytes of data, w becomes 7 and the tail padding
      // is 1 byte, not 3.
      if (f == last_field && ft->kind == tk_array && ft->size == 0) w += S.extra_bytes - extra_before;
      continue;
    }
    if (!buffer_active) {
      // A run of bit-fields starts at the first byte not yet written. Any gap before the first
      // field is inside the buffer and comes out as zero bits.
      Bitbuf_Reset(w * 8);
      buffer_active = true;
    } else if (!reversed) {
      // Reversed fields may fill bytes before those of the field before.
      w += Bitbuf_Flush(false);
    }
    place_bit_field(f, bit_field_value(v, f), reversed);
  }
  if (buffer_active) w += Bitbuf_Flush(true);
  if (static_cast<int64_t>(t->size) > w) write_space(static_cast<int64_t>(t->size) - w);
}

// An object's image (the lowering's, for classes with virtual pointers or
// bases): each value at its offset, bit-fields gathered in runs.
void emit_object_image(il_constant* c, il_type* t, ST* object) {
  // The elements come in pairs, a designator and then its value. For an ordinary value the
  // designator's index is its byte offset in the object; for a bit-field it is the offset of the
  // class the field belongs to, to which the field's own offset is added.
  int64_t w = 0;
  bool buffer_active = false;
  for (il_constant* at = aggregate_first_element(c); at && at->next; at = at->next->next) {
    il_constant* v = at->next;
    const int64_t offset = static_cast<int64_t>(at->designator.index);
    if (const il_field* f = at->designator.designated_field) {
      if (!buffer_active) {
        Bitbuf_Reset(w * 8);
        buffer_active = true;
      } else {
        w += Bitbuf_Flush(false);
      }
      place_bit_field(f, bit_field_value(v, f), false, offset);
      continue;
    }
    if (buffer_active) {
      w += Bitbuf_Flush(true);
      buffer_active = false;
    }
    // The pieces must arrive in ascending order. Bytes already written cannot be taken back, so a
    // piece that starts before the current position stops the compilation.
    if (offset < w) Internal_Error("object image pieces overlap at %lld", static_cast<long long>(offset));
    write_space(offset - w);
    emit_value(v, v->type, object);
    w = offset + static_cast<int64_t>(skip_typerefs(v->type)->size);
  }
  if (buffer_active) w += Bitbuf_Flush(true);
  write_space(static_cast<int64_t>(t->size) - w);
}

// Only one member of a union can be written, so the list is reduced to a single field and value
// before anything goes out. With no usable value the whole union is zero.
void emit_union(il_constant* c, il_type* t, ST* object) {
  il_field* f = nullptr;
  il_constant* v = nullptr;
  if (c->kind == ck_aggregate) {
    il_constant* e = aggregate_first_element(c);
    // A first element without a designator initialises the first member, passing over unnamed
    // bit-fields.
    if (e && e->kind != ck_designator) {
      for (il_field* g = t->class_part.first_field; g; g = g->next)
        if (!(is_bit_field(g) && (g->flag_byte & ffb_unnamed))) {
          f = g;
          break;
        }
      v = e;
    }
    // A later designator overrides an earlier one: the union holds the last
    // member named, with the parts of one member named again joined.
    for (; e; e = e->next) {
      if (e->kind != ck_designator || !e->next) continue;
      il_field* g = e->designator.designated_field;
      // Naming the same member again joins the two values; naming another one discards what was
      // there.
      v = g == f && v ? join_partial_inits(v, e->next, g->type) : e->next;
      f = g;
      e = e->next;
    }
  }
  const int64_t size = static_cast<int64_t>(t->size);
  if (!f || !v) {
    write_space(size);
    return;
  }
  if (is_bit_field(f)) {
    // A union's members start at its first byte, so the buffer is based at bit 0. The bytes
    // flushed are then subtracted from the union's size.
    Bitbuf_Reset(0);
    place_bit_field(f, bit_field_value(v, f), has_reversed_bit_fields(t));
    const int32_t n = Bitbuf_Flush(true);
    write_space(size - n);
    return;
  }
  emit_value(v, f->type, object);
  // The rest of the union past the member is zero: a 1-byte member in a 4-byte union is followed
  // by ".space 3".
  write_space(size - static_cast<int64_t>(skip_typerefs(f->type)->size));
}

// A vector is 16 bytes here, given either as raw bytes or as a list of lanes.
void emit_vector(il_constant* c, il_type* t, ST* object) {
  const int vk = t->vector.vkind;
  if (c->kind != ck_aggregate) {
    const unsigned char* b = c->vector_bytes;
    // Raw bytes are grouped by element width, high byte first, so bytes 0x12 0x34 become the
    // halfword 0x1234. The range tests depend on the order of the vk_ enumerators.
    if (vk <= vk_boolean_char) {
      for (int i = 0; i < 16; ++i) std::fprintf(out(), "\t%s\t0x%x\n", ".byte", b[i]);
    } else if ((vk >= vk_signed_short && vk <= vk_boolean_short) || vk == vk_pixel) {
      for (int i = 0; i < 16; i += 2) Targ_Emit_Const(Make_TCON(BETYPE_U2, static_cast<uint32_t>(b[i] << 8 | b[i + 1])), -1);
    } else if (vk >= vk_signed_long && vk <= vk_float) {
      for (int i = 0; i < 16; i += 4)
        Targ_Emit_Const(Make_TCON(BETYPE_U4, static_cast<uint32_t>(b[i]) << 24 | b[i + 1] << 16 | b[i + 2] << 8 | b[i + 3]), -1);
    } else {
      site(__LINE__);
      Internal_Error("unknown vector kind: %d", vk);
    }
    return;
  }
  il_type* e = vector_element_type(t);
  const int64_t esize = static_cast<int64_t>(skip_typerefs(e)->size);
  const int64_t lanes = esize ? 16 / esize : 0;
  int64_t n = 0;
  // Lanes are written in list order and designators are passed over. A lane with a dynamic
  // initializer is left zero here but still counts, so the lanes after it keep their places.
  for (il_constant* x = aggregate_first_element(c); x; x = x->next) {
    if (x->kind == ck_designator) continue;
    if (x->kind == ck_dynamic_init) write_space(esize);
    else emit_value(x, e, object);
    ++n;
  }
  if (n == 0) write_space(16);
  else if (n < lanes) write_space(16 - n * esize);
}

// A value this writer has no form for: an error, and zero bytes in its
// place so that nothing after it moves.
void unwritable_value(const il_type* t) {
  Error_At_Pos(Cur_Src_Line, "initializer value cannot be written as static data");
  write_space(static_cast<int64_t>(t->size));
}

// Dispatches on the type first and the constant's kind second, since the same constant can need a
// different width for each type. A null type or constant writes nothing, and so does a ck_error
// value for the scalar types, without a further message.
void emit_value(il_constant* c, il_type* type, ST* object) {
  il_type* t = strip(type);
  if (!t || !c) return;
  // Complex constants are structures once lowered; one met here would be
  // written as zeros.
  if (c->kind == ck_complex || c->kind == ck_imaginary) Internal_Error("complex constant in static data");
  switch (t->kind) {
    case tk_integer:
      if (c->kind == ck_integer) {
        emit_integer_tcon(c, t);
      } else if (c->kind == ck_address) {
        if (t->size < 4) Error_At_Current_Pos("Wrong sized object being initialized to pointer");
        else write_space(static_cast<int64_t>(t->size) - 4);
        emit_address(c, object);
      } else if (c->kind == ck_address_difference) {
        emit_label_difference(c, t);
      } else if (c->kind != ck_error) {
        unwritable_value(t);
      }
      return;
    case tk_float: {
      if (c->kind != ck_float) {
        if (c->kind != ck_error) unwritable_value(t);
        return;
      }
      const double d = c->float_value.value;
      TCON tc;
      switch (t->size) {
        case 8: tc = Host_To_Targ_Float(BETYPE_R8, d); break;
        case 16: tc = Host_To_Targ_Float(BETYPE_R8, d); break;
        case 4: tc = Host_To_Targ_Float(BETYPE_R4, d); break;
        default:
          site(__LINE__);
          Internal_Error("Strange float size %d", static_cast<int>(t->size));
      }
      Targ_Emit_Const(tc, -1);
      return;
    }
    case tk_pointer:
      if (c->kind == ck_integer) emit_integer_tcon(c, t);
      else if (c->kind == ck_address) emit_address(c, object);
      else if (c->kind != ck_error) unwritable_value(t);
      return;
    case tk_array: emit_array(c, t, object); return;
    case tk_class:
    case tk_struct:
    case tk_union:
      // The image flag is tested before the kind of class, because an image lists offsets and
      // values and cannot be read as a list of members.
      if (c->kind == ck_aggregate && (c->flags4 & cf4_object_image)) emit_object_image(c, t, object);
      else if (t->kind == tk_union) emit_union(c, t, object);
      else emit_struct(c, t, object);
      return;
    case tk_vector: emit_vector(c, t, object); return;
    case tk_ptr_to_member:
      // Lowered: the offset of a data member, or the pair {f, d} of a
      // member function.
      if (c->kind == ck_integer) {
        emit_integer_tcon(c, get_integer_type(ik_int));
      } else if (c->kind == ck_aggregate && aggregate_first_element(c) && aggregate_first_element(c)->next) {
        // The first word of the pair is an address or a plain integer; the second is written as an
        // int.
        il_constant* f = aggregate_first_element(c);
        if (f->kind == ck_address) emit_address(f, object);
        else emit_integer_tcon(f, get_integer_type(ik_int));
        emit_integer_tcon(f->next, get_integer_type(ik_int));
      } else if (c->kind != ck_error) {
        unwritable_value(t);
      }
      return;
    // std::nullptr_t holds nothing but the null pointer.
    case tk_nullptr: write_space(static_cast<int64_t>(t->size)); return;
    case tk_error: return;
    default: unwritable_value(t); return;
  }
}

}  // namespace

namespace {

// A string that initialised a character array, as one integer element
// per character: a later designator into the array (".s = "ab", .s[2] =
// 'c'") replaces single characters of it.
il_constant* string_as_elements(il_constant* string, il_type* array) {
  il_type* element = array->array.element_type;
  il_type* e = skip_typerefs(element);
  // Elements that are not integers of 1 to 8 bytes cannot be rebuilt this way, and the string is
  // returned unchanged.
  if (!e || e->kind != tk_integer || e->size == 0 || e->size > 8) return string;
  const uint64_t width = e->size;
  il_constant* list = &S.joined.emplace_back();
  init_constant(list, ck_aggregate);
  list->type = array;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(string->string.text);
  // Takes whole characters only; bytes left over at the end that do not fill an element are not
  // turned into one.
  for (uint64_t at = 0; bytes && at + width <= string->string.length; at += width) {
    uint64_t v = 0;
    // Characters are assembled high byte first, and signed ones narrower than 8 bytes are then
    // sign-extended: the byte 0xE9 of a signed char array becomes 0xFFFFFFFFFFFFFFE9.
    for (uint64_t i = 0; i < width; ++i) v = v << 8 | bytes[at + i];
    if (is_signed_integer_type(e) && width < 8 && (v >> (8 * width - 1)) & 1) v |= ~uint64_t{0} << (8 * width);
    il_constant* c = &S.joined.emplace_back();
    init_constant(c, ck_integer);
    set_integer_constant_value(c, target_integer_value{v}, e->integer.int_kind);
    c->type = element;
    if (list->aggregate.last_record) list->aggregate.last_record->next = c;
    else list->aggregate.first_record = c;
    list->aggregate.last_record = c;
  }
  return list;
}

}  // namespace

// A member or element designated again after an aggregate already
// initialised part of it (".in[1].s = 7, .in[2].t = 8"): a later list
// reached through designators or brace elision overrides only what it
// names, so the two lists are joined into one whose second part starts
// again at the first member or element. A later list in braces
// (".in[1] = {...}") initialises the whole subobject and replaces the
// earlier one.
il_constant* join_partial_inits(il_constant* earlier, il_constant* later, il_type* type) {
  il_type* t = type ? skip_typerefs(type) : nullptr;
  // A string has no elements to override, so it is first broken into them.
  if (earlier && earlier->kind == ck_string && t && t->kind == tk_array)
    earlier = string_as_elements(earlier, t);
  // Where there is nothing to merge, the later value simply wins. That covers a missing earlier
  // value, scalars, unions and a later list in braces.
  if (!earlier || !later || earlier->kind != ck_aggregate || later->kind != ck_aggregate || !t ||
      (t->kind != tk_array && t->kind != tk_class && t->kind != tk_struct) || (later->flags2 & cf2_braced))
    return later;
  // Header and elements are copied, so relinking them leaves the original lists in the IL
  // unchanged.
  il_constant* joined = &S.joined.emplace_back(*earlier);
  clear_aggregate_elements(joined);
  auto append = [&](il_constant* e) {
    il_constant* copy = &S.joined.emplace_back(*e);
    copy->next = nullptr;
    if (joined->aggregate.last_record) joined->aggregate.last_record->next = copy;
    else joined->aggregate.first_record = copy;
    joined->aggregate.last_record = copy;
  };
  for (il_constant* e = aggregate_first_element(earlier); e; e = e->next) append(e);
  // Without this designator the later list would continue after the last earlier element. For an
  // array, {1, 2} joined with {[2]=8} becomes 1, 2, [0]=, [2]=8, which array_elements reads as 1,
  // 2, 8. append copies it, so a local is enough.
  il_constant restart;
  init_constant(&restart, ck_designator);
  if (t->kind == tk_array) restart.designator.index = 0;
  else restart.designator.designated_field = t->class_part.first_field;
  append(&restart);
  for (il_constant* e = aggregate_first_element(later); e; e = e->next) append(e);
  return joined;
}

// For objects that must fit their type. A leftover count means an earlier object grew without its
// caller accounting for it. This does not clear the count afterwards, so data that may grow
// belongs in Emit_Initializer_Counted.
void emit_initializer(il_constant* c, il_type* t, ST* object) {
  if (S.extra_bytes != 0) {
    site(__LINE__);
    Internal_Error("data_allocation_messed_up = %1d", S.extra_bytes);
  }
  emit_value(c, t, object);
}

// Returns how many bytes the data went past the type's size and clears the count on both sides of
// the write. `total` may be null; otherwise the extra is added to what it already holds.
int32_t Emit_Initializer_Counted(ST* object, il_type* t, il_constant* c, int32_t* total) {
  S.extra_bytes = 0;
  emit_value(c, t, object);
  const int32_t extra = S.extra_bytes;
  S.extra_bytes = 0;
  if (total) *total += extra;
  return extra;
}

// Drops whatever is pending, so a run in progress has to be flushed first.
void Bitbuf_Reset(int64_t base_bit) {
  S.base = base_bit;
  S.count = 0;
  S.bits.assign(18, 0);
}

void Bitbuf_Set(int64_t bit_position, int bit) {
  const int64_t d = bit_position - S.base;
  // Bits before the base belong to bytes already written and are ignored.
  if (d < 0) return;
  const size_t byte = static_cast<size_t>(d / 8);
  if (byte >= S.bits.size()) S.bits.resize(byte + 18, 0);
  // Bits are only ever turned on, relying on the buffer being zero beforehand. With base 32,
  // position 37 is d = 5, which sets 0x04 in the first byte.
  if (bit) S.bits[byte] |= static_cast<unsigned char>(1u << (7 - d % 8));
  // Zero bits move the end too, so a field holding 0 still takes up its room.
  if (d + 1 > S.count) S.count = d + 1;
}

// Writes the complete bytes and returns their number, which callers add to their position. With 10
// bits pending, rounding up writes 2 bytes; without it 1 byte goes out and 2 bits stay.
int32_t Bitbuf_Flush(bool round_up) {
  if (round_up) S.count = (S.count + 7) / 8 * 8;
  int32_t written = 0;
  size_t first = 0;
  while (S.count >= 8) {
    std::fprintf(out(), "\t%s\t%1d\n", ".byte", S.bits.empty() ? 0 : S.bits[first]);
    ++first;
    ++written;
    S.base += 8;
    S.count -= 8;
  }
  // The written bytes are removed so that bits[0] matches the advanced base again, and the buffer
  // is topped up with zeros.
  if (first) {
    S.bits.erase(S.bits.begin(), S.bits.begin() + static_cast<std::ptrdiff_t>(first < S.bits.size() ? first : S.bits.size()));
    S.bits.resize(S.bits.size() < 18 ? 18 : S.bits.size(), 0);
  }
  return written;
}

void Record_Forward_Static_Name(il_variable* v, const char* name) { S.forward_names.push_back({v, name}); }

// Gives the queue out oldest first, null when empty. Writing one variable's data can queue others,
// so a caller has to keep asking until it gets null.
il_variable* Next_Forward_Unnamed_Static() {
  if (S.forward_unnamed.empty()) return nullptr;
  il_variable* v = S.forward_unnamed.front();
  S.forward_unnamed.erase(S.forward_unnamed.begin());
  return v;
}

// Searches from the newest entry, so the latest name recorded for a variable is the one found.
// Asking for a variable that was never recorded is an internal error.
const char* Find_Forward_Static_Name(il_variable* v) {
  for (auto it = S.forward_names.rbegin(); it != S.forward_names.rend(); ++it)
    if (it->first == v) return it->second;
  site(__LINE__);
  Internal_Error("%p has no forward_referenced_static_name", static_cast<void*>(v));
}

// Returns the element width in bytes (1, 2 or 4), or 0 when the constant is not a vector it can
// read; the outputs are then untouched. Each word is built high byte first. All four words are
// filled even when the size reported is 8.
int Vector_Constant_Words(const il_constant* c, uint32_t words[4], int* size) {
  if (!c || c->kind != ck_vector) return 0;
  const il_type* t = skip_typerefs(c->type);
  if (t && t->kind == tk_vecreg) t = vecreg_to_vector_type(const_cast<il_type*>(t));
  if (!t || t->kind != tk_vector || t->vector.vkind > vk_pixel) return 0;
  for (int i = 0; i < 4; ++i)
    words[i] = static_cast<uint32_t>(c->vector_bytes[4 * i]) << 24 | c->vector_bytes[4 * i + 1] << 16 |
               c->vector_bytes[4 * i + 2] << 8 | c->vector_bytes[4 * i + 3];
  *size = t->size == 8 ? 8 : 16;
  const int vk = t->vector.vkind;
  if (vk <= vk_boolean_char) return 1;
  if (vk >= vk_signed_long && vk <= vk_float) return 4;
  return 2;
}

// `bytes` may be null to ask only whether the constant qualifies; otherwise it needs room for the
// 8 or 16 bytes copied.
int Vector_Constant_Bytes(const il_constant* c, unsigned char* bytes) {
  uint32_t words[4];
  int size = 0;
  if (!Vector_Constant_Words(c, words, &size)) return 0;
  if (bytes) std::memcpy(bytes, c->vector_bytes, static_cast<size_t>(size));
  return 1;
}

// Resolves designators and repeats into (index, value) pairs in ascending order, and sets `end` to
// one past the highest index, 0 for an empty list. For {[2]=a, b, [0]=c} the pairs are 0:c, 2:a,
// 3:b and `end` is 4.
array_slots array_elements(il_constant* c, uint64_t* end) {
  il_type* element = c->type ? array_element_type(skip_typerefs(c->type)) : nullptr;
  // Elements in index order, each index once, are the common case and go
  // straight into the answer; the first designator that goes back (or
  // names an index again) switches to an ordered map for the rest.
  array_slots slots;
  std::map<uint64_t, il_constant*> at;
  bool ordered = true;
  auto put = [&](uint64_t index, il_constant* value) {
    if (ordered && (slots.empty() || index > slots.back().first)) {
      slots.emplace_back(index, value);
      return;
    }
    // The pairs collected so far move into the map once; from then on all values go through it, so
    // a repeated index can be joined with its earlier value.
    if (ordered) {
      ordered = false;
      at.insert(slots.begin(), slots.end());
    }
    il_constant*& slot = at[index];
    slot = join_partial_inits(slot, value, element);
  };
  uint64_t index = 0;
  for (il_constant* e = aggregate_first_element(c); e; e = e->next) {
    if (e->kind == ck_designator) {
      // A designator has no value of its own; it only sets where the next one goes.
      index = e->designator.index;
      continue;
    }
    if (e->kind == ck_init_repeat) {
      // Each repetition gets its own index but shares the one constant.
      for (uint64_t k = 0; k < e->init_repeat.count; ++k) put(index++, e->init_repeat.repeated);
      continue;
    }
    put(index++, e);
  }
  if (!ordered) slots.assign(at.begin(), at.end());
  *end = slots.empty() ? 0 : slots.back().first + 1;
  return slots;
}

// Also frees the joined constants, so no pointer to one may be used after this.
void reset_static_init() { S = init_state{}; }
