// Readable C++ text from external names: a recursive reading of the
// mangled grammar this compiler writes (encodings, nested and local names,
// special names, the builtin and compound types, substitutions, template
// arguments). Types are kept as small trees so that a declarator (a
// pointer to a function, a reference to an array) is written inside the
// type it belongs to.
#include "cfe/mangle/demangle.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct type_node;
using type_ptr = std::shared_ptr<type_node>;

enum node_kind { nk_name, nk_qualified, nk_pointer, nk_function, nk_array, nk_member_pointer };

struct type_node {
  node_kind kind = nk_name;
  std::string text;          // name, qualifiers, pointer sign or array bound
  type_ptr inner;            // pointee, element, qualified type, member type
  type_ptr klass;            // the class of a member pointer
  std::vector<type_ptr> params;  // a function's parameters; the first is the result
  bool ellipsis = false;
  std::string function_qualifiers;
};

type_ptr named(std::string text) {
  auto t = std::make_shared<type_node>();
  t->text = std::move(text);
  return t;
}

std::string render(const type_ptr& t, const std::string& declarator);

std::string parameter_list(const type_node& f) {
  std::string out = "(";
  for (size_t i = 1; i < f.params.size(); ++i) {
    if (i > 1) out += ", ";
    out += render(f.params[i], "");
  }
  if (f.ellipsis) out += f.params.size() > 1 ? ", ..." : "...";
  return out + ")";
}

// A type's text joined to a declarator: pointer and reference signs attach
// to it, anything else follows a space.
std::string join(const std::string& text, const std::string& declarator) {
  if (declarator.empty()) return text;
  if (declarator[0] == '*' || declarator[0] == '&') return text + declarator;
  return text + " " + declarator;
}

// The text of a type around a declarator ("" for the type alone).
std::string render(const type_ptr& t, const std::string& declarator) {
  switch (t->kind) {
    case nk_name:
      return join(t->text, declarator);
    case nk_qualified:
      if (t->inner->kind == nk_name || t->inner->kind == nk_qualified)
        return join(render(t->inner, "") + " " + t->text, declarator);
      return render(t->inner, " " + t->text + declarator);
    case nk_pointer: {
      const node_kind k = t->inner->kind;
      if (k == nk_function || k == nk_array) return render(t->inner, "(" + t->text + declarator + ")");
      return render(t->inner, t->text + declarator);
    }
    case nk_member_pointer: {
      const std::string d = render(t->klass, "") + "::*" + declarator;
      if (t->inner->kind == nk_function || t->inner->kind == nk_array) return render(t->inner, "(" + d + ")");
      return render(t->inner, d);
    }
    case nk_function: {
      // The declarator and the parameters take the place of a name in the
      // result type (which may itself be a pointer to a function).
      const std::string inside = declarator + parameter_list(*t) + t->function_qualifiers;
      if (t->params[0]->kind == nk_name || t->params[0]->kind == nk_qualified)
        return render(t->params[0], "") + " " + inside;
      return render(t->params[0], inside);
    }
    case nk_array: {
      const std::string bound = "[" + t->text + "]";
      if (declarator.empty()) return render(t->inner, bound);
      return render(t->inner, declarator.back() == ']' ? declarator + bound : declarator + " " + bound);
    }
  }
  return std::string();
}

struct demangler {
  const char* p;
  const char* end;
  bool failed = false;
  std::vector<type_ptr> substitutions;
  std::vector<type_ptr> template_args;
  int depth = 0;

  bool at(char c) const { return p < end && *p == c; }
  bool take(char c) {
    if (!at(c)) return false;
    ++p;
    return true;
  }
  bool take(const char* s) {
    const size_t n = std::strlen(s);
    if (static_cast<size_t>(end - p) < n || std::strncmp(p, s, n) != 0) return false;
    p += n;
    return true;
  }
  type_ptr fail() {
    failed = true;
    p = end;
    return named("");
  }

  bool number(long* out) {
    bool negative = take('n');
    if (p >= end || *p < '0' || *p > '9') return false;
    long v = 0;
    while (p < end && *p >= '0' && *p <= '9') {
      if (v > 100000000) return false;
      v = v * 10 + (*p++ - '0');
    }
    *out = negative ? -v : v;
    return true;
  }

  std::string source_name() {
    long n;
    if (!number(&n) || n <= 0 || n > end - p) {
      fail();
      return std::string();
    }
    std::string id(p, static_cast<size_t>(n));
    p += n;
    if (id.compare(0, 11, "_GLOBAL__N_") == 0) return "(anonymous namespace)";
    return id;
  }

