// The layout of a few hundred random structures and unions, compared with
// what the target's cross gcc gives for the same declarations (data made
// by layout_oracle.py beside this file). The front end runs in GNU C mode,
// as gcc does.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cfe/types/layout_fixture.h"

namespace {

// The four strings keep the raw text of the data file, where "-" stands for a part the field does
// not have: no name, no bit width, no array bounds or no position to compare. An aligned value of
// 0 means the field carries no aligned attribute.
struct oracle_field {
  std::string name, type, width, dims;
  uint32_t aligned = 0;
  bool packed = false;
  std::string at;
};
struct oracle_decl {
  std::string name, kind;
  uint32_t pack = 0, aligned = 0;
  bool packed = false;
  uint64_t size = 0, align = 0;
  std::vector<oracle_field> fields;
};

// The "=" is part of the compared prefix, so the key "pack" matches "pack=4" and gives "4" but
// does not match "packed=1". An empty result means the word belongs to another key, which lets the
// reader try each key on every word.
std::string value_of(const std::string& word, const char* key) {
  std::string k = std::string(key) + "=";
  return word.compare(0, k.size(), k) == 0 ? word.substr(k.size()) : std::string();
}

// If the data file cannot be opened, the first getline fails and the list comes back empty, which
// the minimum count in the test turns into a failure. Lines that begin with any other word are
// passed over.
std::vector<oracle_decl> read_oracle() {
  std::ifstream in(KORVO_TESTS_DIR "/cfe/types/layout_oracle.data");
  std::vector<oracle_decl> decls;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "decl") {
      oracle_decl d;
      std::string w;
      words >> d.name >> d.kind;
      while (words >> w) {
        if (auto v = value_of(w, "pack"); !v.empty()) d.pack = std::stoul(v);
        if (auto v = value_of(w, "packed"); !v.empty()) d.packed = v == "1";
        if (auto v = value_of(w, "aligned"); !v.empty()) d.aligned = std::stoul(v);
        if (auto v = value_of(w, "size"); !v.empty()) d.size = std::stoull(v);
        if (auto v = value_of(w, "align"); !v.empty()) d.align = std::stoull(v);
      }
      // The declaration is stored before its fields are read, so the field lines that follow
      // attach to decls.back(). A field line ahead of the first declaration is dropped.
      decls.push_back(d);
    } else if (head == "field" && !decls.empty()) {
      oracle_field f;
      std::string w;
      words >> f.name >> f.type;
      while (words >> w) {
        if (auto v = value_of(w, "width"); !v.empty()) f.width = v;
        if (auto v = value_of(w, "dims"); !v.empty()) f.dims = v;
        if (auto v = value_of(w, "aligned"); !v.empty()) f.aligned = std::stoul(v);
        if (auto v = value_of(w, "packed"); !v.empty()) f.packed = v == "1";
        if (auto v = value_of(w, "at"); !v.empty()) f.at = v;
      }
      decls.back().fields.push_back(f);
    }
  }
  return decls;
}

// Declarations whose layout the front end's rules deliberately make
// differ from gcc's; anything else that differs is a fault.
struct known_difference {
  const char* reason;
  bool (*applies)(const oracle_decl& d);
};
// The test takes the first entry that applies, so a declaration matching several rules is recorded
// under the earliest one. The lambdas capture nothing, since they must convert to plain function
// pointers.
const known_difference known_differences[] = {
    {"in GNU modes #pragma pack (and the packed attribute) does not cap the alignment of a union "
     "while the GNU ABI version is below 30300 (the default is 30200)",
     [](const oracle_decl& d) { return d.kind == "union" && (d.pack || d.packed); }},
    {"an aligned attribute on a field sets its alignment without the #pragma pack cap; gcc caps it",
     [](const oracle_decl& d) {
       if (!d.pack) return false;
       for (const oracle_field& f : d.fields)
         if (f.aligned) return true;
       return false;
     }},
    {"in GNU modes under #pragma pack an unnamed bit field raises the class alignment to the "
     "smaller of its type's alignment and the pack value; gcc ignores unnamed bit fields there",
     [](const oracle_decl& d) {
       // Only an unnamed bit field with a nonzero width counts. Width "0" is left out, so a
       // declaration whose unnamed bit fields are all of zero width is still compared under this
       // rule.
       if (!d.pack || d.packed) return false;
       for (const oracle_field& f : d.fields)
         if (f.name == "-" && f.width != "-" && f.width != "0") return true;
       return false;
     }},
    {"a packed structure keeps packing value 1 under #pragma pack; gcc lets its named bit fields "
     "raise the alignment up to the #pragma pack value",
     [](const oracle_decl& d) {
       if (!d.pack || !d.packed) return false;
       for (const oracle_field& f : d.fields)
         if (f.name != "-" && f.width != "-") return true;
       return false;
     }},
};

