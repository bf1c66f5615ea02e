// The field description of every entry kind is written once, as one
// routine per kind over a visitor; instantiating it with the four visitors
// generates walker A, walkers B and C and the pointer visitor. The order in
// which a kind's routine names its fields is the order the hooks see them.
#include "cfe/il/il_walk.h"

#include <cstring>

#include "cfe/diag/line_map.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_roots.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/needed_marking.h"
#include "cfe/lower/lowering.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/types.h"

// Shared state of every walk: the hooks, the walk number, the visited toggle and the region
// switches. visit_entry and the visitor read it at each step, so an entry point that fills it in
// first saves the old value and puts it back at the end; a hook may therefore start another walk
// without spoiling the one it was called from.
il_walk_state il_walk;
// Read by walk_entry_copying_to_primary and remap_entry_to_primary at the moment they start, so
// the hooks must be in place before either is called. Without a copy_filter the copying walk would
// fall back to walk numbers and region checks in visit_entry.
multi_unit_copy_hooks multi_unit_hooks;

namespace {

// Last number handed out by begin_walk_number. It is 0 before the first walk and 0 is never handed
// out, so an entry whose three number bytes are still zero can't be taken for one already visited.
uint32_t last_walk_number;

// The walk number lives in bytes 1 to 3 of the entry's flags word.
uint8_t* flag_bytes(const void* entry) {
  // The flags word sits directly in front of the entry, so its address is found by stepping back
  // one word. An entry passed here must therefore have that prefix. The const is cast away because
  // the same address serves the writer below, and marking an entry as visited doesn't change its
  // contents.
  return const_cast<uint8_t*>(static_cast<const uint8_t*>(entry)) - sizeof(il_flags_word);
}
uint32_t walk_number_of(const void* entry) {
  const uint8_t* p = flag_bytes(entry);
  // Assembled low byte first, independent of the machine's byte order: 0x012345 is kept as 0x45,
  // 0x23, 0x01 in bytes 1, 2 and 3. Byte 0 takes no part in the number.
  return p[1] | uint32_t(p[2]) << 8 | uint32_t(p[3]) << 16;
}
void set_walk_number(const void* entry, uint32_t n) {
  uint8_t* p = flag_bytes(entry);
  // Only the low 24 bits of the number are kept, which is why begin_walk_number wraps at 0xFFFFFF.
  // Byte 0 must stay as it is, so the word is written byte by byte and not as a whole.
  p[1] = uint8_t(n);
  p[2] = uint8_t(n >> 8);
  p[3] = uint8_t(n >> 16);
}

// Modes a, b and c descend into children; mode p handles the pointer fields of a single entry and
// never descends. Modes b and c mark what is needed or kept and leave the fields unchanged, while
// a and p store back what the hooks return.
enum walk_mode { mode_a, mode_b, mode_c, mode_p };
// Per-field bits saying which marking walker departs from walker A.
constexpr unsigned in_b = 1, in_c = 2, in_bc = 3;

// Declared ahead because the recursion runs through both templates: visitor::visit calls these,
// they call visit_entry, and that builds a new visitor for the child.
int visit_a(void* entry, il_entry_kind kind);
int visit_b(void* entry, il_entry_kind kind);
int visit_c(void* entry, il_entry_kind kind);

// The mode is a template argument so that each field routine compiles to four separate versions,
// with the steps of the other modes discarded by if constexpr. visit_entry makes a fresh visitor
// for each entry, so the chain slots below never carry over from one entry to the next.
template <int M>
struct visitor {
  static constexpr bool A = M == mode_a, B = M == mode_b, C = M == mode_c, P = M == mode_p;
  static constexpr bool BC = B || C;
  // Tested against the skip and visit_in arguments. It is zero for walker A and the pointer
  // visitor, so the tests can't succeed there.
  static constexpr unsigned bit = B ? in_b : C ? in_c : 0;

  // The pointer visitor's own chain fields, handled in record order.
  struct chain_field {
    // Holds the address of the link and not its value, because the hook's result has to be written
    // back into the record. A null address means the slot was already handled.
    void** link;
    il_entry_kind kind;
  };
  // Two slots are enough because a dynamic initialization, which lies on two lists, registers two
  // links and the other kinds register at most one. chain does not check the bound, so a routine
  // naming a third link needs a larger array.
  chain_field chains[2] = {};
  int chain_count = 0;

  // Null is filtered out here, so field routines may pass optional pointers without testing them.
  // The answer of the visit is dropped: a filter that rejects a child prunes that child alone, and
  // the walk goes on with the next field.
  void visit(void* entry, il_entry_kind kind) {
    if (!entry) return;
    if constexpr (A) visit_a(entry, kind);
    if constexpr (B) visit_b(entry, kind);
    if constexpr (C) visit_c(entry, kind);
  }

  // Field routines register their chain links first, but the link hook should see them in the
  // order of the record. Each field helper therefore passes its own address, and links lying below
  // it are hooked before the field is. With a link at offset 16, a field at offset 8 leaves it
  // waiting and a field at offset 24 releases it. A null address releases whatever is left.
  void flush_chains_before(const void* address) {
    if constexpr (P) {
      for (int i = 0; i < chain_count; ++i) {
        if (chains[i].link && (!address || static_cast<const void*>(chains[i].link) < address)) {
          // A null link is passed to the hook too, so a link hook used with the pointer visitor
          // has to accept null. Walker A, in contrast, tests the links of an owned list before
          // calling it.
          if (il_walk.link_hook) *chains[i].link = il_walk.link_hook(*chains[i].link, chains[i].kind);
          // Clearing the slot keeps a later flush from sending the already replaced link through
          // the hook a second time.
          chains[i].link = nullptr;
        }
      }
    }
  }

  template <typename T>
  static void* as_void(T* p) {
    // The hooks take plain void pointers, while the records hold typed and sometimes const ones;
    // this is the one place where both are stripped.
    return const_cast<void*>(static_cast<const void*>(p));
  }

  template <typename T>
  void hook_field(T*& field, il_entry_kind kind) {
    // The hook's result replaces the field even when the field was null, so a pointer hook must be
    // prepared for null. With no hook set the field is left untouched.
    if (il_walk.pointer_hook) field = static_cast<T*>(il_walk.pointer_hook(as_void(field), kind));
  }

  // The entry's own chain field (the pointer visitor only).
  template <typename T>
  void chain(T*& link, il_entry_kind kind) {
    // Walker A has nothing to do here because the link is hooked by whoever walks the list, in L.
    // The marking walkers follow links without changing them.
    if constexpr (P) {
      static_assert(sizeof(T*) == sizeof(void*));
      chains[chain_count++] = {reinterpret_cast<void**>(&link), kind};
    }
  }

  // An owned child: hooked, then visited.
  template <typename T>
  void W(T*& field, il_entry_kind kind, unsigned skip = 0) {
    // Hooking comes before the visit so that walker A descends into the entry the hook returned,
    // not into the one it replaced. The marking walkers call no hook and visit the child unless
    // their bit is in skip.
    flush_chains_before(&field);
    if constexpr (A || P) {
      hook_field(field, kind);
      if constexpr (A) visit(as_void(field), kind);
    } else {
      if (!(skip & bit)) visit(as_void(field), kind);
    }
  }
  // A reference: hooked; visited only by the marking walkers that take it.
  template <typename T>
  void R(T*& field, il_entry_kind kind, unsigned visit_in = 0) {
    // Walker A doesn't descend here, since a reference belongs to some other owner that will visit
    // it. For the marking walkers a use is what makes the target needed: with in_bc (3) both B (1)
    // and C (2) visit it, with in_c (2) only C does, and with the default 0 neither does.
    flush_chains_before(&field);
    if constexpr (A || P) {
      hook_field(field, kind);
    } else {
      if (visit_in & bit) visit(as_void(field), kind);
    }
  }
  // A pointer held in a word.
  void WU(uintptr_t& word, il_entry_kind kind, unsigned skip = 0) {
    void* p = reinterpret_cast<void*>(word);
    W(p, kind, skip);
    // The hook worked on the local copy, so the result must be stored back into the word. For the
    // marking walkers the copy is unchanged and the store has no effect.
    word = reinterpret_cast<uintptr_t>(p);
  }
  void RU(uintptr_t& word, il_entry_kind kind, unsigned visit_in = 0) {
    flush_chains_before(&word);
    void* p = reinterpret_cast<void*>(word);
    if constexpr (A || P) {
      hook_field(p, kind);
      // Stored only in the hooking modes; the marking walkers read the word and leave it alone.
      word = reinterpret_cast<uintptr_t>(p);
    } else {
      if (visit_in & bit) visit(p, kind);
    }
  }
  // A text: a reference of a text kind, then the string hook (walker A).
  void T(char*& field, il_entry_kind kind, size_t length = 0) {
    flush_chains_before(&field);
    if constexpr (A || P) {
      hook_field(field, kind);
      // Runs after the pointer hook, so the string hook sees the text the field now points to. The
      // length matters for string constants alone; for other text kinds it is worked out from the
      // terminator, so callers leave it at 0. The marking walkers ignore texts altogether.
      if constexpr (A) apply_walk_string_hook(length, field, kind);
    }
  }
  void TU(uintptr_t& word, il_entry_kind kind) {
    char* p = reinterpret_cast<char*>(word);
    T(p, kind);
    // Written back for the same reason as in WU: the hook may have returned another text.
    word = reinterpret_cast<uintptr_t>(p);
  }
  // An owned list: the link hook on each link, each element visited.
  template <typename H, typename E>
  void L(H*& head, il_entry_kind kind, E* E::*next, unsigned skip = 0) {
    // The head may be declared as a void pointer in a slot shared by several kinds, so its type H
    // is separate from the element type E, which comes from the link member passed in. The caller
    // must pass the link that really threads this list, as an element can lie on more than one.
    flush_chains_before(&head);
    if constexpr (P) {
      // Just the head is treated here. The links between the elements are fields of the elements
      // themselves and are hooked when the pointer visitor is run on each of those.
      if (il_walk.link_hook) head = static_cast<H*>(il_walk.link_hook(as_void(head), kind));
    } else if constexpr (A) {
      if (il_walk.link_hook && head)
        head = static_cast<H*>(il_walk.link_hook(as_void(head), kind));
      E* element = static_cast<E*>(as_void(head));
      while (element) {
        visit(element, kind);
        // The link is read after the element has been visited, then hooked and stored before it is
        // followed. The loop thus continues along the replaced list, and a change made to the link
        // during the visit is respected.
        E*& link = element->*next;
        if (il_walk.link_hook && link) link = static_cast<E*>(il_walk.link_hook(link, kind));
        element = link;
      }
    } else {
      // The whole list is passed over when this walker's bit is set; otherwise each element is
      // visited and no link is changed.
      if (skip & bit) return;
      for (E* element = static_cast<E*>(as_void(head)); element; element = element->*next)
        visit(element, kind);
    }
  }
  // A list head handled as a reference.
  template <typename E>
  void LR(E*& head, il_entry_kind kind, unsigned visit_in = 0) {
    flush_chains_before(&head);
    if constexpr (A || P) {
      // Unlike an owned list, the head goes to the link hook even when it is null, and no element
      // is walked, because the list is threaded through entries owned elsewhere.
      if (il_walk.link_hook) head = static_cast<E*>(il_walk.link_hook(as_void(head), kind));
    } else {
      // Visits the first element alone. The rest follow only if the element's own routine leads on
      // to its successor, as next_sorted does for switch cases under walker C.
      if (visit_in & bit) visit(as_void(head), kind);
    }
  }