  // "S_" / "S<base 36>_" and the standard abbreviations.
  type_ptr substitution() {
    if (take("St")) return named("std");
    if (take("Sa")) return named("std::allocator");
    if (take("Sb")) return named("std::basic_string");
    if (take("Ss")) return named("std::string");
    if (take("Si")) return named("std::istream");
    if (take("So")) return named("std::ostream");
    if (take("Sd")) return named("std::iostream");
    if (!take('S')) return fail();
    size_t index = 0;
    if (!take('_')) {
      size_t v = 0;
      while (p < end && *p != '_') {
        const char c = *p++;
        if (c >= '0' && c <= '9') v = v * 36 + static_cast<size_t>(c - '0');
        else if (c >= 'A' && c <= 'Z') v = v * 36 + static_cast<size_t>(c - 'A' + 10);
        else return fail();
        if (v > 1000000) return fail();
      }
      if (!take('_')) return fail();
      index = v + 1;
    }
    if (index >= substitutions.size()) return fail();
    return substitutions[index];
  }

  std::string operator_name(bool* is_operator) {
    static const char* const codes[][2] = {
        {"nw", "new"},  {"na", "new[]"}, {"dl", "delete"}, {"da", "delete[]"}, {"ps", "+"},   {"ng", "-"},
        {"ad", "&"},    {"de", "*"},     {"co", "~"},      {"pl", "+"},        {"mi", "-"},   {"ml", "*"},
        {"dv", "/"},    {"rm", "%"},     {"an", "&"},      {"or", "|"},        {"eo", "^"},   {"aS", "="},
        {"pL", "+="},   {"mI", "-="},    {"mL", "*="},     {"dV", "/="},       {"rM", "%="},  {"aN", "&="},
        {"oR", "|="},   {"eO", "^="},    {"ls", "<<"},     {"rs", ">>"},       {"lS", "<<="}, {"rS", ">>="},
        {"eq", "=="},   {"ne", "!="},    {"lt", "<"},      {"gt", ">"},        {"le", "<="},  {"ge", ">="},
        {"nt", "!"},    {"aa", "&&"},    {"oo", "||"},     {"pp", "++"},       {"mm", "--"},  {"cm", ","},
        {"pm", "->*"},  {"pt", "->"},    {"cl", "()"},     {"ix", "[]"},       {"qu", "?"},
    };
    *is_operator = false;
    if (end - p < 2) return std::string();
    for (const auto& c : codes)
      if (p[0] == c[0][0] && p[1] == c[0][1]) {
        p += 2;
        *is_operator = true;
        const char first = c[1][0];
        return std::string("operator") + ((first >= 'a' && first <= 'z') ? " " : "") + c[1];
      }
    if (p[0] == 'c' && p[1] == 'v') {
      p += 2;
      *is_operator = true;
      return "operator " + render(type(), "");
    }
    return std::string();
  }

  // One component of a name; `last` is the preceding component (for
  // constructor and destructor names).
  std::string unqualified_name(const std::string& last, bool* is_ctor_dtor) {
    *is_ctor_dtor = false;
    if (p < end && *p >= '0' && *p <= '9') return source_name();
    if (take('L')) return source_name();
    std::string simple = last;
    const size_t colons = simple.rfind("::");
    if (colons != std::string::npos) simple = simple.substr(colons + 2);
    if (const size_t lt = simple.find('<'); lt != std::string::npos) simple = simple.substr(0, lt);
    if (at('C') && end - p >= 2 && p[1] >= '1' && p[1] <= '3') {
      p += 2;
      *is_ctor_dtor = true;
      return simple;
    }
    if (at('D') && end - p >= 2 && p[1] >= '0' && p[1] <= '2') {
      p += 2;
      *is_ctor_dtor = true;
      return "~" + simple;
    }
    bool is_operator;
    std::string op = operator_name(&is_operator);
    if (is_operator) return op;
    fail();
    return std::string();
  }

  std::string template_arguments() {
    std::vector<type_ptr> args;
    std::string out = "<";
    if (!take('I')) {
      fail();
      return out;
    }
    while (!failed && !take('E')) {
      if (p >= end) {
        fail();
        break;
      }
      type_ptr arg;
      if (at('L')) {
        arg = literal();
      } else if (take('X')) {
        while (p < end && *p != 'E') ++p;  // expressions are shown as "?"
        if (!take('E')) fail();
        arg = named("?");
      } else {
        arg = type();
      }
      if (!args.empty()) out += ", ";
      out += render(arg, "");
      args.push_back(arg);
    }
    template_args = args;
    if (!out.empty() && out.back() == '>') out += " ";
    return out + ">";
  }

  type_ptr literal() {
    if (!take('L')) return fail();
    if (take("_Z")) {
      std::string e = encoding();
      if (!take('E')) return fail();
      return named(e);
    }
    type_ptr t = type();
    std::string value;
    if (take('n')) value = "-";
    while (p < end && *p != 'E') value += *p++;
    if (!take('E')) return fail();
    const std::string type_text = render(t, "");
    if (type_text == "bool") return named(value == "0" ? "false" : "true");
    if (type_text == "int") return named(value);
    return named("(" + type_text + ")" + value);
  }

