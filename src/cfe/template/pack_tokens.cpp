#include "cfe/template/pack_tokens.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/types/target_desc.h"
#include "com/driver/not_built.h"

namespace {

// A pack of a class template carried into a member template's pattern
// that also expands the member template's own pack: "Name#n<count>",
// expanded with it when the member template's instances are made. Answers
// the length of the pack's own name and the count, or -1.
int carried_pack_count(const char* text, std::size_t* name_length) {
  const char* mark = std::strrchr(text, '#');
  if (!mark || mark[1] != 'n' || !mark[2]) return -1;
  int count = 0;
  for (const char* c = mark + 2; *c; ++c) {
    if (*c < '0' || *c > '9' || count > 100000) return -1;
    count = count * 10 + (*c - '0');
  }
  *name_length = static_cast<std::size_t>(mark - text);
  return count;
}

// A pack's name as written (a carried pack's without its count).
std::string shown_name(const identifier_entry* pack) {
  std::size_t length = std::strlen(pack->name);
  carried_pack_count(pack->name, &length);
  return std::string(pack->name, length);
}

identifier_entry* carried_pack_identifier(const identifier_entry* pack, int count) {
  std::string name = std::string(pack->name) + "#n" + std::to_string(count);
  return intern_identifier(name.c_str(), name.size());
}

}  // namespace

identifier_entry* pack_element_identifier(const identifier_entry* pack, int index) {
  // "#" keeps the name apart from anything the source can spell; a carried
  // pack's elements are those of the pack it stands for.
  std::string name = shown_name(pack) + "#" + std::to_string(index);
  return intern_identifier(name.c_str(), name.size());
}

identifier_entry* alignas_pack_marker() {
  static identifier_entry* marker = nullptr;
  if (!marker) marker = intern_identifier("alignas#pack", 12);
  return marker;
}

namespace {

bool is_identifier(const cached_token* t) {
  return t && t->kind == tok_identifier && t->payload_kind == cp_locator && t->payload.locator.identifier;
}

struct pack_walk {
  std::deque<instance_pack> packs;  // grows while its elements are pointed at
  bool checking;  // a template's own tokens: element counts unknown
  bool repeated = false;  // a pattern was written out more than once
  std::vector<cached_token*> out;
  std::vector<cached_token*> dropped;  // freed at the end
  // Packs of templates declared inside these tokens (a member template's):
  // expanded when that template's instances are made. A function parameter
  // pack of one ends with its declaration (the brace depth it was declared
  // at; -1 for a template parameter pack): a later member may declare a
  // parameter of that name over this template's own pack.
  struct inner_pack {
    const identifier_entry* name;
    int depth;
  };
  std::vector<inner_pack> inner;
  // Function parameter packs declared here, with the brace depth of their
  // declaration: their names end with it (another member may declare a
  // parameter of the same name).
  struct scoped_pack {
    std::size_t pack;   // in packs
    int depth;
    std::size_t from;   // the output after its declaration
  };
  std::vector<scoped_pack> scoped;
  int depth = 0;

  void end_scoped_packs() {
    while (!inner.empty() && inner.back().depth == depth) inner.pop_back();
    while (!scoped.empty() && scoped.back().depth == depth) {
      instance_pack& p = packs[scoped.back().pack];
      if (checking) report_unexpanded(&p, scoped.back().from);
      p.name = nullptr;
      scoped.pop_back();
    }
  }

  // Checking: error 2074 at the first use of each pack (of only, when
  // given) in the output that no "..." expanded.
  std::vector<const identifier_entry*> reported;
  void report_unexpanded(const instance_pack* only, std::size_t from) {
    for (std::size_t i = from; i < out.size(); ++i) {
      instance_pack* p = pack_at(i);
      if (!p || (only && p != only)) continue;
      bool again = false;
      for (const identifier_entry* r : reported) again = again || r == p->name;
      if (again) continue;
      reported.push_back(p->name);
      error_at_str(2074, &out[i]->position, p->name->name);
    }
  }

  bool is_inner(const cached_token* t) const {
    if (!is_identifier(t)) return false;
    for (const inner_pack& p : inner)
      if (p.name == t->payload.locator.identifier) return true;
    return false;
  }