  // Marking steps (walkers B and C only).
  void class_step(const il_type* type) {
    // The flag passed along tells the shared step which of the two marking walks is running, true
    // for C and false for B. Walker A and the pointer visitor skip the call, so field routines can
    // name class uses without testing the mode.
    if constexpr (BC) class_of_type_step(type, C);
  }
  // Null is accepted because the callers pass the result of lookups such as class_behind, which
  // give null when no class is involved. Walker C marks the class through mark_class_needed,
  // walker B through mark_class_type_needed.
  void mark_class(il_type* type) {
    if constexpr (BC) {
      if (!type) return;
      if (C)
        mark_class_needed(type);
      else
        mark_class_type_needed(type);
    }
  }
  // Used next to a visit of the same routine: the visit covers the routine entry, and this asks
  // for its body as well. Call it for uses that need the definition, such as taking the address or
  // constructing an object, and leave it out where the routine is merely named.
  void body_mark(il_routine* routine) {
    if constexpr (BC) {
      if (!routine) return;
      if (C)
        mark_routine_body_kept(routine);
      else
        mark_routine_body_needed(routine);
    }
  }
};

bool is_class_kind(type_kind k) { return k == tk_class || k == tk_struct || k == tk_union; }

// Looks through typerefs, then at most one pointer, then typerefs again. A typeref to a pointer to
// class S gives S, and so does S itself; a pointer to a pointer to S gives null, as does a type
// that is no class.
il_type* class_behind(const il_type* t) {
  il_type* s = skip_typerefs(t);
  if (s && s->kind == tk_pointer) s = skip_typerefs(s->pointer.pointee);
  return s && is_class_kind(s->kind) ? s : nullptr;
}

// --- The entity header --------------------------------------------------------------------

template <int M>
void header_fields(visitor<M>& v, il_entity_header* h) {
  // Shared by all kinds that carry an entity header. Most routines call it right after their chain
  // link; constants call it last. Moving the call changes the order in which hooks see the fields.
  v.T(h->name, iek_id_name);
  v.T(h->external_name, iek_id_name);
  if constexpr (visitor<M>::BC) {
    // The namespace or class the entity belongs to, instead of its scope.
    il_scope* parent = h->parent_scope;
    if (parent && parent->kind == sck_namespace) {
      // Visiting the namespace doesn't pull in its contents for walker B, because namespace_fields
      // keeps that walker out of the namespace's scope.
      v.visit(parent->associated_entity, iek_namespace);
    } else if (entity_is_class_member(h) && parent && parent->kind == sck_class_struct_union) {
      // A needed member makes its class needed. The visit reaches the class entry and the mark
      // records the need, which class_type_bc consults through its own test before it opens the
      // members.
      auto* cls = static_cast<il_type*>(parent->associated_entity);
      v.visit(cls, iek_type);
      v.mark_class(cls);
    }
    // Only walker C goes up to the enclosing routine; walker B would otherwise treat a routine as
    // needed because something declared inside it is.
    if constexpr (visitor<M>::C) v.visit(h->enclosing_routine, iek_routine);
  } else {
    v.R(h->parent_scope, iek_scope);
    v.R(h->enclosing_routine, iek_routine);
  }
  v.W(h->qualifier, iek_entity_qualifier);
  // Walker B skips the attributes of an entity, though not those of statements and parameters,
  // which pass no skip bit.
  v.L(h->attributes, iek_attribute, &il_attribute::next, in_b);
}

// --- Kinds --------------------------------------------------------------------------------

template <int M>
void source_file_fields(visitor<M>& v, il_source_file* f) {
  v.chain(f->next_sibling, iek_source_file);
  v.T(f->file_name, iek_other_text);
  v.T(f->full_name, iek_other_text);
  v.T(f->written_name, iek_other_text);
  v.L(f->first_child, iek_source_file, &il_source_file::next_sibling);
  v.R(f->last_child, iek_source_file, in_bc);
}

// The payload of a constant is a set of alternatives chosen by kind, and the slots inside are
// often untyped. Each case has to name the right entry kind for its slot, because fields_of later
// casts by that kind without checking.
template <int M>
void constant_fields(visitor<M>& v, il_constant* c) {
  v.chain(c->next, iek_constant);
  v.W(c->type, iek_type);
  v.class_step(c->type);
  v.W(c->second_type, iek_type);
  v.W(c->origin_expression, iek_expr_node);
  switch (c->kind) {
    case ck_string:
      // The stored length goes along because a string literal may contain zero bytes; measuring it
      // with strlen would cut it short at the first one.
      v.T(c->string.text, iek_string_text, c->string.length);
      break;
    case ck_complex:
      v.W(c->complex_value, iek_complex_value);
      break;
    case ck_address: {
      void*& base = c->address.base;
      // What the address is taken of decides ownership as well as type. Routines, variables and
      // labels live in their own lists and are referenced, while a constant or the type of a
      // typeid belongs to this constant.
      switch (c->address.base_kind) {
        case abk_routine:
          v.R(base, iek_routine, in_bc);
          // Once the address of a routine is stored in a constant it can be called from anywhere,
          // so its body is asked for and not just the declaration.
          v.body_mark(static_cast<il_routine*>(base));
          break;
        case abk_variable: v.R(base, iek_variable, in_bc); break;
        case abk_constant:
        case abk_nonstring_constant: v.W(base, iek_constant); break;
        case abk_uuidof: v.R(base, iek_type, in_bc); break;
        case abk_typeid:
        case abk_cli_typeid: v.W(base, iek_type); break;
        case abk_label: v.R(base, iek_label, in_bc); break;
        default: break;
      }
      break;
    }
    case ck_ptr_to_member: {
      v.R(c->ptr_to_member.base_class_path, iek_base_class, in_bc);
      v.W(c->ptr_to_member.qualifier, iek_entity_qualifier);
      // Bit 0x02 tells whether the member slot holds a routine or a field. Only a routine has a
      // body to mark, hence the second test below.
      bool routine = c->ptr_to_member_flags & 0x02;
      v.R(c->ptr_to_member.member, routine ? iek_routine : iek_field, in_bc);
      if (routine) v.body_mark(static_cast<il_routine*>(c->ptr_to_member.member));
      break;
    }
    case ck_address_difference:
      v.W(c->address_difference.minuend, iek_constant);
      v.W(c->address_difference.subtrahend, iek_constant);
      break;
    case ck_dynamic_init:
      v.W(c->dynamic_init, iek_dynamic_init);
      break;
    case ck_aggregate:
      // Packed runs are records of the chain like the others.
      v.L(c->aggregate.first_record, iek_constant, &il_constant::next);
      // The tail pointer refers to a record the list above has already covered, so it is hooked as
      // a reference to keep it in step with the replaced records.
      v.R(c->aggregate.last_record, iek_constant, in_bc);
      v.R(c->aggregate.object_standin, iek_variable, in_bc);
      break;
    case ck_init_repeat:
      v.W(c->init_repeat.repeated, iek_constant);
      break;
    case ck_template_param: {
      // In this case the operand slots aren't followed at all, so the test has to come before they
      // are read as pointers.
      if (template_param_holds_record(c)) break;
      void*& operand = c->template_param.operand;
      void*& second = c->template_param.second_operand;
      // The form number fixes the kinds of both operand slots together. Forms that aren't listed
      // have no operands walked; a new form that stores a pointer needs a case here, or hooks
      // would leave the pointer unchanged and the marking walkers would miss its target.
      switch (c->template_param.form) {
        case 1: v.W(operand, iek_expr_node); break;
        case 3:
          v.W(operand, iek_type);
          v.W(second, iek_property);
          break;
        case 4:
        case 5: v.W(operand, iek_constant); break;
        case 6: case 7: case 8: case 9: case 10: case 13:
          v.W(operand, iek_type);
          v.W(second, iek_expr_node);
          break;
        case 11: {
          v.W(operand, iek_constant);
          // In form 11 the second slot is the head of an argument list and not a single entry, so
          // it goes through the link hook and each argument is visited in turn.
          v.L(second, iek_template_arg, &il_template_arg::next);
          break;
        }
        case 12: v.W(operand, iek_type); break;
        default: break;
      }
      break;
    }
    case ck_designator:
      v.R(c->designator.designated_field, iek_field, in_bc);
      break;
    default:
      break;
  }
  header_fields(v, &c->header);
}

template <int M>
void param_type_fields(visitor<M>& v, il_param_type* p) {
  v.chain(p->next, iek_param_type);
  v.W(p->type, iek_type);
  v.class_step(p->type);
  v.W(p->second_type, iek_type);
  v.T(p->name, iek_id_name);
  // Both marking walkers pass over the default argument, since naming a routine type doesn't
  // evaluate it. routine_fields visits it instead, under the conditions given there.
  v.W(p->default_arg, iek_expr_node, in_bc);
  v.L(p->entity_list, iek_entity_list_entry, &il_entity_list_entry::next);
  v.L(p->attributes, iek_attribute, &il_attribute::next);
  v.L(p->ms_attributes, iek_ms_attribute, &il_ms_attribute::next);
}

template <int M>
void routine_type_supplement_fields(visitor<M>& v, il_routine_type_supplement* s) {
  v.L(s->first_param, iek_param_type, &il_param_type::next);
  v.R(s->this_class, iek_type, in_bc);
  v.W(s->prototype_scope, iek_scope);
  v.W(s->exception_specification, iek_exception_specification);
  // Neither marking walker follows this one: a routine type being needed is no reason to need the
  // routine associated with it.
  v.R(s->associated_routine, iek_routine);
}

// Stands in for the visit of the class supplement in the marking walkers and reads the
// supplement's fields directly. class_type_supplement_fields lists the same record for the other
// two modes, so a field added to one routine usually has to be considered for the other.
template <int M>
void class_type_bc(visitor<M>& v, il_type* t) {
  constexpr bool C = visitor<M>::C;
  // Decides whether the class is needed beyond its name. A class used only as the target of a
  // pointer can stay closed; then only its template, its template arguments and owned_type_2 are
  // followed, and nothing reachable through its members becomes needed.
  bool open = C ? class_members_kept(t) : class_members_needed(t);
  if (open) v.L(t->class_part.first_field, iek_field, &il_field::next);
  il_class_type_supplement* s = t->class_part.class_supplement;
  if (!s) return;
  v.visit(s->template_ref, iek_template);
  v.L(s->template_args, iek_template_arg, &il_template_arg::next);
  v.L(s->template_args_2, iek_template_arg, &il_template_arg::next);
  if (open) {
    v.L(s->base_classes, iek_base_class, &il_base_class::next);
    v.visit(s->field_ref, iek_field);
    v.visit(s->member_scope, iek_scope);
    v.visit(s->routine_ref, iek_routine);
    // The rest is bookkeeping that walker B leaves out: base shortcuts, virtual function records,
    // friends and owned routines don't by themselves make anything needed, but must be consistent
    // in what is kept.
    if constexpr (C) {
      v.visit(s->base_refs[0], iek_base_class);
      v.visit(s->base_refs[1], iek_base_class);
      v.visit(s->base_ref, iek_base_class);
      v.L(s->virtual_function_infos, iek_virtual_function_info, &il_virtual_function_info::next);
      v.L(s->friend_routines, iek_routine_list_entry, &il_routine_list_entry::next);
      // The classes on these two lists are handed to a marking helper and the list entries
      // themselves are not visited. The other modes walk befriending_classes and friend_classes as
      // ordinary owned lists.
      mark_listed_classes_kept(s->befriending_classes);
      mark_listed_classes_kept(s->friend_classes);
      // One slot holds a variable, a field or a routine. Bit 0x10 is tested first, so it wins over
      // 0x20, and a routine is assumed when neither is set. class_type_supplement_fields makes the
      // same choice, and the two must agree.
      uint8_t selector = s->flag_bytes[1];
      v.visit(s->special_ref, selector & 0x10   ? iek_variable
                              : selector & 0x20 ? iek_field
                                                : iek_routine);
      v.visit(s->owned_type, iek_type);
      for (il_routine*& r : s->owned_routines) v.visit(r, iek_routine);
    }
  }
  v.visit(s->owned_type_2, iek_type);
}

// Handles what all types share, then the part that belongs to the kind. In walker A the hooks may
// already have replaced a pointer by the time a later line reads it, so the order of the
// statements matters beyond the order of the hook calls.
template <int M>
void type_fields(visitor<M>& v, il_type* t) {
  constexpr bool BC = visitor<M>::BC;
  v.chain(t->next, iek_type);
  header_fields(v, &t->header);
  // Walker B skips the types derived from this one: needing T doesn't mean needing each array or
  // pointer type built on T.
  v.L(t->derived_types, iek_based_type_list_member, &il_based_type_list_member::next, in_b);
  v.R(t->variable_ref, iek_variable, in_c);
  switch (t->kind) {
    case tk_integer:
      // The one slot enum_link has three readings. For a scoped enumeration it is a scope, for an
      // unscoped one the head of the list of enumerator constants, and for an integer type that is
      // no enumeration a type. Both flags have to be tested before the slot is touched.
      if (t->integer.enum_flags & ief_is_enum) {
        if (t->integer.enum_flags & ief_scoped_enum) {
          v.W(t->integer.enum_link, iek_scope);
        } else {
          v.L(t->integer.enum_link, iek_constant, &il_constant::next);
        }
      } else {
        v.W(t->integer.enum_link, iek_type);
      }
      v.W(t->integer.integer_supplement, iek_integer_type_supplement);
      break;
    case tk_pointer:
      v.W(t->pointer.pointee, iek_type);
      v.R(t->pointer.based_variable, iek_variable, in_bc);
      break;
    case tk_routine:
      v.W(t->routine.return_type, iek_type);
      v.W(t->routine.routine_supplement, iek_routine_type_supplement);
      break;
    case tk_array: {
      // A bound given by an expression is followed only when the array isn't of variable length.
      // For a variable-length array the first test fails and the constant-bound flag decides
      // whether bound_constant_ref is walked.
      bool expression_bound = (t->array.bound_flags & abf_expression_bound) &&
                              !(t->array.array_flags & af_variable_length);
      if (expression_bound)
        v.W(t->array.bound_expression, iek_expr_node);
      else if (t->array.bound_flags & abf_constant_bound)
        v.W(t->array.bound_constant_ref, iek_constant);
      v.W(t->array.bound_constant, iek_constant);
      v.W(t->array.element_type, iek_type);
      v.class_step(t->array.element_type);
      if constexpr (BC) {
        // Since walker B passed over the derived types above, the named types recorded there as
        // the origin of a qualified array are picked out here. Unnamed ones and other derivation
        // codes are left alone.
        for (il_based_type_list_member* m = t->derived_types; m; m = m->next)
          if (m->code == dc_qualified_array_origin && m->derived && m->derived->header.name)
            v.visit(m->derived, iek_type);
      }
      break;
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      // The marking walkers need to test whether the class is open before they follow its members,
      // so they use their own routine. Walker A and the pointer visitor treat the supplement as an
      // owned entry, and walker A visits it so that the hooks see it.
      if constexpr (BC) {
        class_type_bc(v, t);
      } else {
        v.L(t->class_part.first_field, iek_field, &il_field::next);
        v.W(t->class_part.class_supplement, iek_class_type_supplement);
      }
      break;
    case tk_typeref:
      v.W(t->typeref.referenced_type, iek_type);
      v.W(t->typeref.typeref_supplement, iek_typeref_supplement);
      if constexpr (visitor<M>::C) v.visit(t->typeref.replacement_type, iek_type);
      // A class the typeref stands for is marked again once the type it
      // refers to is needed.
      if (il_type* cls = t->typeref.replacement_type) {
        il_type* s = skip_typerefs(cls);
        remark_needed_entity(cls, iek_type,
                             t->typeref.referenced_type ? &t->typeref.referenced_type->header
                                                        : nullptr,
                             s && is_class_kind(s->kind) ? 1 : 0);
      }
      break;
    case tk_ptr_to_member:
      v.R(t->ptr_to_member.member_class, iek_type, in_bc);
      v.W(t->ptr_to_member.member_type, iek_type);
      break;
    case tk_template_param:
      v.W(t->template_param.param_supplement, iek_template_param_type_supplement);
      break;
    default:
      break;
  }
}

// Several slots of a variable are only valid under a selector: init_value under init_kind, the
// text word under vf1_text_word and the routine_refs under bit 0x40 of flag10. Reading one without
// its test would hand an arbitrary value to the hooks as a pointer.
template <int M>
void variable_fields(visitor<M>& v, il_variable* x) {
  v.chain(x->next, iek_variable);
  header_fields(v, &x->header);
  v.W(x->type, iek_type);
  v.class_step(x->type);
  v.R(x->param_type, iek_param_type, in_c);
  // 1 means a constant initializer, 2 a dynamic one. With another value nothing is followed,
  // whatever the slot holds.
  if (x->init_kind == 1) {
    v.W(x->init_value, iek_constant);
  } else if (x->init_kind == 2) {
    v.W(x->init_value, iek_dynamic_init);
  }
  v.L(x->entity_list, iek_entity_list_entry, &il_entity_list_entry::next);
  v.W(x->property, iek_property);
  v.R(x->template_ref, iek_template, in_bc);
  v.T(x->text, iek_other_text);
  v.R(x->routine_ref, iek_routine, in_bc);
  // Both the routine and its body become needed with the variable. The same field makes walker B
  // take local variables from their scope even if no expression names them; see scope_fields_bc.
  v.body_mark(x->routine_ref);
  if (x->variable_flags[1] & vf1_text_word) v.TU(x->words6[1], iek_other_text);
  v.W(x->owned_variable, iek_variable);
  v.T(x->id_name, iek_id_name);
  v.R(x->variable_ref, iek_variable, in_bc);
  if (x->flag10 & 0x40) {
    v.R(x->routine_refs[0], iek_routine, in_bc);
    v.R(x->routine_refs[1], iek_routine, in_bc);
  }
}

template <int M>
void field_fields(visitor<M>& v, il_field* f) {
  v.chain(f->next, iek_field);
  header_fields(v, &f->header);
  v.W(f->type, iek_type);
  v.class_step(f->type);
  v.W(f->initializer, iek_dynamic_init);
  v.L(f->entity_list, iek_entity_list_entry, &il_entity_list_entry::next);
  v.W(f->constant_value, iek_constant);
  v.W(f->property, iek_property);
}

// Bit 0x10 means there is no operand to follow. Otherwise bit 0x01 tells a constant operand from a
// list of types held in the same slot.
template <int M>
void exception_specification_fields(visitor<M>& v, il_exception_specification* x) {
  if (x->flags & 0x10) return;
  if (x->flags & 0x01)
    v.W(x->operand, iek_constant);
  else
    v.L(x->operand, iek_exception_specification_type, &il_exception_specification_type::next);
}

template <int M>
void exception_specification_type_fields(visitor<M>& v, il_exception_specification_type* x) {
  v.chain(x->next, iek_exception_specification_type);
  v.W(x->type, iek_type);
  // Looks through a pointer first: for a listed type E* the class step is made for E, for a plain
  // E it is made for E itself. The null test comes first because the pointer test is given the
  // type directly.
  if (x->type) v.class_step(is_pointer_type(x->type) ? pointed_to_type(x->type) : x->type);
}

// Covers the routine as a declaration: type, template data, related routines and extra
// information. The body isn't a field here; it hangs on the function scope and is requested
// separately through body_mark.
template <int M>
void routine_fields(visitor<M>& v, il_routine* r) {
  constexpr bool BC = visitor<M>::BC, C = visitor<M>::C;
  v.chain(r->next, iek_routine);
  header_fields(v, &r->header);
  v.W(r->type, iek_type);
  v.class_step(r->type);
  v.L(r->template_args, iek_template_arg, &il_template_arg::next);
  v.R(r->template_ref, iek_template, in_bc);
  v.RU(r->words10[8], iek_routine, in_bc);
  // special_value is read by special_kind: 12 to 16 hold a property, 6 holds a routine. For the
  // remaining values it isn't followed as a pointer.
  if (r->special_kind >= 12 && r->special_kind <= 16)
    v.R(r->special_value.property_value, iek_property, in_bc);
  else if (r->special_kind == 6)
    v.R(r->special_value.routine_value, iek_routine, in_bc);
  v.L(r->entity_list, iek_entity_list_entry, &il_entity_list_entry::next);
  // Walker C marks the classes on the list without visiting the list entries, walker B skips the
  // list, and the other two modes handle it as an owned list.
  if constexpr (C)
    mark_listed_classes_kept(r->befriending_classes);
  else
    v.L(r->befriending_classes, iek_class_list_entry, &il_class_list_entry::next, in_b);
  v.R(r->routine_refs[0], iek_routine, in_bc);
  v.R(r->routine_refs[1], iek_routine, in_bc);
  v.W(r->extra_info, iek_routine_extra_info);
  v.W(r->using_declaration, iek_using_declaration, in_b);
  if constexpr (BC) {
    // Default arguments of a routine that is not lowered are needed with it.
    if (type_modes.cplusplus && (!il_lowering_enabled() || il_walk.tu_local_only)) {
      il_type* t = skip_typerefs(r->type);
      il_routine_type_supplement* s =
          t && t->kind == tk_routine ? t->routine.routine_supplement : nullptr;
      // The type may turn out not to be a routine type, or may lack a supplement; both give an
      // empty loop.
      for (il_param_type* p = s ? s->first_param : nullptr; p; p = p->next)
        v.visit(p->default_arg, iek_expr_node);
    }
  }
}

template <int M>
void label_fields(visitor<M>& v, il_label* l) {
  v.chain(l->next, iek_label);
  header_fields(v, &l->header);
  // Only walker C goes from a label to its statement. For walker B a jump to a label doesn't make
  // the code behind it needed.
  v.R(l->statement, iek_statement, in_c);
}

// The class uses of an operation, after its operands (marking walkers).
template <int M>
void operation_class_uses(visitor<M>& v, il_expr_node* e) {
  // Takes the first operand's type, or null for an operation without operands; the cases below
  // test it or pass it to mark_class through a lookup. The marking calls do nothing in walker A
  // and the pointer visitor, so the function may be called in each mode.
  il_expr_node* first = first_operand(e);
  il_type* operand_type = first ? first->type : nullptr;
  // Pointer arithmetic and subscripts need the size of the element, so the class pointed to is
  // stepped and not the pointer type. Operands that aren't pointers are ignored, which lets
  // callers pass whichever operand they have.
  auto pointee_step = [&](il_expr_node* pointer) {
    if (pointer && is_any_pointer_kind_type(pointer->type))
      v.class_step(pointed_to_type(pointer->type));
  };
  switch (e->operation.op) {
    // A cast along the hierarchy needs the layout of the derived class, because that is where the
    // base's position is recorded. Going to a base, the derived class is behind the operand; going
    // to a derived class, it is behind the result. The pointer-to-member casts below follow the
    // same pattern.
    case eok_base_class_cast: v.mark_class(class_behind(operand_type)); break;
    case eok_derived_class_cast: v.mark_class(class_behind(e->type)); break;
    case eok_pm_base_class_cast:
      v.mark_class(operand_type ? ptr_to_member_class_through_typerefs(operand_type) : nullptr);
      break;
    case eok_pm_derived_class_cast:
      v.mark_class(ptr_to_member_class_through_typerefs(e->type));
      break;
    // Both ends count here: the target class through the result type and the source class through
    // the operand. The reference form differs in that its own type is stepped directly and not
    // through a pointer.
    case eok_dynamic_cast:
      v.class_step(pointed_to_type(e->type));
      v.mark_class(class_behind(operand_type));
      break;
    case eok_ref_dynamic_cast:
      v.class_step(e->type);
      v.mark_class(class_behind(operand_type));
      break;
    case eok_points_to_vacuous_destructor_call:
    case eok_cli_subscript:
      pointee_step(first);
      break;
    // These operators apply to numbers as well as pointers, and only the pointer form depends on a
    // class. For ++p with p of type S* the class S is stepped; for ++i with an integer nothing
    // happens.
    case eok_post_increment: case eok_post_decrement: case eok_pre_increment:
    case eok_pre_decrement: case eok_pointer_subtract: case eok_pointer_difference:
    case eok_pointer_add_assign: case eok_pointer_subtract_assign:
      if (first && is_plain_pointer_type(first->type)) pointee_step(first);
      break;
    case eok_pointer_add:
    case eok_subscript:
      // Addition and subscripting allow the pointer on either side. The flag bit tells which: p +
      // 1 looks at the first operand, 1 + p at the second.
      pointee_step(e->operation.byte & opf2_pointer_second ? second_operand(e) : first);
      break;
    default:
      break;
  }
}

// An expression owns its operands and the supplements of its kind, but refers to declared entities
// such as variables, fields and routines. Those references are visited by both marking walkers,
// which is how a use inside a body makes a declaration needed.
template <int M>
void expr_node_fields(visitor<M>& v, il_expr_node* e) {
  constexpr bool C = visitor<M>::C;
  v.chain(e->next, iek_expr_node);
  v.W(e->type, iek_type);
  // A glvalue merely designates an object, so its class isn't stepped for that reason alone. A
  // value of class type is.
  if (!expr_is_glvalue(e)) v.class_step(e->type);
  v.W(e->second_type, iek_type);
  v.W(e->qualifier, iek_entity_qualifier);
  switch (e->kind) {
    case enk_operation:
      v.L(e->operation.operands, iek_expr_node, &il_expr_node::next);
      // Comes after the operands, so by the time classes are marked the operand entries themselves
      // have been handled.
      operation_class_uses(v, e);
      break;
    case enk_constant: v.W(e->constant, iek_constant); break;
    case enk_variable: v.R(e->variable, iek_variable, in_bc); break;
    case enk_field: v.R(e->field, iek_field, in_bc); break;
    case enk_temp_init: v.W(e->dynamic_init, iek_dynamic_init); break;
    case enk_new_delete: v.W(e->new_delete, iek_new_delete_supplement); break;
    case enk_lambda:
      v.W(e->lambda.supplement, iek_lambda_supplement);
      v.W(e->lambda.dynamic_init, iek_dynamic_init);
      break;
    case enk_gcnew: v.W(e->gcnew, iek_gcnew_supplement); break;
    case enk_throw: v.W(e->throw_supp, iek_throw_supplement); break;
    case enk_condition: v.W(e->condition, iek_condition_supplement); break;
    case enk_object_lifetime:
      v.W(e->object_lifetime.expression, iek_expr_node);
      v.R(e->object_lifetime.lifetime, iek_object_lifetime, in_c);
      break;
    case enk_typeid:
      v.W(e->typeid_part.type, iek_type);
      v.W(e->typeid_part.expression, iek_expr_node);
      break;
    case enk_sizeof_pack:
      // With second_byte set the operand is a template. Otherwise the case falls through on
      // purpose, and operand_kind decides between type and expression exactly as for the other
      // size queries.
      if (e->size_query.second_byte) {
        v.W(e->size_query.operand, iek_template);
        break;
      }
      [[fallthrough]];
    case enk_runtime_sizeof:
    case enk_alignof:
      v.W(e->size_query.operand, e->size_query.operand_kind ? iek_type : iek_expr_node);
      break;
    case enk_statement: v.W(e->statement, iek_statement); break;
    // The initialization belongs to another expression whose value is used again here, so no
    // walker descends from this place; the pointer is just hooked.
    case enk_reuse_value: v.R(e->dynamic_init, iek_dynamic_init); break;
    case enk_lowered_eh_construct: {
      // The sub-kind determines what the first operand is, and sub-kind 11 is the one that uses
      // the second operand too. Sub-kinds without a case have no operand followed.
      void*& first = e->lowered_eh.operands[0];
      switch (e->eh_sub_kind) {
        case 0:
        case 6: v.R(first, iek_handler, in_c); break;
        case 2:
        case 3:
        case 10: v.R(first, iek_dynamic_init, in_c); break;
        case 4: v.W(first, iek_eh_prologue_supplement); break;
        case 5: v.R(first, iek_routine, in_c); break;
        case 7: v.R(first, iek_try_supplement, in_c); break;
        case 11:
          v.W(first, iek_expr_node);
          v.W(e->lowered_eh.operands[1], iek_expr_node);
          break;
        default: break;
      }
      break;
    }
    case enk_routine:
      v.R(e->routine, iek_routine, in_bc);
      // An expression naming a routine, be it a call or an address, asks for the body along with
      // the declaration.
      v.body_mark(e->routine);
      break;
    case enk_vla_dealloc: v.R(e->variable, iek_variable, in_bc); break;
    case enk_type_operand:
      v.W(e->type_operand.type, iek_type);
      if (e->type_operand.flag & 0x01) v.class_step(e->type_operand.type);
      break;
    case enk_builtin_operation:
      v.L(e->builtin.operands, iek_expr_node, &il_expr_node::next);
      break;
    case enk_braced_init_list:
      v.L(e->braced_elements, iek_expr_node, &il_expr_node::next);
      break;
    case enk_c11_generic:
      v.L(e->c11_generic.list, iek_expr_node, &il_expr_node::next);
      // No walker descends through this field. The operand list just above is the owned part.
      v.R(e->c11_generic.expression, iek_expr_node);
      break;
    default:
      break;
  }
  (void)C;
}

template <int M>
void for_loop_fields(visitor<M>& v, il_for_loop* f) {
  v.W(f->init, iek_statement);
  v.W(f->increment, iek_expr_node);
  v.W(f->scope, iek_scope);
}

template <int M>
void range_based_for_fields(visitor<M>& v, il_range_based_for_supplement* r) {
  v.R(r->variables[0], iek_variable, in_bc);
  v.R(r->variables[1], iek_variable, in_bc);
  // Iterates by reference so that a scope returned by the hook is stored in the array and not in a
  // copy.
  for (il_scope*& s : r->scopes) v.W(s, iek_scope);
  v.R(r->variables2[0], iek_variable, in_bc);
  v.R(r->variables2[1], iek_variable, in_bc);
  v.W(r->expressions[0], iek_expr_node);
  v.W(r->expressions[1], iek_expr_node);
}

// The record is a row of words whose meaning depends on position, so the indices here are its
// layout. Variables are referenced, scopes and expressions are owned.
template <int M>
void for_each_fields(visitor<M>& v, il_for_each_supplement* f) {
  uintptr_t* w = f->words;
  v.RU(w[0], iek_variable, in_bc);
  // Words 1 and 2 are followed only when flags is nonzero.
  if (f->flags) {
    v.RU(w[1], iek_field, in_bc);
    v.WU(w[2], iek_expr_node);
  }
  v.RU(w[3], iek_variable, in_bc);
  v.WU(w[4], iek_scope);
  v.WU(w[5], iek_scope);
  v.RU(w[6], iek_variable, in_bc);
  // Word 7 is a number and not a pointer, so it must never be passed to a hook. It tells how many
  // of the words from 8 on are in use: three for 1 and 4, one for 2 and two for 3, each with its
  // own entry kinds.
  switch (w[7]) {
    case 1:
    case 4:
      v.RU(w[8], iek_variable, in_bc);
      v.WU(w[9], iek_expr_node);
      v.WU(w[10], iek_expr_node);
      break;
    case 2: v.WU(w[8], iek_expr_node); break;
    case 3:
      v.RU(w[8], iek_variable, in_bc);
      v.RU(w[9], iek_variable, in_bc);
      break;
    default: break;
  }
}

template <int M>
void switch_case_entry_fields(visitor<M>& v, il_switch_case_entry* c) {
  // Walker B has no visited mark for entries without an entity header: the
  // case statement names this entry again, and the sorted chain reaches
  // entries the case list gives it anyway.
  v.chain(c->next, iek_switch_case_entry);
  v.R(c->statement, iek_statement, in_c);
  v.W(c->case_value, iek_constant);
  v.W(c->range_end, iek_constant);
  v.R(c->next_sorted, iek_switch_case_entry, in_c);
}

template <int M>
void switch_supplement_fields(visitor<M>& v, il_switch_supplement* s) {
  // The same entries are reachable in two orders. The case list owns them and is where walkers A
  // and B visit them; the sorted chain is a second threading, of which only the head is hooked
  // here and which only walker C follows.
  v.L(s->cases, iek_switch_case_entry, &il_switch_case_entry::next);
  v.R(s->default_case, iek_switch_case_entry, in_c);
  v.LR(s->sorted, iek_switch_case_entry, in_c);
}

template <int M>
void handler_fields(visitor<M>& v, il_handler* h) {
  v.chain(h->next, iek_handler);
  v.R(h->caught_object, iek_variable, in_bc);
  // A handler that catches a pointer, such as catch (E* p), refers to E without holding one, so
  // the class behind the pointer is stepped separately. A handler without a caught object skips
  // this.
  if (h->caught_object && is_any_pointer_kind_type(h->caught_object->type))
    v.class_step(pointed_to_type(h->caught_object->type));
  v.W(h->body, iek_statement);
  v.W(h->dynamic_init, iek_dynamic_init);
  v.W(h->variable, iek_variable);
}

template <int M>
void try_supplement_fields(visitor<M>& v, il_try_supplement* t) {
  v.W(t->body, iek_statement);
  v.L(t->handlers, iek_handler, &il_handler::next);
  v.W(t->statement, iek_statement);
  v.R(t->lifetime, iek_object_lifetime, in_c);
}

// The expression is walked for each statement kind before the part chosen by kind. Nested
// statements are owned and visited recursively, which is one reason visit_entry checks the nesting
// depth.
template <int M>
void statement_fields(visitor<M>& v, il_statement* s) {
  v.chain(s->next, iek_statement);
  v.L(s->attributes, iek_attribute, &il_attribute::next);
  v.W(s->expression, iek_expr_node);
  switch (s->kind) {
    case stmk_if:
      v.W(s->if_part.then_statement, iek_statement);
      v.W(s->if_part.else_statement, iek_statement);
      break;
    case stmk_while:
    case stmk_end_test_while:
      v.W(s->body_only, iek_statement);
      break;
    case stmk_goto:
    case stmk_label:
      // The goto or label statement refers to the label, while the label itself is owned by the
      // scope's list.
      v.R(s->label_part.label, iek_label, in_bc);
      v.R(s->label_part.lifetime, iek_object_lifetime, in_c);
      break;
    case stmk_return: v.W(s->return_init, iek_dynamic_init); break;
    case stmk_block:
      v.W(s->block_part.block, iek_block);
      v.L(s->block_part.first, iek_statement, &il_statement::next);
      break;
    case stmk_for:
      v.W(s->loop_part.supplement, iek_for_loop);
      v.W(s->loop_part.body, iek_statement);
      break;
    case stmk_range_based_for:
      v.W(s->loop_part.supplement, iek_range_based_for_supplement);
      v.W(s->loop_part.body, iek_statement);
      break;
    case stmk_for_each:
      v.W(s->loop_part.supplement, iek_for_each_supplement);
      v.W(s->loop_part.body, iek_statement);
      break;
    case stmk_switch_case:
      v.R(s->case_part.statement, iek_statement);
      // The supplement of the enclosing switch lists this entry too, so it is met twice. In a walk
      // without a filter the second meeting ends at the walk number.
      v.W(s->case_part.entry, iek_switch_case_entry);
      break;
    case stmk_switch:
      // The body comes before the supplement here, the reverse of the loop statements. Hooks
      // therefore see the case statements before the case list.
      v.W(s->loop_part.body, iek_statement);
      v.W(s->loop_part.supplement, iek_switch_supplement);
      break;
    // The initializer of a local variable is reached from its statement.
    case stmk_init: v.R(s->init, iek_dynamic_init, in_b); break;
    case stmk_asm:
    case stmk_asm_func_body: v.W(s->asm_entry, iek_asm_entry); break;
    case stmk_try_block: v.W(s->try_supp, iek_try_supplement); break;
    case stmk_microsoft_try: v.W(s->ms_try, iek_microsoft_try_supplement); break;
    case stmk_decl:
      v.L(s->decls, iek_entity_list_entry, &il_entity_list_entry::next);
      break;
    case stmk_set_vla_size: v.R(s->vla_dimension, iek_vla_dimension, in_bc); break;
    case stmk_vla_decl:
      // is_type tells whether the declaration introduces a type or a variable; the slot is shared.
      v.R(s->vla_decl.entity, s->vla_decl.is_type ? iek_type : iek_variable, in_bc);
      break;
    default:
      break;
  }
}

template <int M>
void object_lifetime_fields(visitor<M>& v, il_object_lifetime* l) {
  v.chain(l->next_sibling, iek_object_lifetime);
  v.R(l->owner, l->owner_kind, in_c);
  // Uses next_in_lifetime and not next: an initialization sits on a scope's list through one link
  // and on its lifetime's list through the other. Passing the wrong link would wander off into an
  // unrelated list.
  v.L(l->dynamic_inits, iek_dynamic_init, &il_dynamic_init::next_in_lifetime);
  // No walker climbs to the parent. Going up would bring in sibling lifetimes that have nothing to
  // do with the one being visited.
  v.R(l->parent, iek_object_lifetime);
  v.R(l->dynamic_init_ref, iek_dynamic_init, in_c);
  v.L(l->children, iek_object_lifetime, &il_object_lifetime::next_sibling);
}

bool is_local_class_scope(const il_scope* s) {
  // A scope without an associated class counts as not local.
  auto* cls = static_cast<const il_type*>(s->associated_entity);
  return cls && (cls->header.flags2 & ehf2_is_local);
}

// The kept-marking walk's members of a scope list.
template <int M, typename E>
void kept_members(visitor<M>& v, il_scope* s, E* head, il_entry_kind kind, bool every) {
  // Decides which members of a scope survive. With every set all are taken; otherwise a member
  // needs the needed flag or the needed mark, or must sit in a class scope while classes are
  // marked whole or the member comes from a secondary translation unit. The rest are passed over,
  // which is how unneeded declarations stay unmarked.
  for (E* m = head; m; m = m->next) {
    bool take = every || (m->header.flags1 & ehf1_needed) ||
                (il_entry_flags(m) & ilf_needed_mark) ||
                (s->kind == sck_class_struct_union &&
                 (classes_marked_whole() || il_is_secondary_tu_entry(m)));
    if (!take) continue;
    // The mark has served its purpose once the member is taken, so it is cleared before the visit
    // goes on into the member.
    clear_needed_mark(m, kind);
    v.visit(m, kind);
  }
}

// The marking walkers can't simply take the lists of a scope as walker A does, because being
// declared is not being needed. Constants, nested scopes and initializations are followed by both,
// while types, variables and routines are filtered by walker C and left by walker B to the uses
// that name them, apart from the two exceptions below.
template <int M>
void scope_fields_bc(visitor<M>& v, il_scope* s) {
  constexpr bool C = visitor<M>::C;
  bool function = s->kind == sck_function;
  if (function) {
    v.L(s->parameters, iek_variable, &il_variable::next);
    v.L(s->constructor_inits, iek_constructor_init, &il_constructor_init::next);
    v.W(s->local_static_lifetime, iek_object_lifetime);
    v.W(s->this_parameter, iek_variable);
    if constexpr (C) v.visit(s->variable_ref, iek_variable);
  }
  // Walker C goes from the scope to the entity it belongs to; the kind of the scope tells the kind
  // of that entity. Function scopes are missing here because their routine is visited by both
  // walkers near the end.
  if constexpr (C) {
    switch (s->kind) {
      case sck_func_prototype:
      case sck_class_struct_union:
      case sck_enum: v.visit(s->associated_entity, iek_type); break;
      case sck_block: v.visit(s->associated_entity, iek_handler); break;
      case sck_namespace: v.visit(s->associated_entity, iek_namespace); break;
      case sck_condition: v.visit(s->associated_entity, iek_statement); break;
      default: break;
    }
  }
  v.W(s->lifetime, iek_object_lifetime);
  v.L(s->constants, iek_constant, &il_constant::next);
  if constexpr (C) {
    // In file, namespace and non-local class scopes members are kept one by one, if marked. In
    // function, block and other inner scopes everything is kept. A class declared inside a
    // function falls in the second group although its scope is a class scope.
    bool every = !(s->kind == sck_file || s->kind == sck_namespace ||
                   (s->kind == sck_class_struct_union && !is_local_class_scope(s)));
    kept_members(v, s, s->types, iek_type, every);
    kept_members(v, s, s->variables, iek_variable, every);
    kept_members(v, s, s->routines, iek_routine, every);
    v.L(s->automatic_variables, iek_variable, &il_variable::next);
    v.L(s->labels, iek_label, &il_label::next);
  } else {
    // A virtual routine can be called through a base class without being named anywhere, so walker
    // B takes the virtual ones as soon as it enters the class scope. Non-virtual members wait
    // until something refers to them.
    if (s->kind == sck_class_struct_union) {
      for (il_routine* r = s->routines; r; r = r->next)
        if (r->routine_flags[0] & rf0_virtual) v.visit(r, iek_routine);
    }
    // Local variables that carry a routine_ref are taken even when no expression uses them,
    // because visiting them also asks for that routine's body. Other locals are left to the
    // statements and expressions that name them.
    if (function || s->kind == sck_block) {
      for (il_variable* x = s->automatic_variables; x; x = x->next)
        if (x->routine_ref) v.visit(x, iek_variable);
    }
  }
  v.L(s->nested_scopes, iek_scope, &il_scope::next);
  if constexpr (C) {
    // Namespaces are not filtered here. Each is entered and the selection is made member by member
    // once its own scope is reached.
    for (il_namespace* n = s->namespaces; n; n = n->next) {
      clear_needed_mark(n, iek_namespace);
      v.visit(n, iek_namespace);
    }
    v.L(s->using_declarations, iek_using_declaration, &il_using_declaration::next);
  }
  v.L(s->asm_entries, iek_asm_entry, &il_asm_entry::next);
  v.L(s->dynamic_inits, iek_dynamic_init, &il_dynamic_init::next);
  v.L(s->local_static_inits, iek_local_static_variable_init,
      &il_local_static_variable_init::next);
  v.L(s->vla_dimensions, iek_vla_dimension, &il_vla_dimension::next);
  v.L(s->entity_exprs, iek_scope_entity_expr, &il_scope_entity_expr::next);
  v.L(s->orphaned_entities, iek_orphaned_entity, &il_orphaned_entity::next);
  v.L(s->pragmas, iek_pragma, &il_pragma::next);
  v.L(s->templates, iek_template, &il_template::next);
  v.L(s->ms_attributes, iek_ms_attribute, &il_ms_attribute::next);
  // Makes the routine itself needed along with its scope. In both marking walkers the body follows
  // last, after the declarations it uses.
  if (function) v.visit(s->associated_entity, iek_routine);
  v.visit(s->body, iek_statement);
}

// The marking walkers branch off at once. What remains is the full record for walker A and the
// pointer visitor, where each list is owned by the scope and each back pointer is a reference.
template <int M>
void scope_fields(visitor<M>& v, il_scope* s) {
  if constexpr (visitor<M>::BC) {
    scope_fields_bc(v, s);
    return;
  } else {
    v.chain(s->next, iek_scope);
    v.R(s->parent, iek_scope);
    // The associated entity owns the scope and not the other way round, so it is hooked as a
    // reference. Its kind follows from the scope kind; function scopes get theirs at the end
    // instead.
    switch (s->kind) {
      case sck_function:
        v.L(s->parameters, iek_variable, &il_variable::next);
        v.L(s->constructor_inits, iek_constructor_init, &il_constructor_init::next);
        v.W(s->local_static_lifetime, iek_object_lifetime);
        v.W(s->this_parameter, iek_variable);
        v.R(s->variable_ref, iek_variable);
        break;
      case sck_func_prototype:
      case sck_class_struct_union:
      case sck_enum: v.R(s->associated_entity, iek_type); break;
      case sck_block: v.R(s->associated_entity, iek_handler); break;
      case sck_namespace: v.R(s->associated_entity, iek_namespace); break;
      case sck_condition: v.R(s->associated_entity, iek_statement); break;
      default: break;
    }
    v.W(s->lifetime, iek_object_lifetime);
    v.L(s->constants, iek_constant, &il_constant::next);
    // With lists_saved set, the type and variable lists aren't walked from here: their heads are
    // passed to the link hook and the elements are left alone.
    if (!s->lists_saved) {
      v.L(s->types, iek_type, &il_type::next);
      v.L(s->variables, iek_variable, &il_variable::next);
    } else {
      v.LR(s->types, iek_type);
      v.LR(s->variables, iek_variable);
    }
    v.L(s->routines, iek_routine, &il_routine::next);
    v.L(s->automatic_variables, iek_variable, &il_variable::next);
    v.L(s->labels, iek_label, &il_label::next);
    v.L(s->nested_scopes, iek_scope, &il_scope::next);
    v.L(s->namespaces, iek_namespace, &il_namespace::next);
    v.L(s->using_declarations, iek_using_declaration, &il_using_declaration::next);
    v.L(s->asm_entries, iek_asm_entry, &il_asm_entry::next);
    v.L(s->dynamic_inits, iek_dynamic_init, &il_dynamic_init::next);
    v.L(s->local_static_inits, iek_local_static_variable_init,
        &il_local_static_variable_init::next);
    v.L(s->vla_dimensions, iek_vla_dimension, &il_vla_dimension::next);
    v.L(s->entity_exprs, iek_scope_entity_expr, &il_scope_entity_expr::next);
    v.L(s->orphaned_entities, iek_orphaned_entity, &il_orphaned_entity::next);
    v.L(s->pragmas, iek_pragma, &il_pragma::next);
    v.L(s->templates, iek_template, &il_template::next);
    v.L(s->ms_attributes, iek_ms_attribute, &il_ms_attribute::next);
    // Only a function scope owns its body. For other scopes the field refers to a statement that
    // is reached elsewhere, so walker A must not descend into it.
    if (s->kind == sck_function) {
      v.R(s->associated_entity, iek_routine);
      v.W(s->body, iek_statement);
    } else {
      v.R(s->body, iek_statement);
    }
  }
}

template <int M>
void namespace_fields(visitor<M>& v, il_namespace* n) {
  v.chain(n->next, iek_namespace);
  header_fields(v, &n->header);
  v.W(n->owned_type, iek_type);
  // An alias has no scope of its own and leads to the namespace it names. For a real namespace
  // walker B stops here, as otherwise a single needed member would bring in everything declared
  // beside it.
  if (n->is_alias)
    v.R(n->aliased, iek_namespace, in_bc);
  else
    v.W(n->namespace_scope, iek_scope, in_b);
}

template <int M>
void using_declaration_fields(visitor<M>& v, il_using_declaration* u) {
  v.chain(u->next, iek_using_declaration);
  // The kind of the entity is stored beside it and trusted for the cast in fields_of, so the two
  // must be updated together.
  v.W(u->entity, static_cast<il_entry_kind>(u->entity_kind), in_b);
  v.L(u->attributes, iek_attribute, &il_attribute::next, in_b);
  v.R(u->qualifier, u->flags & 0x02 ? iek_type : iek_namespace, in_c);
}

template <int M>
void dynamic_init_fields(visitor<M>& v, il_dynamic_init* d) {
  v.chain(d->next, iek_dynamic_init);
  // The second of the two links: next threads one list and next_in_lifetime the list of the owning
  // lifetime. Both have to be registered, or the pointer visitor would leave one of them aimed at
  // the old entry.
  v.chain(d->next_in_lifetime, iek_dynamic_init);
  v.R(d->variable, iek_variable, in_bc);
  v.R(d->routine, iek_routine, in_bc);
  v.body_mark(d->routine);
  // Not for walker B: the lifetime lists this initialization again, and
  // the others it lists are not needed because this one is.
  v.R(d->lifetime, iek_object_lifetime, in_c);
  v.R(d->lifetime_2, iek_object_lifetime, in_c);
  // value is read by init_kind as a constant, an expression or a constructor. Only the constructor
  // is a reference, and it is the one case that asks for a routine body and has arguments to walk.
  switch (d->init_kind) {
    case dik_constant:
    case dik_nonconstant_aggregate:
      v.W(d->value, iek_constant);
      break;
    case dik_expression:
    case dik_expression_4:
    case dik_bitwise_copy: v.W(d->value, iek_expr_node); break;
    case dik_constructor:
      v.R(d->value, iek_routine, in_bc);
      v.body_mark(static_cast<il_routine*>(d->value));
      v.L(d->ctor_args, iek_expr_node, &il_expr_node::next);
      break;
    default: break;
  }
  v.R(d->lifetime_ref, iek_object_lifetime, in_c);
  v.R(d->dynamic_init_ref, iek_dynamic_init, in_c);
}

template <int M>
void local_static_init_fields(visitor<M>& v, il_local_static_variable_init* l) {
  v.chain(l->next, iek_local_static_variable_init);
  v.R(l->variable, iek_variable, in_c);
  // The same coding as init_kind in variable_fields: 1 for a constant, 2 for a dynamic
  // initialization.
  if (l->kind == 1) {
    v.W(l->value, iek_constant);
  } else if (l->kind == 2) {
    v.W(l->value, iek_dynamic_init);
  }
  v.R(l->lifetime, iek_object_lifetime, in_c);
}

template <int M>
void vla_dimension_fields(visitor<M>& v, il_vla_dimension* d) {
  v.chain(d->next, iek_vla_dimension);
  v.W(d->array_type, iek_type);
  v.W(d->bound, iek_expr_node);
  // The word holds a pointer to a variable, so it is passed through the word form of a reference
  // and stored back after hooking.
  v.RU(d->word, iek_variable, in_bc);
}

template <int M>
void base_class_fields(visitor<M>& v, il_base_class* b) {
  v.chain(b->next, iek_base_class);
  // The flag tells whether the base class has just a list of overriding functions or a full extra
  // record; only the one it names is followed.
  if (b->base_flags & bcf_overriders_only)
    v.L(b->overriders_only, iek_overriding_virtual_function, &il_overriding_virtual_function::next, in_b);
  else
    v.W(b->extra, iek_base_class_extra);
  v.R(b->base, iek_type, in_bc);
  v.W(b->base_type, iek_type);
  v.R(b->via, iek_base_class, in_c);
}

template <int M>
void base_class_extra_fields(visitor<M>& v, il_base_class_extra* x) {
  v.L(x->attributes, iek_attribute, &il_attribute::next);
  v.L(x->ms_attributes, iek_ms_attribute, &il_ms_attribute::next);
  v.L(x->derivations, iek_base_class_derivation, &il_base_class_derivation::next, in_b);
  v.L(x->overridings, iek_overriding_virtual_function, &il_overriding_virtual_function::next, in_b);
}

// Reached when the supplement is visited as an entry, as walker A does from type_fields, or is
// passed to the pointer visitor. The marking walkers go through class_type_bc from the class type,
// so their skip bits here matter only when a supplement is given to them directly.
template <int M>
void class_type_supplement_fields(visitor<M>& v, il_class_type_supplement* s) {
  v.R(s->template_ref, iek_template, in_bc);
  v.L(s->template_args, iek_template_arg, &il_template_arg::next);
  v.L(s->template_args_2, iek_template_arg, &il_template_arg::next);
  v.T(s->text, iek_other_text);
  v.L(s->befriending_classes, iek_class_list_entry, &il_class_list_entry::next, in_b);
  v.L(s->base_classes, iek_base_class, &il_base_class::next);
  v.R(s->base_refs[0], iek_base_class, in_c);
  v.R(s->base_refs[1], iek_base_class, in_c);
  v.R(s->field_ref, iek_field, in_bc);
  // Reaching the member scope from here is what leads walker A to the member routines and nested
  // types; the fields come from the class type itself.
  v.W(s->member_scope, iek_scope);
  v.R(s->base_ref, iek_base_class, in_c);
  v.L(s->virtual_function_infos, iek_virtual_function_info, &il_virtual_function_info::next,
      in_b);
  v.L(s->friend_routines, iek_routine_list_entry, &il_routine_list_entry::next, in_b);
  v.L(s->friend_classes, iek_class_list_entry, &il_class_list_entry::next, in_b);
  v.R(s->routine_ref, iek_routine, in_bc);
  uint8_t selector = s->flag_bytes[1];
  v.R(s->special_ref, selector & 0x10 ? iek_variable : selector & 0x20 ? iek_field : iek_routine,
      in_c);
  v.W(s->owned_type, iek_type, in_b);
  for (il_routine*& r : s->owned_routines) v.W(r, iek_routine, in_b);
  v.W(s->owned_type_2, iek_type);
}

template <int M>
void constructor_init_fields(visitor<M>& v, il_constructor_init* c) {
  v.chain(c->next, iek_constructor_init);
  // Kinds 0 and 1 initialize a base class, kind 2 a field; other kinds have neither. The field
  // belongs to the class and is therefore only a reference.
  if (c->init_kind == 0 || c->init_kind == 1)
    v.W(c->base_class, iek_base_class);
  else if (c->init_kind == 2)
    v.R(c->field, iek_field, in_bc);
  v.W(c->dynamic_init, iek_dynamic_init);
  v.W(c->expression, iek_expr_node);
  v.W(c->named_type, iek_type);
}

template <int M>
void asm_entry_fields(visitor<M>& v, il_asm_entry* a) {
  v.chain(a->next, iek_asm_entry);
  header_fields(v, &a->header);
  v.W(a->text, iek_constant);
  v.L(a->operands, iek_asm_operand, &il_asm_operand::next);
  v.L(a->clobbers, iek_asm_clobber, &il_asm_clobber::next);
  v.L(a->labels, iek_asm_label, &il_asm_label::next);
}

template <int M>
void template_arg_fields(visitor<M>& v, il_template_arg* t) {
  v.chain(t->next, iek_template_arg);
  switch (t->arg_kind) {
    case tak_type: v.W(t->value, iek_type); break;
    case tak_nontype:
      // Bit 0x01 on a nontype argument means that value isn't to be followed as a constant, so it
      // stays untouched.
      if (!(t->flags & 0x01)) v.W(t->value, iek_constant);
      break;
    case tak_template: v.W(t->value, iek_template); break;
    default: break;
  }
}

template <int M>
void new_delete_fields(visitor<M>& v, il_new_delete_supplement* s) {
  v.W(s->type, iek_type);
  v.class_step(s->type);
  v.W(s->routine, iek_routine);
  // Evaluating the expression calls this allocation or deallocation routine, so its body is needed
  // too.
  v.body_mark(s->routine);
  v.L(s->placement_args, iek_expr_node, &il_expr_node::next);
  v.W(s->dynamic_inits[0], iek_dynamic_init);
  v.W(s->dynamic_inits[1], iek_dynamic_init);
  v.W(s->dynamic_inits[2], iek_dynamic_init);
  v.W(s->expression, iek_expr_node);
}

template <int M>
void template_fields(visitor<M>& v, il_template* t) {
  v.chain(t->next, iek_template);
  header_fields(v, &t->header);
  v.W(t->param_lists, iek_template_param_list);
  // template_kind gives the kind of the templated entity: 1, 5 and 6 a type, 2 and 3 a routine, 4
  // a variable. With other values the slot is not followed.
  switch (t->template_kind) {
    case 1: case 5: case 6: v.R(t->templated_entity, iek_type, in_bc); break;
    case 2: case 3: v.R(t->templated_entity, iek_routine, in_bc); break;
    case 4: v.R(t->templated_entity, iek_variable, in_bc); break;
    default: break;
  }
  for (il_template*& r : t->template_refs) v.R(r, iek_template, in_bc);
}

template <int M>
void template_param_fields(visitor<M>& v, il_template_param* p) {
  v.chain(p->next, iek_template_param);
  header_fields(v, &p->header);
  // A parameter and its default value share one kind, so a single lookup serves both: 1 is a type,
  // 2 a constant, 3 a template. An unknown kind gives iek_none, and then neither slot is touched.
  il_entry_kind k = p->param_kind == 1   ? iek_type
                    : p->param_kind == 2 ? iek_constant
                    : p->param_kind == 3 ? iek_template
                                         : iek_none;
  if (k != iek_none) {
    v.W(p->entity, k);
    v.W(p->default_value, k);
  }
}

template <int M>
void entity_qualifier_fields(visitor<M>& v, il_entity_qualifier* q) {
  v.W(q->outer, iek_entity_qualifier);
  // The outer qualifier is followed in any case, but with bit 0x08 set the steps and the type are
  // followed only in template_il_mode.
  if (template_il_mode || !(q->flags & 0x08)) {
    v.W(q->steps, iek_entity_qualifier_step);
    v.W(q->type, iek_type);
  }
}

template <int M>
void entity_qualifier_step_fields(visitor<M>& v, il_entity_qualifier_step* s) {
  // The flag selects between type and namespace for the shared slot and also guards the class
  // step, which would misread a namespace as a type.
  bool is_type = s->flags & 0x01;
  v.W(s->type_or_namespace, is_type ? iek_type : iek_namespace);
  if (is_type) v.class_step(static_cast<il_type*>(s->type_or_namespace));
  v.T(s->text, iek_other_text);
  // The steps are chained as owned children and not as a list, so the pointer hook and not the
  // link hook sees this link, and each further step is one level deeper in the recursion.
  v.W(s->next, iek_entity_qualifier_step);
}

template <int M>
void ms_attribute_fields(visitor<M>& v, il_ms_attribute* a) {
  v.chain(a->next, iek_ms_attribute);
  v.R(a->ref, iek_ms_attribute, in_bc);
  v.R(a->entity, static_cast<il_entry_kind>(a->entity_kind), in_bc);
  // Two layouts share the record. Kind 4 has a type, a routine, expressions and field arguments;
  // the others have two texts and an argument list. The kind has to be tested before either part
  // is read.
  if (a->ms_attr_kind == 4) {
    v.R(a->kind4.type, iek_type, in_bc);
    v.R(a->kind4.routine, iek_routine, in_bc);
    v.L(a->kind4.expressions, iek_expr_node, &il_expr_node::next);
    v.L(a->kind4.field_args, iek_ms_attribute_field_arg, &il_ms_attribute_field_arg::next);
  } else {
    v.T(a->other.texts[0], iek_other_text);
    v.T(a->other.texts[1], iek_other_text);
    v.L(a->other.args, iek_ms_attribute_arg, &il_ms_attribute_arg::next);
  }
}

template <int M>
void ms_attribute_arg_fields(visitor<M>& v, il_ms_attribute_arg* a) {
  v.chain(a->next, iek_ms_attribute_arg);
  v.T(a->name, iek_other_text);
  if (a->kind == 3) {
    v.W(a->value, iek_constant);
  } else if (a->kind == 4 || a->kind == 6) {
    // The slot is untyped while the text helper wants a char pointer, so a local copy is passed
    // and the possibly replaced text is stored back.
    char* text = static_cast<char*>(a->value);
    v.T(text, iek_other_text);
    a->value = text;
  }
}

template <int M>
void property_fields(visitor<M>& v, il_property* p) {
  // Bit 0x08 tells a variable as backing member from a field.
  v.R(p->backing_member, p->flags & 0x08 ? iek_variable : iek_field, in_bc);
  // kind_words changes its meaning with property_kind: two texts for 0, two routines plus an index
  // list for 1, and routines throughout for 2.
  switch (p->property_kind) {
    case 0:
      for (int i = 0; i < 2; ++i) {
        char* text = static_cast<char*>(p->kind_words[i]);
        v.T(text, iek_other_text);
        p->kind_words[i] = text;
      }
      break;
    case 1:
      v.L(p->list, iek_property_index_type, &il_property_index_type::next);
      v.R(p->kind_words[0], iek_routine, in_bc);
      v.R(p->kind_words[1], iek_routine, in_bc);
      break;
    case 2:
      for (void*& w : p->kind_words) v.R(w, iek_routine, in_bc);
      break;
    default: break;
  }
}

template <int M>
void pragma_fields(visitor<M>& v, il_pragma* p) {
  v.chain(p->next, iek_pragma);
  v.R(p->owner, p->owner_kind, in_bc);
  v.T(p->text, iek_other_text);
  if (p->pragma_kind == 11) {
    v.WU(p->kind_words[0], iek_constant);
  } else if (p->pragma_kind == 32) {
    v.WU(p->kind_words[1], iek_constant);
  } else if (p->pragma_kind == 33) {
    v.TU(p->kind_words[1], iek_other_text);
  }
}

// Turns a kind into the record type it stands for. The cast is unchecked, so a wrong kind makes
// the routine read the entry with a foreign layout. Kinds with few fields are described in place.
// A kind without a case has no fields walked, yet in visit_entry it still counts as visited and
// reaches the post-visit hook.
template <int M>
void fields_of(visitor<M>& v, void* entry, il_entry_kind kind) {
  switch (kind) {
    case iek_source_file: source_file_fields(v, static_cast<il_source_file*>(entry)); break;
    case iek_constant: constant_fields(v, static_cast<il_constant*>(entry)); break;
    case iek_param_type: param_type_fields(v, static_cast<il_param_type*>(entry)); break;
    case iek_routine_type_supplement:
      routine_type_supplement_fields(v, static_cast<il_routine_type_supplement*>(entry));
      break;
    case iek_based_type_list_member: {
      auto* m = static_cast<il_based_type_list_member*>(entry);
      v.chain(m->next, iek_based_type_list_member);
      // Walker B stops at the list member, so a derived type isn't needed merely because its base
      // type lists it.
      v.W(m->derived, iek_type, in_b);
      break;
    }
    case iek_type: type_fields(v, static_cast<il_type*>(entry)); break;
    case iek_variable: variable_fields(v, static_cast<il_variable*>(entry)); break;
    case iek_field: field_fields(v, static_cast<il_field*>(entry)); break;
    case iek_exception_specification:
      exception_specification_fields(v, static_cast<il_exception_specification*>(entry));
      break;
    case iek_exception_specification_type:
      exception_specification_type_fields(v,
                                          static_cast<il_exception_specification_type*>(entry));
      break;
    case iek_routine: routine_fields(v, static_cast<il_routine*>(entry)); break;
    case iek_label: label_fields(v, static_cast<il_label*>(entry)); break;
    case iek_expr_node: expr_node_fields(v, static_cast<il_expr_node*>(entry)); break;
    case iek_for_loop: for_loop_fields(v, static_cast<il_for_loop*>(entry)); break;
    case iek_range_based_for_supplement:
      range_based_for_fields(v, static_cast<il_range_based_for_supplement*>(entry));
      break;
    case iek_for_each_supplement:
      for_each_fields(v, static_cast<il_for_each_supplement*>(entry));
      break;
    case iek_switch_case_entry:
      switch_case_entry_fields(v, static_cast<il_switch_case_entry*>(entry));
      break;
    case iek_switch_supplement:
      switch_supplement_fields(v, static_cast<il_switch_supplement*>(entry));
      break;
    case iek_handler: handler_fields(v, static_cast<il_handler*>(entry)); break;
    case iek_try_supplement: try_supplement_fields(v, static_cast<il_try_supplement*>(entry)); break;
    case iek_microsoft_try_supplement: {
      auto* m = static_cast<il_microsoft_try_supplement*>(entry);
      v.W(m->try_body, iek_statement);
      v.W(m->filter, iek_expr_node);
      v.W(m->handler, iek_statement);
      break;
    }
    case iek_block: {
      auto* b = static_cast<il_block*>(entry);
      // Both are references: the scope is owned by its parent's nested list. Only walker C goes on
      // from the block to them.
      v.R(b->scope, iek_scope, in_c);
      v.R(b->lifetime, iek_object_lifetime, in_c);
      break;
    }
    case iek_statement: statement_fields(v, static_cast<il_statement*>(entry)); break;
    case iek_object_lifetime:
      object_lifetime_fields(v, static_cast<il_object_lifetime*>(entry));
      break;
    case iek_scope: scope_fields(v, static_cast<il_scope*>(entry)); break;
    case iek_namespace: namespace_fields(v, static_cast<il_namespace*>(entry)); break;
    case iek_using_declaration:
      using_declaration_fields(v, static_cast<il_using_declaration*>(entry));
      break;
    case iek_dynamic_init: dynamic_init_fields(v, static_cast<il_dynamic_init*>(entry)); break;
    case iek_local_static_variable_init:
      local_static_init_fields(v, static_cast<il_local_static_variable_init*>(entry));
      break;
    case iek_vla_dimension: vla_dimension_fields(v, static_cast<il_vla_dimension*>(entry)); break;
    case iek_virtual_function_info: {
      auto* i = static_cast<il_virtual_function_info*>(entry);
      v.chain(i->next, iek_virtual_function_info);
      v.R(i->routine, iek_routine, in_c);
      v.R(i->base_class, iek_base_class, in_c);
      break;
    }
    case iek_overriding_virtual_function: {
      auto* o = static_cast<il_overriding_virtual_function*>(entry);
      v.chain(o->next, iek_overriding_virtual_function);
      v.R(o->overriding, iek_routine, in_c);
      v.R(o->overridden, iek_routine, in_c);
      break;
    }
    case iek_derivation_step: {
      auto* d = static_cast<il_derivation_step*>(entry);
      v.chain(d->next, iek_derivation_step);
      v.R(d->base_class, iek_base_class, in_c);
      break;
    }
    case iek_base_class_derivation: {
      auto* d = static_cast<il_base_class_derivation*>(entry);
      v.chain(d->next, iek_base_class_derivation);
      v.R(d->via, iek_base_class, in_c);
      break;
    }
    case iek_base_class: base_class_fields(v, static_cast<il_base_class*>(entry)); break;
    case iek_base_class_extra: base_class_extra_fields(v, static_cast<il_base_class_extra*>(entry)); break;
    case iek_class_list_entry: {
      auto* c = static_cast<il_class_list_entry*>(entry);
      v.chain(c->next, iek_class_list_entry);
      v.R(c->class_type, iek_type, in_bc);
      break;
    }
    case iek_routine_list_entry: {
      auto* r = static_cast<il_routine_list_entry*>(entry);
      v.chain(r->next, iek_routine_list_entry);
      v.R(r->routine, iek_routine, in_bc);
      break;
    }
    case iek_class_type_supplement:
      class_type_supplement_fields(v, static_cast<il_class_type_supplement*>(entry));
      break;
    case iek_template_param_type_supplement: {
      auto* s = static_cast<il_template_param_type_supplement*>(entry);
      v.W(s->default_type, iek_type);
      v.R(s->stands_for, iek_type, in_bc);
      v.W(s->group, iek_template_param_group_member);
      break;
    }
    case iek_constructor_init:
      constructor_init_fields(v, static_cast<il_constructor_init*>(entry));
      break;
    case iek_asm_entry: asm_entry_fields(v, static_cast<il_asm_entry*>(entry)); break;
    case iek_asm_operand: {
      auto* o = static_cast<il_asm_operand*>(entry);
      v.chain(o->next, iek_asm_operand);
      v.T(o->constraint, iek_other_text);
      v.T(o->name, iek_other_text);
      v.W(o->operand, iek_expr_node);
      break;
    }
    case iek_asm_clobber: {
      auto* c = static_cast<il_asm_clobber*>(entry);
      v.chain(c->next, iek_asm_clobber);
      // Nothing but the chain link is a pointer to follow here; the case exists so that the
      // pointer visitor still updates that link.
      break;
    }
    case iek_asm_label: {
      auto* l = static_cast<il_asm_label*>(entry);
      v.chain(l->next, iek_asm_label);
      v.R(l->label, iek_label, in_bc);
      break;
    }
    case iek_template_arg: template_arg_fields(v, static_cast<il_template_arg*>(entry)); break;
    case iek_new_delete_supplement:
      new_delete_fields(v, static_cast<il_new_delete_supplement*>(entry));
      break;
    case iek_gcnew_supplement: {
      auto* g = static_cast<il_gcnew_supplement*>(entry);
      v.W(g->type, iek_type);
      v.class_step(g->type);
      v.L(g->args, iek_expr_node, &il_expr_node::next);
      v.W(g->dynamic_init, iek_dynamic_init);
      break;
    }
    case iek_throw_supplement: {
      auto* t = static_cast<il_throw_supplement*>(entry);
      v.W(t->type, iek_type);
      v.class_step(t->type);
      v.W(t->dynamic_init, iek_dynamic_init);
      v.W(t->expression, iek_expr_node);
      v.R(t->routine, iek_routine, in_bc);
      v.body_mark(t->routine);
      break;
    }
    case iek_condition_supplement: {
      auto* c = static_cast<il_condition_supplement*>(entry);
      v.W(c->scope, iek_scope, in_b);
      v.W(c->dynamic_init, iek_dynamic_init);
      v.W(c->expression, iek_expr_node);
      break;
    }
    case iek_eh_prologue_supplement: {
      auto* e = static_cast<il_eh_prologue_supplement*>(entry);
      v.R(e->routine, iek_routine, in_bc);
      break;
    }
    case iek_scope_orphaned_list_header: {
      auto* h = static_cast<il_scope_orphaned_list_header*>(entry);
      v.chain(h->next, iek_scope_orphaned_list_header);
      v.R(h->owner, iek_routine, in_bc);
      v.L(h->types, iek_type, &il_type::next);
      v.L(h->variables, iek_variable, &il_variable::next);
      v.L(h->namespaces, iek_namespace, &il_namespace::next);
      break;
    }
    case iek_pragma: pragma_fields(v, static_cast<il_pragma*>(entry)); break;
    case iek_template: template_fields(v, static_cast<il_template*>(entry)); break;
    case iek_macro: {
      auto* m = static_cast<il_macro*>(entry);
      v.chain(m->next, iek_macro);
      header_fields(v, &m->header);
      v.T(m->definition_text, iek_other_text);
      break;
    }
    case iek_template_param_list: {
      auto* l = static_cast<il_template_param_list*>(entry);
      // Further parameter lists hang on this one as owned children, so they are reached by
      // recursion and seen by the pointer hook.
      v.W(l->next_list, iek_template_param_list);
      v.L(l->params, iek_template_param, &il_template_param::next);
      v.L(l->groups, iek_template_param_group, &il_template_param_group::next);
      v.W(l->param_scope, iek_scope);
      break;
    }
    case iek_template_param:
      template_param_fields(v, static_cast<il_template_param*>(entry));
      break;
    case iek_entity_qualifier:
      entity_qualifier_fields(v, static_cast<il_entity_qualifier*>(entry));
      break;
    case iek_entity_qualifier_step:
      entity_qualifier_step_fields(v, static_cast<il_entity_qualifier_step*>(entry));
      break;
    case iek_ms_attribute: ms_attribute_fields(v, static_cast<il_ms_attribute*>(entry)); break;
    case iek_ms_attribute_arg:
      ms_attribute_arg_fields(v, static_cast<il_ms_attribute_arg*>(entry));
      break;
    case iek_ms_attribute_field_arg: {
      auto* a = static_cast<il_ms_attribute_field_arg*>(entry);
      v.chain(a->next, iek_ms_attribute_field_arg);
      v.R(a->field, iek_field, in_bc);
      v.W(a->expression, iek_expr_node);
      break;
    }
    case iek_property_index_type: {
      auto* p = static_cast<il_property_index_type*>(entry);
      v.chain(p->next, iek_property_index_type);
      v.W(p->type, iek_type);
      break;
    }
    case iek_property: property_fields(v, static_cast<il_property*>(entry)); break;
    case iek_template_param_group: {
      auto* g = static_cast<il_template_param_group*>(entry);
      v.chain(g->next, iek_template_param_group);
      v.R(g->type_ref, iek_type, in_bc);
      v.L(g->members, iek_template_param_group_member, &il_template_param_group_member::next);
      break;
    }
    case iek_template_param_group_member: {
      auto* m = static_cast<il_template_param_group_member*>(entry);
      v.chain(m->next, iek_template_param_group_member);
      v.R(m->type_ref, iek_type, in_bc);
      break;
    }
    case iek_line_map_entry: {
      auto* e = static_cast<line_map_entry*>(entry);
      v.chain(e->next, iek_line_map_entry);
      v.R(e->source_file, iek_source_file, in_bc);
      break;
    }
    case iek_scope_entity_expr: {
      auto* r = static_cast<il_scope_entity_expr*>(entry);
      v.chain(r->next, iek_scope_entity_expr);
      v.W(r->expression, iek_expr_node);
      v.W(r->entity, static_cast<il_entry_kind>(r->entity_kind));
      break;
    }
    case iek_orphaned_entity: {
      auto* o = static_cast<il_orphaned_entity*>(entry);
      v.chain(o->next, iek_orphaned_entity);
      v.R(o->scope, iek_scope, in_c);
      v.R(o->entity, static_cast<il_entry_kind>(o->entity_kind), in_c);
      break;
    }
    case iek_entity_list_entry: {
      auto* e = static_cast<il_entity_list_entry*>(entry);
      v.chain(e->next, iek_entity_list_entry);
      // Walker B doesn't follow the entry: an entity being listed somewhere, for instance in a
      // declaration statement, isn't a use of it.
      v.W(e->entity, static_cast<il_entry_kind>(e->entity_kind), in_b);
      break;
    }
    case iek_lambda_supplement: {
      auto* l = static_cast<il_lambda_supplement*>(entry);
      v.L(l->captures, iek_lambda_capture, &il_lambda_capture::next);
      v.W(l->closure_type, iek_type);
      v.W(l->call_operator, iek_routine);
      // The body of a lambda is the body of its call operator, so it is requested with the
      // expression that creates the closure.
      v.body_mark(l->call_operator);
      break;
    }
    case iek_lambda_capture: {
      auto* c = static_cast<il_lambda_capture*>(entry);
      v.chain(c->next, iek_lambda_capture);
      v.R(c->variable, iek_variable, in_bc);
      v.R(c->fields[0], iek_field, in_bc);
      v.R(c->fields[1], iek_field, in_bc);
      break;
    }
    case iek_attribute: {
      auto* a = static_cast<il_attribute*>(entry);
      v.chain(a->next, iek_attribute);
      v.T(a->names[0], iek_id_name);
      v.T(a->names[1], iek_id_name);
      v.W(a->arguments, iek_attribute_arg);
      v.W(a->position_record, iek_attribute_position);
      break;
    }
    case iek_attribute_arg: {
      auto* a = static_cast<il_attribute_arg*>(entry);
      // Arguments are chained as owned children, like qualifier steps, and not through the link
      // hook.
      v.W(a->next, iek_attribute_arg);
      // Kinds 1 and 2 hold a text, 3 a constant and 4 a type in the same untyped slot. The text
      // goes through a local copy for the sake of its type and is stored back afterwards.
      if (a->arg_kind == 1 || a->arg_kind == 2) {
        char* text = static_cast<char*>(a->value);
        v.T(text, iek_id_name);
        a->value = text;
      } else if (a->arg_kind == 3) {
        v.W(a->value, iek_constant);
      } else if (a->arg_kind == 4) {
        v.W(a->value, iek_type);
      }
      break;
    }
    case iek_typeref_supplement: {
      auto* s = static_cast<il_typeref_supplement*>(entry);
      v.L(s->template_args, iek_template_arg, &il_template_arg::next);
      v.R(s->template_ref, iek_template, in_bc);
      v.W(s->expression, iek_expr_node);
      v.W(s->types[0], iek_type);
      v.W(s->types[1], iek_type);
      break;
    }
    case iek_integer_type_supplement: {
      auto* s = static_cast<il_integer_type_supplement*>(entry);
      v.T(s->enum_name, iek_other_text);
      v.R(s->underlying_type, iek_type, in_bc);
      v.W(s->second_type, iek_type);
      v.R(s->template_ref, iek_template, in_bc);
      break;
    }
    case iek_name_pair: {
      auto* p = static_cast<il_name_pair*>(entry);
      v.chain(p->next, iek_name_pair);
      v.T(p->names[0], iek_other_text);
      v.T(p->names[1], iek_other_text);
      break;
    }
    case iek_routine_extra_info: {
      auto* x = static_cast<il_routine_extra_info*>(entry);
      v.T(x->text, iek_other_text);
      v.W(x->owned_routine, iek_routine);
      v.body_mark(x->owned_routine);
      v.R(x->variable_ref, iek_variable, in_c);
      v.W(x->owned_routine_2, iek_routine);
      v.body_mark(x->owned_routine_2);
      v.T(x->text2, iek_other_text);
      break;
    }
    default:
      break;
  }
}

// --- Visiting ----------------------------------------------------------------------------------

template <int M>
int visit_entry(void* entry, il_entry_kind kind) {
  // The walk recurses once per owned child, so deeply nested input costs stack. This check runs
  // before anything else so that the limit is noticed on the way down.
  check_nesting_depth("IL");
  // A filter replaces the whole default check, the walk number and region test included. It has to
  // recognize entries it has already let through, because nothing below will end a cycle for it.
  if (il_walk.pre_visit_filter) {
    if (int answer = il_walk.pre_visit_filter(entry, kind)) return answer;
  } else {
    if (!il_walk.descend_file_scope && il_in_file_scope_region(entry)) {
      // In a walk confined to one region, file-scope entries are not entered. One that has no
      // successor in its kind list is handed over to be listed, so that it can be handled through
      // those lists.
      if (!il_next_of_kind(entry)) list_file_scope_entry(kind, entry, current_tu);
      return 0;
    }
    if (walk_number_of(entry) == il_walk.walk_number) return 0;
    // The number is set before the fields are visited. A reference leading back to this entry then
    // finds it marked and returns, which is what ends cycles.
    set_walk_number(entry, il_walk.walk_number);
    uint8_t& flags = il_entry_flags(entry);
    // Sets or clears the visited flag according to the walk's toggle, so at the end the entries
    // reached all carry the same value. Either value can mean visited, depending on the walk.
    flags = static_cast<uint8_t>(il_walk.toggle ? flags | ilf_visited : flags & ~ilf_visited);
  }
  // A kind outside the range has no fields to describe, but the post-visit hook is still called
  // for it.
  if (kind >= 1 && kind < iek_count) {
    visitor<M> v;
    fields_of(v, entry, kind);
  }
  // Called after the children, so the hook works from the bottom up: when it sees an entry, the
  // owned entries below have already been through it.
  if (il_walk.post_visit_hook) il_walk.post_visit_hook(entry, kind);
  return 0;
}

int visit_a(void* entry, il_entry_kind kind) { return visit_entry<mode_a>(entry, kind); }
int visit_b(void* entry, il_entry_kind kind) { return visit_entry<mode_b>(entry, kind); }
int visit_c(void* entry, il_entry_kind kind) { return visit_entry<mode_c>(entry, kind); }

// Prepares the state for a new walk from this root. The toggle is the opposite of the root's
// present flag: if the root is marked visited the walk clears the flag, otherwise it sets it, so
// no separate pass is needed to reset it. A null root gives toggle 1 and no restriction to the
// local unit.
void set_root_words(const void* root) {
  il_walk.toggle = root && (il_entry_flags(root) & ilf_visited) ? 0 : 1;
  il_walk.tu_local_only = root && il_is_secondary_tu_entry(root) ? 1 : 0;
  il_walk.walk_number = begin_walk_number();
}

// The per-kind lists walker A and walker C walk, in this order.
constexpr il_entry_kind listed_kinds[] = {
    il_entry_kind(1),  il_entry_kind(2),  il_entry_kind(3),  il_entry_kind(4),
    il_entry_kind(5),  il_entry_kind(6),  il_entry_kind(7),  il_entry_kind(8),
    il_entry_kind(9),  il_entry_kind(10), il_entry_kind(11), il_entry_kind(12),
    il_entry_kind(13), il_entry_kind(14), il_entry_kind(15), il_entry_kind(16),
    il_entry_kind(17), il_entry_kind(18), il_entry_kind(19), il_entry_kind(20),
    il_entry_kind(21), il_entry_kind(22), il_entry_kind(23), il_entry_kind(24),
    il_entry_kind(25), il_entry_kind(29), il_entry_kind(30), il_entry_kind(31),
    il_entry_kind(32), il_entry_kind(36), il_entry_kind(37), il_entry_kind(38),
    il_entry_kind(39), il_entry_kind(40), il_entry_kind(41), il_entry_kind(42),
    il_entry_kind(43), il_entry_kind(44), il_entry_kind(45), il_entry_kind(49),
    il_entry_kind(50), il_entry_kind(51), il_entry_kind(52), il_entry_kind(54),
    il_entry_kind(60), il_entry_kind(59), il_entry_kind(61), il_entry_kind(62),
    il_entry_kind(76)};

}  // namespace

// Numbers run from 1 to 0xFFFFFF and then start over at 1, to fit the three bytes kept per entry:
// after 0xFFFFFF the mask gives 0, which is replaced by 1 because 0 stands for never visited.
uint32_t begin_walk_number() {
  last_walk_number = (last_walk_number + 1) & 0xFFFFFF;
  if (last_walk_number == 0) last_walk_number = 1;
  return last_walk_number;
}

// These three are bare entries into the recursion. They take il_walk as it stands, so the caller
// has to set the hooks and start a new walk number first; with an old number, entries from the
// earlier walk would be skipped.
int walk_il_entry(void* entry, il_entry_kind kind) { return visit_a(entry, kind); }
int walk_il_entry_b(void* entry, il_entry_kind kind) { return visit_b(entry, kind); }
int walk_il_entry_c(void* entry, il_entry_kind kind) { return visit_c(entry, kind); }

// Rewrites the pointers held by one entry, without visiting what they point to and without
// touching its walk number. Kinds out of range and null entries are ignored.
void remap_entry_pointers(il_entry_kind kind, void* entry) {
  if (kind < 1 || kind >= iek_count || !entry) return;
  visitor<mode_p> v;
  fields_of(v, entry, kind);
  // Links lying behind the last field handled are still waiting at this point, and null releases
  // them. Without this call they would keep their old values. visit_entry needs no such step
  // because its modes register no links.
  v.flush_chains_before(nullptr);
}

// For a string constant the given length is passed on as it is. For other texts it is measured and
// includes the terminator, so "abc" is reported as 4 and the length argument is ignored. The null
// test has to precede strlen.
void apply_walk_string_hook(size_t length, char* text, il_entry_kind kind) {
  if (!text || !il_walk.string_hook) return;
  il_walk.string_hook(text, kind, kind == iek_string_text ? length : std::strlen(text) + 1);
}

// Goes through the per-kind lists of the current translation unit and visits each entry on them.
// Entries already reached through the scopes return at once in a walk without a filter, so this
// picks up the ones nothing else led to.
void walk_all_kind_lists() {
  il_kind_list* lists = il_kind_lists_of(current_tu);
  for (il_entry_kind kind : listed_kinds) {
    // Keeps the address of the link and not the entry, so that the hook's replacement is written
    // into the head or into the previous entry. Here the pointer hook is used, although these are
    // links of a list.
    void** link = &lists[kind].head;
    while (*link) {
      if (il_walk.pointer_hook) *link = il_walk.pointer_hook(*link, kind);
      // The hook may end the list by returning null, which has now been stored in the link.
      if (!*link) break;
      void* entry = *link;
      visit_a(entry, kind);
      // Taken from the replaced entry and after its visit, so the walk follows the new chain and
      // includes entries appended during the visit.
      link = &il_next_of_kind(entry);
    }
  }
}

// The same lists in the same order for walker C, with no hooks and no changes to the links. The
// successor is again read after the visit.
void walk_all_kind_lists_c() {
  il_kind_list* lists = il_kind_lists_of(current_tu);
  for (il_entry_kind kind : listed_kinds)
    for (void* entry = lists[kind].head; entry; entry = il_next_of_kind(entry))
      visit_c(entry, kind);
}

// Walks everything belonging to the current translation unit with walker A: first the tree under
// the file scope, then the roots that hang on no scope, with the per-kind lists in between.
// Callers of the two walks should note that walk_region_il takes its hooks in a different order.
void walk_tu_il(walk_pointer_fn pointer_hook, walk_post_fn post_visit_hook,
                walk_string_fn string_hook, walk_link_fn link_hook, walk_filter_fn filter) {
  typeref_rewrite_scope rewriting;  // the hooks may re-aim typerefs in place
  // Saves the walk number and toggle along with the hooks, so an outer walk continues with its own
  // marks. The function has no early return between this and the restore at the end.
  il_walk_state saved = il_walk;
  il_walk.pointer_hook = pointer_hook;
  il_walk.post_visit_hook = post_visit_hook;
  il_walk.string_hook = string_hook;
  il_walk.link_hook = link_hook;
  il_walk.pre_visit_filter = filter;
  // File-scope entries are the very subject of this walk, so they must be entered and not merely
  // listed.
  il_walk.descend_file_scope = 1;
  // The root is hooked before its flag is read below, as the toggle has to be based on the entry
  // that will really be walked. No other field routine hooks this global.
  if (pointer_hook && file_scope_il_scope)
    file_scope_il_scope = static_cast<il_scope*>(pointer_hook(file_scope_il_scope, iek_scope));
  set_root_words(file_scope_il_scope);
  if (file_scope_il_scope) visit_a(file_scope_il_scope, iek_scope);
  // A visitor used without an entry: it applies the ordinary list, reference and text steps to
  // global roots. It shares the walk number set above, so entries the scope tree has covered
  // aren't entered again when no filter is set.
  visitor<mode_a> v;
  v.L(source_file_list, iek_source_file, &il_source_file::next_sibling);
  v.R(il_roots.main_routine, iek_routine);
  v.T(il_roots.texts[0], iek_other_text);
  v.T(il_roots.texts[1], iek_other_text);
  v.L(il_roots.orphaned_headers, iek_scope_orphaned_list_header,
      &il_scope_orphaned_list_header::next);
  walk_all_kind_lists();
  v.L(il_roots.macros, iek_macro, &il_macro::next);
  v.L(line_map_list, iek_line_map_entry, &line_map_entry::next);
  v.L(il_roots.scopeless_types, iek_type, &il_type::next);
  v.L(il_roots.name_pairs, iek_name_pair, &il_name_pair::next);
  il_walk = saved;
}

// Walks the contents of one region from its scope. Entries in the file-scope region that it runs
// into are listed and not entered, unless a filter is given, in which case that decision is the
// filter's.
void walk_region_il(int region, walk_post_fn post_visit_hook, walk_string_fn string_hook,
                    walk_pointer_fn pointer_hook, walk_link_fn link_hook, walk_filter_fn filter) {
  typeref_rewrite_scope rewriting;  // the hooks may re-aim typerefs in place
  il_scope* root = scope_of_region(region);
  // Leaves before any state is changed, so a region without a scope has no effect on an outer
  // walk.
  if (!root) return;
  il_walk_state saved = il_walk;
  il_walk.pointer_hook = pointer_hook;
  il_walk.post_visit_hook = post_visit_hook;
  il_walk.string_hook = string_hook;
  il_walk.link_hook = link_hook;
  il_walk.pre_visit_filter = filter;
  // Keeps the walk inside the region; with 1 a single reference visited as an owned child could
  // lead it through the file scope.
  il_walk.descend_file_scope = 0;
  set_root_words(root);
  visit_a(root, iek_scope);
  il_walk = saved;
}

// Visits one entry and what it owns with the copying hooks. Since the post-visit hook runs after
// the children, owned entries are copied before the entry that contains them. Pointers are not
// rewritten during this walk; remap_entry_to_primary does that for one entry at a time.
void walk_entry_copying_to_primary(void* entry, il_entry_kind kind) {
  typeref_rewrite_scope rewriting;  // the hooks may re-aim typerefs in place
  il_walk_state saved = il_walk;
  il_walk.pointer_hook = nullptr;
  il_walk.link_hook = nullptr;
  il_walk.string_hook = multi_unit_hooks.copy_text_to_primary;
  il_walk.post_visit_hook = multi_unit_hooks.copy_entry_onto_primary;
  il_walk.pre_visit_filter = multi_unit_hooks.copy_filter;
  il_walk.tu_local_only = il_is_secondary_tu_entry(entry) ? 1 : 0;
  // Taken from the starting entry itself: if it lies in the file-scope region the walk must be
  // allowed to enter that region, or the default check would turn the very first entry away.
  il_walk.descend_file_scope = il_in_file_scope_region(entry) ? 1 : 0;
  // Set here directly and not through set_root_words, so the toggle keeps the caller's value.
  il_walk.walk_number = begin_walk_number();
  visit_a(entry, kind);
  il_walk = saved;
}

// Exchanges the two hooks that the pointer visitor uses, runs it over the one entry and puts them
// back. The rest of il_walk isn't needed, since nothing is visited and no string hook is called,
// so this can be used from inside another walk.
void remap_entry_to_primary(void* entry, il_entry_kind kind) {
  typeref_rewrite_scope rewriting;  // the hooks may re-aim typerefs in place
  walk_pointer_fn saved_pointer = il_walk.pointer_hook;
  walk_link_fn saved_link = il_walk.link_hook;
  il_walk.pointer_hook = multi_unit_hooks.remap_pointer_to_primary;
  il_walk.link_hook = multi_unit_hooks.remap_link_to_primary;
  remap_entry_pointers(kind, entry);
  il_walk.pointer_hook = saved_pointer;
  il_walk.link_hook = saved_link;
}

// Returns the hooks and switches to their initial values. The last walk number is deliberately
// untouched by this: the next walk continues the count, so marks left in entries by earlier walks
// aren't mistaken for its own.
void reset_il_walkers() {
  il_walk = il_walk_state{};
  marking_descends_all = 0;
}