  // A name; says whether it ends in template arguments and whether it
  // names a constructor, destructor or conversion function.
  std::string name(bool* templated, bool* no_result) {
    *templated = false;
    *no_result = false;
    if (++depth > 200) {
      fail();
      return std::string();
    }
    std::string out;
    if (take('N')) {
      std::string qualifiers;
      for (;;) {
        if (take('r')) qualifiers += " restrict";
        else if (take('V')) qualifiers += " volatile";
        else if (take('K')) qualifiers += " const";
        else break;
      }
      if (take('R')) qualifiers += " &";
      else if (take('O')) qualifiers += " &&";
      pending_function_qualifiers = qualifiers;
      while (!failed && !take('E')) {
        if (p >= end) {
          fail();
          break;
        }
        if (at('S')) {
          type_ptr s = substitution();
          out += out.empty() ? render(s, "") : "::" + render(s, "");
          if (render(s, "") == "std") continue;
          *templated = false;
          continue;
        }
        if (at('I')) {
          out += template_arguments();
          *templated = true;
          substitutions.push_back(named(out));
          continue;
        }
        bool ctor_dtor;
        std::string component = unqualified_name(out, &ctor_dtor);
        *no_result = ctor_dtor || component.compare(0, 9, "operator ") == 0;
        *templated = false;
        out += out.empty() ? component : "::" + component;
        if (at('E')) break;
        substitutions.push_back(named(out));
      }
      take('E');
    } else if (take('Z')) {
      std::string scope = encoding();
      if (!take('E')) {
        fail();
        return std::string();
      }
      if (take('s')) {
        out = scope + "::string literal";
      } else {
        bool inner_templated, inner_no_result;
        out = scope + "::" + name(&inner_templated, &inner_no_result);
      }
      if (take('_')) {
        long n;
        if (take('_')) {
          if (!number(&n) || !take('_')) fail();
        } else if (p < end && *p >= '0' && *p <= '9') {
          ++p;
        }
      }
    } else if (at('S') && !(end - p >= 2 && p[1] == 't')) {
      out = render(substitution(), "");
      if (at('I')) {
        out += template_arguments();
        *templated = true;
      }
    } else {
      if (take("St")) out = "std::";
      bool ctor_dtor;
      out += unqualified_name(out, &ctor_dtor);
      if (at('I')) {
        substitutions.push_back(named(out));
        out += template_arguments();
        *templated = true;
      }
    }
    --depth;
    return out;
  }

  std::string pending_function_qualifiers;

  // A function's parameters (and, first, its result when it has one).
  void bare_function_type(type_node* f) {
    while (!failed && p < end && *p != 'E') {
      if (take('z')) {
        f->ellipsis = true;
        continue;
      }
      f->params.push_back(type());
    }
  }

  std::string encoding() {
    if (take("GV")) {
      bool t, n;
      return "guard variable for " + name(&t, &n);
    }
    if (take("TV")) return "vtable for " + render(type(), "");
    if (take("TT")) return "VTT for " + render(type(), "");
    if (take("TI")) return "typeinfo for " + render(type(), "");
    if (take("TS")) return "typeinfo name for " + render(type(), "");
    if (take("Th")) {
      long n;
      if (!number(&n) || !take('_')) return render(fail(), "");
      return "non-virtual thunk to " + encoding();
    }
    if (take("Tv")) {
      long n, m;
      if (!number(&n) || !take('_') || !number(&m) || !take('_')) return render(fail(), "");
      return "virtual thunk to " + encoding();
    }
    bool templated, no_result;
    pending_function_qualifiers.clear();
    std::string n = name(&templated, &no_result);
    const std::string qualifiers = pending_function_qualifiers;
    if (failed || p >= end || *p == 'E') return n;
    type_node f;
    if (!(templated && !no_result)) f.params.push_back(named(""));
    bare_function_type(&f);
    if (f.params.size() < 1) {
      fail();
      return n;
    }
    std::string out;
    if (templated && !no_result) out = render(f.params[0], "") + " ";
    out += n;
    if (f.params.size() == 2 && render(f.params[1], "") == "void" && !f.ellipsis)
      out += "()";
    else
      out += parameter_list(f);
    return out + qualifiers;
  }