  instance_pack* pack_named(const cached_token* t) {
    if (!is_identifier(t)) return nullptr;
    for (instance_pack& p : packs)
      if (p.name == t->payload.locator.identifier) return &p;
    std::size_t length = 0;
    const int carried = carried_pack_count(t->payload.locator.identifier->name, &length);
    if (carried < 0) return nullptr;
    packs.push_back(instance_pack{t->payload.locator.identifier, checking ? -1 : carried});
    return &packs.back();
  }

  // Whether the identifier at out[i] names a pack (a member name after
  // "." "->" or "::" names none).
  instance_pack* pack_at(std::size_t i) {
    if (i > 0) {
      token_kind before = out[i - 1]->kind;
      if (before == tok_dot || before == tok_arrow || before == tok_colon_colon) return nullptr;
    }
    return pack_named(out[i]);
  }

  cached_token* copy_naming(const cached_token* t, identifier_entry* id) {
    cached_token* c = copy_cached_token(t);
    c->payload_kind = cp_locator;
    c->payload.locator = empty_name_locator;
    c->payload.locator.identifier = id;
    c->payload.locator.position = t->position;
    return c;
  }

  // The first token of the pattern that ends at the end of out: the
  // element of the enclosing list ("(" "," "<" "{" "[" and the like).
  std::size_t pattern_start() { return pattern_start_before(out.size()); }
  std::size_t pattern_start_before(std::size_t end) {
    int brackets = 0;
    int angles = 0;
    for (std::size_t j = end; j-- > 0;) {
      token_kind k = out[j]->kind;
      if (k == tok_rparen || k == tok_rbracket || k == tok_rbrace) {
        ++brackets;
      } else if (k == tok_lparen || k == tok_lbracket || k == tok_lbrace) {
        if (brackets == 0) return j + 1;
        --brackets;
      } else if (brackets == 0) {
        if (k == tok_greater) {
          ++angles;
        } else if (k == tok_shift_right) {
          angles += 2;
        } else if (k == tok_less) {
          if (angles == 0) return j + 1;
          --angles;
        } else if (angles == 0 && (k == tok_comma || k == tok_semicolon || k == tok_colon || k == tok_equal)) {
          return j + 1;
        }
      }
    }
    return 0;
  }

  void emit_count(const cached_token* at, long count) {
    cached_token* t = alloc_cached_token(at->position, at->serial, tok_int_constant);
    t->capture_serial = at->capture_serial;
    t->owner = t;
    t->payload_kind = cp_constant;
    t->payload.constant = alloc_cached_constant();
    init_constant(t->payload.constant, ck_integer);
    il_type* size_type = get_integer_type(TARG_SIZE_T_INT_KIND);
    set_integer_constant(t->payload.constant, static_cast<std::uint32_t>(count), 0, size_type->integer.int_kind);
    t->payload.constant->type = size_type;
    out.push_back(t);
  }

  // "sizeof" "..." "(" name ")" at in[k]: the count of the pack; answers
  // the tokens used (0: not this form).
  std::size_t size_query(const std::vector<cached_token*>& in, std::size_t k) {
    if (k + 4 >= in.size() || in[k + 1]->kind != tok_ellipsis || in[k + 2]->kind != tok_lparen ||
        in[k + 4]->kind != tok_rparen)
      return 0;
    if (is_inner(in[k + 3])) {
      // Counted when the inner template's instance is made.
      for (std::size_t i = k; i < k + 5; ++i) out.push_back(in[i]);
      return 5;
    }
    instance_pack* p = pack_named(in[k + 3]);
    if (!p) {
      error_at(2168, &in[k + 3]->position);
      emit_count(in[k], 0);
    } else {
      emit_count(in[k], checking ? 1 : p->count);
    }
    for (std::size_t i = k; i < k + 5; ++i) dropped.push_back(in[i]);
    return 5;
  }

