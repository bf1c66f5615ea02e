/*
 * Scans initializer clauses, parenthesized initializers and braced lists into linked list
 * elements, with designators stored as elements of their own ahead of the value they apply to.
 * Given a deferral holder, a list longer than braced_list_chunk is cut: the rest stays in the
 * token stream, and a deferred element at the tail points to a record of how to go on. Expanding
 * that element resumes the scan at the current token, so the tokens must still stand where the cut
 * left them. The record also restores the memory region and the kind of expression context, since
 * the caller's may differ by then.
 */
#include "cfe/expr/braced_init.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/assignment_operators.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/expr/expr_modes.h"
#include "cfe/expr/expr_scanner.h"
#include "cfe/expr/expr_support.h"
#include "cfe/expr/pending_services.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand.h"
#include "cfe/types/target_int.h"
#include "com/driver/not_built.h"

namespace {

// The state of a list that was cut off: the list element, the last element
// scanned before the cut, the record of a nested list that was cut inside
// it, and what the resumed scan needs (the region, the context kind).
struct deferred_part {
  // Set when the cut happened inside a nested list; that list has to be finished before this one
  // can go on.
  deferred_part* inner;
  expr_list_element* list;
  expr_list_element* last;
  expr_list_element* element;  // the kind-3 element that stands for the rest
  deferral_holder* holder;
  int region;
  uint8_t context_kind;
  bool static_initializer;
  // True lets the expansion free the elements in front of the deferred one;
  // expand_last_deferred_part turns it off to keep the whole list.
  bool owner;
  bool done;
  bool comma_consumed;  // cut before an element: its "," already read
};

// Valid for a deferred element alone: in a designator element the same slot holds the designator's
// form.
deferred_part* record_of(expr_list_element* e) {
  return reinterpret_cast<deferred_part*>(e->designator[0]);
}

// A null *last means an empty list, so e becomes the head. Callers have to keep *last at the true
// tail, or the elements after it would be cut off.
void append(expr_list_element* list, expr_list_element** last, expr_list_element* e) {
  e->next = nullptr;
  if (*last)
    (*last)->next = e;
  else
    list->nested = e;
  *last = e;
}

bool starts_designator_or_element(token_kind k) {
  return token_starts_expression(k) || k == tok_dot;
}

// "[" at the start of an element: an array designator, unless lambdas are
// enabled and the bracket is a lambda introducer.
bool bracket_starts_designator() { return !(ex_cplusplus() && ex_option(opt_lambdas)); }

bool designator_index(il_constant* value) {
  if (!scan_integral_constant_expression_simple(value)) return false;
  // A value that depends on a template parameter has no number yet, so it is refused before the
  // sign test and before index_value reads it.
  if (value->kind == ck_template_param) {
    expr_error_at(2061, &current_token.position);
    return false;
  }
  if (constant_is_signed(value) && compare_constant_with_signed(value, 0) < 0) {
    expr_error_at(176, &current_token.position);
    return false;
  }
  return true;
}

uintptr_t index_value(const il_constant* c) {
  int flag = 0;
  return static_cast<uintptr_t>(constant_value_as_unsigned(c, &flag).bits);
}

// The three slots hold the form and a range. A field designator puts its identifier pointer in low
// and 0 in high; a single index has low equal to high.
expr_list_element* make_designator(uintptr_t form, uintptr_t low, uintptr_t high,
                                   const source_position& pos) {
  expr_list_element* d = alloc_list_element(elk_designator);
  d->designator[0] = form;
  d->designator[1] = low;
  d->designator[2] = high;
  d->designator_position = pos;
  return d;
}

// The designators in front of an element, appended to the list; true when
// there were any.
bool scan_designation(expr_list_element* list, expr_list_element** last) {
  bool any = false;
  bool extended = ex_option(opt_extended_designators);
  bool report = ex_gnu_mode() && ex_option(opt_report_gnu_extensions);
  // GNU "name:".
  if (extended && current_token.kind == tok_identifier) {
    std::uint32_t serial;
    // An identifier can also begin an ordinary expression, so the colon is looked for without
    // consuming anything.
    if (peek_token_kind(&serial, nullptr) == tok_colon) {
      source_position pos = current_token.position;
      if (report) warning_at(1705, &pos);
      append(list, last, make_designator(dsg_field,
                                         reinterpret_cast<uintptr_t>(current_token.locator.identifier),
                                         0, pos));
      next_token();
      next_token();
      return true;
    }
  }
  bool ordinary_reported = false;
  for (;;) {
    source_position pos = current_token.position;
    if (current_token.kind == tok_dot) {
      // A leading "." without a name after it is left in place for the expression scan. After an
      // earlier designator the same thing is error 40.
      if (!any) {
        std::uint32_t serial;
        if (peek_token_kind(&serial, nullptr) != tok_identifier) break;
      }
      next_token();
      if (current_token.kind != tok_identifier) {
        error_at(40, &current_token.position);
        return any;
      }
      append(list, last, make_designator(dsg_field,
                                         reinterpret_cast<uintptr_t>(current_token.locator.identifier),
                                         0, pos));
      next_token();
    } else if (current_token.kind == tok_lbracket && bracket_starts_designator()) {
      next_token();
      il_constant low, high;
      bool good = designator_index(&low);
      // [3] becomes the range 3 to 3, and the extended form [2 ... 5] replaces high with 5. A
      // reversed range such as [5 ... 2] is reported and adds no designator, but "]" is still
      // consumed to keep the scan in step.
      high = low;
      if (extended && current_token.kind == tok_ellipsis) {
        next_token();
        bool good_high = designator_index(&high);
        if (good && good_high && compare_integer_constants(&high, &low) < 0) {
          error_at(958, &pos);
          good = false;
        }
        good = good && good_high;
      }
      require_token(tok_rbracket, 17);
      if (good)
        append(list, last, make_designator(dsg_index, index_value(&low), index_value(&high), pos));
    } else {
      break;
    }
    if (report && !ordinary_reported && (ex_cplusplus() || !ex_c99())) {
      warning_at(1704, &pos);
      ordinary_reported = true;
    }
    any = true;
  }
  if (!any) return false;
  if (extended && current_token.kind == tok_colon) {
    error_at(957, &current_token.position);
    next_token();
    return true;
  }
  if (current_token.kind == tok_equal) {
    next_token();
  } else if (!(ex_gnu_c() && ex_gnu_version() < 40000)) {
    error_at(704, &current_token.position);
  }
  return true;
}

// The element loop of a list, from the current token; answers the record
// when the list was cut (the rest left in the token stream).
deferred_part* scan_list_elements(expr_list_element* list, expr_list_element** last,
                                  bool static_initializer, deferral_holder* holder,
                                  deferred_part* resumed, bool first_element) {
  int count = 0;
  bool first = first_element;
  for (;;) {
    if (!first) {
      if (current_token.kind == tok_comma) {
        next_token();
      } else if (current_token.kind == tok_rbrace || current_token.kind == tok_end_of_source ||
                 !starts_designator_or_element(current_token.kind)) {
        break;
      } else if (current_token.kind == tok_lbrace) {
        std::uint32_t serial;
        token_kind after = peek_token_kind(&serial, nullptr);
        if (after == tok_rbrace || after == tok_comma) break;
        error_at(254, &current_token.position);
      } else {
        error_at(254, &current_token.position);
      }
    }
    first = false;
    // Ends an empty list and also accepts a trailing comma. As this comes before the count, a list
    // with exactly braced_list_chunk elements is not cut.
    if (current_token.kind == tok_rbrace) break;
    // Without a holder a list is never cut here. The count starts anew in each call, so each
    // resumed scan may read another full chunk, and designators are not counted.
    if (holder && ++count > braced_list_chunk) {
      deferred_part* rec = resumed;
      if (!rec) {
        rec = static_cast<deferred_part*>(alloc_in_region(sizeof(deferred_part), current_region));
        rec->owner = true;
      }
      rec->list = list;
      rec->last = *last;
      rec->holder = holder;
      rec->region = current_region;
      rec->context_kind = curr_expr_context ? curr_expr_context->kind : eck_evaluated;
      rec->static_initializer = static_initializer;
      rec->done = false;
      rec->inner = nullptr;
      rec->comma_consumed = true;
      expr_list_element* d = alloc_list_element(elk_deferred);
      d->designator[0] = reinterpret_cast<uintptr_t>(rec);
      rec->element = d;
      append(list, last, d);
      // A provisional position; close_list sets the real one when the closing brace is reached.
      list->close_brace = list->open_brace;
      holder->has_deferred_parts = true;
      return rec;
    }
    if (ex_option(opt_designators) || ex_c99()) {
      if (scan_designation(list, last)) list->element_flags |= elf_has_designators;
    }
    expr_list_element* clause;
    if (current_token.kind == tok_lbrace) {
      expr_list_element* sub = scan_braced_init_list(static_initializer, holder);
      append(list, last, sub);
      // A nested list that was cut makes this one return at once.
      expr_list_element* tail = sub->nested;
      while (tail && tail->next) tail = tail->next;
      if (tail && tail->kind == elk_deferred) {
        deferred_part* inner = record_of(tail);
        deferred_part* rec =
            static_cast<deferred_part*>(alloc_in_region(sizeof(deferred_part), current_region));
        rec->owner = true;
        rec->inner = inner;
        rec->list = list;
        rec->last = *last;
        rec->holder = holder;
        rec->region = current_region;
        rec->context_kind = curr_expr_context ? curr_expr_context->kind : eck_evaluated;
        rec->static_initializer = static_initializer;
        // The cut came after a whole nested element, so the resumed loop must first expect a
        // comma. A cut by count comes after the comma, which is why that case sets true.
        rec->comma_consumed = false;
        expr_list_element* d = alloc_list_element(elk_deferred);
        d->designator[0] = reinterpret_cast<uintptr_t>(rec);
        rec->element = d;
        append(list, last, d);
        return rec;
      }
      continue;
    }
    clause = scan_initializer_clause(static_initializer, true);
    append(list, last, clause);
  }
  return nullptr;
}

void close_list(expr_list_element* list) {
  list->close_brace = current_token.position;
  require_token(tok_rbrace, 67);
}

}  // namespace