  type_ptr builtin() {
    static const char* const codes[][2] = {
        {"v", "void"},  {"w", "wchar_t"},       {"b", "bool"},          {"c", "char"},
        {"a", "signed char"}, {"h", "unsigned char"}, {"s", "short"},    {"t", "unsigned short"},
        {"i", "int"},   {"j", "unsigned int"},  {"l", "long"},          {"m", "unsigned long"},
        {"x", "long long"}, {"y", "unsigned long long"}, {"n", "__int128"}, {"o", "unsigned __int128"},
        {"f", "float"}, {"d", "double"},        {"e", "long double"},   {"z", "..."},
    };
    for (const auto& c : codes)
      if (take(c[0][0])) return named(c[1]);
    if (take("Ds")) return named("char16_t");
    if (take("Di")) return named("char32_t");
    if (take("Da")) return named("auto");
    if (take("Dn")) return named("decltype(nullptr)");
    return nullptr;
  }

  type_ptr type() {
    if (failed || p >= end) return fail();
    if (++depth > 200) return fail();
    type_ptr result;
    bool substitutable = true;
    if (type_ptr b = builtin()) {
      result = b;
      substitutable = false;
    } else if (at('r') || at('V') || at('K')) {
      std::string q;
      for (;;) {
        if (take('r')) q = q.empty() ? "restrict" : "restrict " + q;
        else if (take('V')) q = q.empty() ? "volatile" : "volatile " + q;
        else if (take('K')) q = q.empty() ? "const" : "const " + q;
        else break;
      }
      result = std::make_shared<type_node>();
      result->kind = nk_qualified;
      // Written as "const volatile" in that order.
      std::string ordered;
      if (q.find("const") != std::string::npos) ordered = "const";
      if (q.find("volatile") != std::string::npos) ordered += ordered.empty() ? "volatile" : " volatile";
      if (q.find("restrict") != std::string::npos) ordered += ordered.empty() ? "restrict" : " restrict";
      result->text = ordered;
      result->inner = type();
      if (result->inner->kind == nk_function) {
        // A qualified function type is a member function's.
        auto f = std::make_shared<type_node>(*result->inner);
        f->function_qualifiers = " " + ordered;
        result = f;
      }
    } else if (at('P') || at('R') || at('O')) {
      const char c = *p++;
      result = std::make_shared<type_node>();
      result->kind = nk_pointer;
      result->text = c == 'P' ? "*" : c == 'R' ? "&" : "&&";
      result->inner = type();
    } else if (take('F')) {
      take('Y');
      result = std::make_shared<type_node>();
      result->kind = nk_function;
      bare_function_type(result.get());
      if (!take('E') || result->params.empty()) return fail();
      if (result->params.size() == 2 && render(result->params[1], "") == "void" && !result->ellipsis)
        result->params.pop_back();
    } else if (take('A')) {
      result = std::make_shared<type_node>();
      result->kind = nk_array;
      while (p < end && *p != '_') result->text += *p++;
      if (!take('_')) return fail();
      result->inner = type();
    } else if (take('M')) {
      result = std::make_shared<type_node>();
      result->kind = nk_member_pointer;
      result->klass = type();
      result->inner = type();
    } else if (at('T')) {
      ++p;
      size_t index = 0;
      if (!take('_')) {
        long n;
        if (!number(&n) || n < 0 || !take('_')) return fail();
        index = static_cast<size_t>(n) + 1;
      }
      if (index >= template_args.size()) return fail();
      result = template_args[index];
    } else if (at('S') && !(end - p >= 2 && p[1] == 't')) {
      result = substitution();
      substitutable = false;
      if (at('I')) {
        result = named(render(result, "") + template_arguments());
        substitutable = true;
      }
    } else if (at('N') || at('Z') || (p < end && *p >= '0' && *p <= '9') || at('S')) {
      bool templated, no_result;
      result = named(name(&templated, &no_result));
    } else {
      return fail();
    }
    --depth;
    if (substitutable && !failed) substitutions.push_back(result);
    return result;
  }
};

}  // namespace

char* demangle(const char* mangled, char* buffer, size_t* length, int* status) {
  int local_status = 0;
  int* st = status ? status : &local_status;
  if (!mangled || (buffer && !length)) {
    *st = -3;
    return nullptr;
  }
  demangler d;
  d.p = mangled;
  d.end = mangled + std::strlen(mangled);
  std::string text;
  if (d.take("_Z"))
    text = d.encoding();
  else
    text = render(d.type(), "");
  if (d.failed || d.p != d.end || text.empty()) {
    *st = -2;
    return nullptr;
  }
  char* out = buffer;
  if (!out || *length < text.size() + 1) {
    out = static_cast<char*>(buffer ? std::realloc(buffer, text.size() + 1) : std::malloc(text.size() + 1));
    if (!out) {
      *st = -1;
      return nullptr;
    }
    if (length) *length = text.size() + 1;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  *st = 0;
  return out;
}

char* demangle_name(const char* mangled, int options) {
  (void)options;
  if (!mangled || std::strncmp(mangled, "_Z", 2) != 0) return nullptr;
  int status = 0;
  return demangle(mangled, nullptr, nullptr, &status);
}