  // The "..." at in[k] ends a pattern: written out once per element.
  // Answers the further input tokens used (a declared name after it).
  std::size_t expand(const std::vector<cached_token*>& in, std::size_t k) {
    cached_token* ellipsis = in[k];
    // "(...)" and ", ..." are the C ellipsis of a parameter list.
    if (out.empty() || out.back()->kind == tok_lparen || out.back()->kind == tok_comma) {
      out.push_back(ellipsis);
      return 0;
    }
    std::size_t start = pattern_start();
    std::vector<instance_pack*> used;
    bool uses_inner = false;
    // An inner pack that a "..." inside the pattern expands already
    // ("tuple<A...>" in "R<Mu<B>(B, tuple<A...>)>::type...") leaves the
    // pattern this template's: it is written out now.
    std::vector<bool> expanded_inside(out.size() - start, false);
    for (std::size_t e = out.size(); e-- > start;)
      if (out[e]->kind == tok_ellipsis)
        for (std::size_t i = std::max(start, pattern_start_before(e)); i < e; ++i) expanded_inside[i - start] = true;
    for (std::size_t i = start; i < out.size(); ++i) {
      if (instance_pack* p = pack_at(i)) used.push_back(p);
      uses_inner = uses_inner || (is_inner(out[i]) && !expanded_inside[i - start]);
    }
    if (used.empty()) {
      // An inner template's expansion, or reported where it is read (no
      // pack in the pattern). "U... u" declares an inner pack too; so does
      // "int... I", a non-type parameter pack of a template declared inside.
      if (k + 1 < in.size() && is_identifier(in[k + 1]))
        inner.push_back(inner_pack{in[k + 1]->payload.locator.identifier, uses_inner ? depth : -1});
      out.push_back(ellipsis);
      return 0;
    }
    if (uses_inner && !checking) {
      // Expanded with the member template's packs, by its instances: this
      // template's packs go into the pattern with their counts.
      for (std::size_t i = start; i < out.size(); ++i)
        if (instance_pack* p = pack_at(i)) {
          dropped.push_back(out[i]);
          out[i] = copy_naming(out[i], carried_pack_identifier(p->name, p->count));
        }
      if (k + 1 < in.size() && is_identifier(in[k + 1]) && !pack_named(in[k + 1]))
        inner.push_back(inner_pack{in[k + 1]->payload.locator.identifier, depth});
      out.push_back(ellipsis);
      return 0;
    }
    int count = used[0]->count;
    for (instance_pack* p : used)
      if (p->count != count && !checking) {
        error_at_str_str(2076, &ellipsis->position, shown_name(used[0]->name).c_str(), shown_name(p->name).c_str());
        if (p->count < count) count = p->count;
      }
    if (checking) count = 1;
    // "Args... args": a function parameter pack named after the "...".
    cached_token* declared = nullptr;
    std::size_t used_after = 0;
    if (k + 1 < in.size() && is_identifier(in[k + 1]) && !pack_named(in[k + 1])) {
      declared = in[k + 1];
      used_after = 1;
      packs.push_back(instance_pack{declared->payload.locator.identifier, count});
      scoped.push_back(scoped_pack{packs.size() - 1, depth, 0});
    }
    std::vector<cached_token*> pattern(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    std::vector<bool> is_pack(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) is_pack[i] = pack_at(start + i) != nullptr;
    // "alignas(A...)": the list of elements (none, one or more) goes after
    // a hidden name that tells it from an operand list written by hand.
    bool alignment_list = start >= 2 && out[start - 1]->kind == tok_lparen && out[start - 2]->kind == tok_alignas &&
                          !declared && k + 1 < in.size() && in[k + 1]->kind == tok_rparen;
    out.resize(start);
    if (alignment_list) {
      cached_token* marker = copy_naming(ellipsis, alignas_pack_marker());
      marker->kind = marker->read_kind = tok_identifier;
      out.push_back(marker);
      repeated = true;  // fresh serials: the marker takes the "..."'s place ahead of the pattern
    }
    if (count == 0) {
      // The element and its separating comma go.
      if (!out.empty() && out.back()->kind == tok_comma) {
        dropped.push_back(out.back());
        out.pop_back();
      } else if (k + 1 + used_after < in.size() && in[k + 1 + used_after]->kind == tok_comma) {
        ++used_after;
        dropped.push_back(in[k + used_after]);
      }
    }
    repeated = repeated || count > 1;
    for (int e = 0; e < count; ++e) {
      if (e > 0) {
        cached_token* comma = alloc_cached_token(ellipsis->position, ellipsis->serial, tok_comma);
        comma->capture_serial = ellipsis->capture_serial;
        comma->owner = comma;
        comma->from_pack_expansion = !checking;
        out.push_back(comma);
      }
      const std::size_t element_start = out.size();
      for (std::size_t i = 0; i < pattern.size(); ++i) {
        const cached_token* t = pattern[i];
        out.push_back(is_pack[i] ? copy_naming(t, pack_element_identifier(t->payload.locator.identifier, e))
                                 : copy_cached_token(t));
      }
      if (declared) out.push_back(copy_naming(declared, pack_element_identifier(declared->payload.locator.identifier, e)));
      // A function parameter written out so is no parameter without a
      // default after a default ("f(int = 1, T...)").
      for (std::size_t i = element_start; i < out.size(); ++i) out[i]->from_pack_expansion = !checking;
    }
    dropped.insert(dropped.end(), pattern.begin(), pattern.end());
    dropped.push_back(ellipsis);
    if (declared) {
      dropped.push_back(declared);
      scoped.back().from = out.size();
    }
    return used_after;
  }

  void run(const token_cache* tokens) {
    std::vector<cached_token*> in;
    for (const cached_token* t = tokens->first; t; t = t->next)
      if (t->kind != tok_end_of_source) in.push_back(copy_cached_token(t));
    for (std::size_t k = 0; k < in.size(); ++k) {
      if (in[k]->kind == tok_sizeof) {
        if (std::size_t n = size_query(in, k)) {
          k += n - 1;
          continue;
        }
      }
      // "class... U" / "typename... U": a pack of a template declared inside.
      if ((in[k]->kind == tok_class || in[k]->kind == tok_typename) && k + 2 < in.size() &&
          in[k + 1]->kind == tok_ellipsis && is_identifier(in[k + 2])) {
        inner.push_back(inner_pack{in[k + 2]->payload.locator.identifier, -1});
        out.push_back(in[k]);
        out.push_back(in[k + 1]);
        out.push_back(in[k + 2]);
        k += 2;
        continue;
      }
      if (in[k]->kind == tok_ellipsis) {
        k += expand(in, k);
        continue;
      }
      out.push_back(in[k]);
      // A declaration ends at its ";" or at the "}" of its body.
      if (in[k]->kind == tok_lbrace) {
        ++depth;
      } else if (in[k]->kind == tok_rbrace) {
        --depth;
        // Not a braced member initializer ("h{0}, b(t...)", "B{t}...").
        bool initializer = k + 1 < in.size() && (in[k + 1]->kind == tok_comma || in[k + 1]->kind == tok_lbrace ||
                                                 in[k + 1]->kind == tok_ellipsis);
        if (!initializer) end_scoped_packs();
      } else if (in[k]->kind == tok_semicolon) {
        end_scoped_packs();
      }
    }
  }

  void free_dropped() {
    for (cached_token* t : dropped) {
      t->next = nullptr;
      free_cached_tokens(t);
    }
    dropped.clear();
  }
};

}  // namespace

token_cache* expand_instance_packs(const token_cache* tokens, std::vector<instance_pack> packs) {
  pack_walk w{{packs.begin(), packs.end()}, false, {}, {}, {}};
  w.run(tokens);
  w.free_dropped();
  token_cache* cache = alloc_token_cache();
  init_token_cache(cache, true);
  for (cached_token* t : w.out) {
    t->next = nullptr;
    // The copies of a pattern carry its tokens' serials, so that a later
    // element would read as one already seen: a tentative scan would not
    // capture it and put the tokens back without it ("R(A#0, )"). Fresh
    // serials in reading order (even: a split ">>" takes the odd one
    // after) keep captures whole.
    if (w.repeated) {
      token_serial_counter += 2;
      t->serial = t->capture_serial = token_serial_counter;
    }
    append_cached_token(cache, t);
  }
  append_end_token_to_cache(cache);
  return cache;
}

void check_template_pack_uses(const token_cache* tokens, std::vector<instance_pack> packs) {
  pack_walk w{{packs.begin(), packs.end()}, true, {}, {}, {}};
  w.run(tokens);
  w.report_unexpanded(nullptr, 0);
  w.free_dropped();
  for (cached_token* t : w.out) {
    t->next = nullptr;
    free_cached_tokens(t);
  }
}