expr_list_element* scan_initializer_clause(bool static_initializer, bool braced_allowed) {
  operand o;
  // An operand scanned earlier is taken before the current token is looked at, because that token
  // already lies beyond it.
  if (take_prescanned_operand(&o)) return make_operand_element(&o);
  if (current_token.kind == tok_lbrace && (braced_allowed || ex_cxx_generalized_initializers()))
    return scan_braced_init_list(static_initializer, nullptr);
  // The initializer of a static object is folded as it is read, so that
  // address arithmetic under a cast ((long)&((T*)0)->m) is still a constant
  // when the cast converts it; its constant rules apply at the conversion.
  expr_context ctx;
  if (static_initializer) {
    push_expr_context(&ctx, eck_evaluated);
    ctx.fold = 1;
  }
  scan_expression_token(&o, nullptr, prec_whole, sef_comma_ends);
  if (static_initializer) pop_expr_context();
  return make_operand_element(&o);
}

unsigned scan_parenthesized_initializers(expr_list* list, bool braced_allowed) {
  // Both tokens are raised as stops so that recovery from a bad clause halts at the next comma or
  // parenthesis. Each raise needs its matching lower below, and so the loop leaves by break and
  // not by return.
  raise_stop_token(tok_comma);
  raise_stop_token(tok_rparen);
  unsigned status = 0;
  if (current_token.kind != tok_rparen) {
    for (;;) {
      expr_list_element* e = scan_initializer_clause(false, braced_allowed);
      if (!e) {
        status |= pil_unreadable;
        break;
      }
      e->element_flags |= elf_in_parenthesized;
      if (e->kind == elk_operand && element_is_error_operand(e)) status |= pil_error_operand;
      list_add(list, e, false);
      if (current_token.kind != tok_comma) break;
      next_token();
    }
  }
  lower_stop_token(tok_rparen);
  lower_stop_token(tok_comma);
  if (!require_token(tok_rparen, 18)) status |= pil_unclosed;
  return status;
}