class LayoutOracle : public LayoutFixture {
 protected:
  // Maps a declaration's name to the type built for it, so that a later declaration can use it as
  // a field type.
  std::map<std::string, il_type*> made;

  // The built-in codes are tried first, and what is left must name a declaration that was already
  // built. A data file that uses a structure before declaring it makes at() throw
  // std::out_of_range.
  il_type* scalar(const std::string& t) {
    static const std::map<std::string, integer_kind> ints = {
        {"c", ik_char},       {"sc", ik_signed_char},       {"uc", ik_unsigned_char},
        {"s", ik_short},      {"us", ik_unsigned_short},    {"i", ik_int},
        {"ui", ik_unsigned_int}, {"l", ik_long},            {"ul", ik_unsigned_long},
        {"ll", ik_long_long}, {"ull", ik_unsigned_long_long}};
    if (auto it = ints.find(t); it != ints.end()) return get_integer_type(it->second);
    if (t == "f") return get_float_type(fk_float);
    if (t == "d") return get_float_type(fk_double);
    if (t == "ld") return get_float_type(fk_long_double);
    if (t == "b") return get_bool_type();
    if (t == "p") return make_pointer_type(get_void_type());
    return made.at(t);
  }
  il_type* field_type(const oracle_field& f) {
    il_type* t = scalar(f.type);
    if (f.dims == "-") return t;
    std::vector<std::string> dims;
    std::stringstream ss(f.dims);
    for (std::string d; std::getline(ss, d, ',');) dims.push_back(d);
    // Bounds are applied from the last to the first because the last one belongs to the innermost
    // array. For "2,3" this first makes an array of 3 elements and then an array of 2 of those, as
    // in x[2][3].
    for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
      // A flexible array and one written with bound zero both get the bound 0. Only the
      // af_written_as_zero flag tells them apart.
      if (*it == "flex")
        t = array_of(t, 0);
      else if (*it == "0")
        t = array_of(t, 0, af_written_as_zero);
      else
        t = array_of(t, std::stoull(*it));
    }
    return t;
  }
};

TEST_F(LayoutOracle, RandomDeclarationsMatchTheCrossCompiler) {
  gnu_c();
  std::vector<oracle_decl> decls = read_oracle();
  // Stops the test when the data is missing or cut short, since the loop below would otherwise
  // have little or nothing to compare.
  ASSERT_GE(decls.size(), 300u);
  int compared_fields = 0;
  std::map<std::string, const char*> differs;  // declaration: reason
  for (const oracle_decl& d : decls) {
    const char* reason = nullptr;
    for (const known_difference& k : known_differences)
      if (!reason && k.applies(d)) reason = k.reason;
    // A difference in a member type can change the layout of what contains it. The container is
    // itself added to the map further down, so the exemption spreads through any depth of nesting.
    for (const oracle_field& f : d.fields)
      if (!reason && differs.count(f.type)) reason = "contains a declaration that differs";
    std::vector<field_spec> specs;
    for (const oracle_field& f : d.fields) {
      field_spec s{field_type(f)};
      // The spec only points at the name held in decls, which outlives the make_class call below.
      s.name = f.name == "-" ? nullptr : f.name.c_str();
      if (f.width != "-") s.width = std::stoi(f.width);
      s.aligned = f.aligned;
      s.packed = f.packed;
      specs.push_back(s);
    }
    il_type* t = make_class(d.kind == "union" ? tk_union : tk_struct, specs, d.pack, d.packed,
                            d.aligned, d.name.c_str());
    // A declaration expected to differ is still built, laid out and recorded, because later ones
    // may use it as a field type. Only the comparison is skipped.
    layout_class(t);
    made[d.name] = t;
    if (reason) {
      differs[d.name] = reason;
      continue;
    }
    std::ostringstream where;
    where << d.name;
    EXPECT_EQ(t->size, d.size) << where.str() << " size";
    EXPECT_EQ(t->alignment, d.align) << where.str() << " alignment";
    // The front end's field list is walked in step with the oracle's, so it must hold one entry
    // for each spec in the same order. The step to the next field is taken even when there is no
    // position to compare, which keeps the two aligned.
    il_field* f = t->class_part.first_field;
    for (const oracle_field& of : d.fields) {
      if (of.at != "-") {
        // The data gives a byte offset for an ordinary field and a bit position for a bit field,
        // so the value to compare is chosen by whether a width is present.
        uint64_t ours = of.width == "-" ? f->byte_offset : bit_position(f);
        EXPECT_EQ(ours, std::stoull(of.at)) << where.str() << "." << of.name
                                            << (of.width == "-" ? " offset" : " bit position");
        ++compared_fields;
      }
      f = f->next;
    }
  }
  EXPECT_GT(compared_fields, 1000);
  // Keeps the list of exemptions from growing until the test proves little. With 300 declarations
  // at most 74 may be exempt.
  EXPECT_LT(differs.size(), decls.size() / 4) << "too few declarations compared";
}

}  // namespace