expr_list_element* scan_braced_init_list(bool static_initializer, deferral_holder* holder) {
  check_nesting_depth("initializer list");
  raise_context_paren_depth();
  expr_list_element* list = alloc_list_element(elk_braced_list);
  list->open_brace = current_token.position;
  next_token();
  expr_list_element* last = nullptr;
  deferred_part* cut = scan_list_elements(list, &last, static_initializer, holder, nullptr, true);
  // A cut list has not reached its closing brace yet; the resumed scan closes it. The parenthesis
  // depth is lowered in both cases, and resume raises it again.
  if (!cut) close_list(list);
  lower_context_paren_depth();
  return list;
}

expr_list_element* scan_braced_init_list_plain(bool static_initializer) {
  return scan_braced_init_list(static_initializer, nullptr);
}

void scan_braced_operand(operand* result) {
  source_position pos = current_token.position;
  expr_list_element* list = scan_braced_init_list_plain(false);
  make_braced_list_operand(result, list);
  result->position = pos;
}

namespace {

// Resumes the scan of a cut list; true when it was cut again. *filled
// tells whether the deferred element holds a new element afterwards.
bool resume(deferred_part* rec, bool* filled) {
  *filled = false;
  check_nesting_depth("initializer list");
  if (rec->inner && !rec->inner->done) {
    bool inner_filled;
    if (resume(rec->inner, &inner_filled)) return true;
  }
  expr_list_element* list = rec->list;
  // Read before the scan, because a further cut by count stores a new deferred element in the same
  // record.
  expr_list_element* d = rec->element;
  // The elements scanned now go where the deferred element stands.
  expr_list_element* before = rec->last;
  expr_list_element* last = before;
  if (before)
    before->next = nullptr;
  else
    list->nested = nullptr;
  raise_context_paren_depth();
  deferred_part* cut = scan_list_elements(list, &last, rec->static_initializer, rec->holder,
                                          rec, rec->comma_consumed);
  if (!cut) close_list(list);
  lower_context_paren_depth();
  // The first new element moves into the deferred element's record, so
  // that the walker's pointer to it stays valid.
  expr_list_element* first_new = before ? before->next : list->nested;
  if (first_new && first_new != d) {
    expr_list_element* rest = first_new->next;
    bool was_last = last == first_new;
    *d = *first_new;
    d->next = rest;
    if (before)
      before->next = d;
    else
      list->nested = d;
    if (was_last) last = d;
    // If the new record names the moved element as its last one, it has to follow the move, or the
    // next resume would link onto a freed element.
    if (cut && cut->last == first_new) cut->last = d;
    // The content now belongs to d, so the old element is emptied before it is freed to keep the
    // release away from the nested list and holder that d took over.
    first_new->kind = elk_designator;
    first_new->holder = nullptr;
    first_new->nested = nullptr;
    free_list_element(first_new);
    *filled = true;
  } else if (first_new == d) {
    *filled = true;
  }
  rec->done = cut == nullptr;
  return cut != nullptr;
}

// Drops the elements before the deferred one and makes that one the head. With last null, resume
// then appends from the start of the list.
void release_consumed(deferred_part* rec) {
  expr_list_element* list = rec->list;
  expr_list_element* e = list->nested;
  while (e && e != rec->element) {
    expr_list_element* next = e->next;
    free_list_element(e);
    e = next;
  }
  list->nested = rec->element;
  rec->last = nullptr;
}

}  // namespace

expr_list_element* expand_deferred_init_list_part(expr_list_element* element) {
  deferred_part* rec = record_of(element);
  if (rec->owner) release_consumed(rec);
  int saved_region = current_region;
  set_current_region(rec->region);
  expr_context ctx;
  push_expr_context(&ctx, static_cast<expr_context_kind>(rec->context_kind));
  bool filled = false;
  bool cut_again = resume(rec, &filled);
  pop_expr_context();
  restore_region(saved_region);
  // The flag stays set while another cut is pending, so it is cleared only when the scan came to
  // its end.
  if (!cut_again && rec->holder) rec->holder->has_deferred_parts = false;
  // Null means that resume put no new element in the deferred one's place, as when only the
  // closing brace was left.
  return filled ? element : nullptr;
}

// Each pass finds the tail anew, since an expansion may end in another deferred element. Ownership
// is turned off every time because a new cut can bring a new record with it set.
void expand_last_deferred_part(expr_list_element* list) {
  for (;;) {
    expr_list_element* tail = list->nested;
    while (tail && tail->next) tail = tail->next;
    if (!tail || tail->kind != elk_deferred) return;
    record_of(tail)->owner = false;
    expand_deferred_init_list_part(tail);
  }
}
