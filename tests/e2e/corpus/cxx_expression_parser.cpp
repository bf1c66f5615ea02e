// A small application: a lexer (std::stod over the test library strtod),
// a precedence-climbing parser building a tree of unique_ptr nodes with
// virtual evaluation, std::function built-ins, and errors as exceptions
// derived from std::runtime_error carrying a position.
// CXX_LIBRARY
// EXCEPTIONS
#include <cstdio>
#include <cctype>
#include <string>
#include <vector>
#include <map>
#include <memory>
#include <stdexcept>
#include <functional>
#include <algorithm>

// Being a runtime_error, it must be caught before std::exception, or the handler that prints pos
// would not be reached.
struct ParseError : std::runtime_error {
  std::size_t pos;
  ParseError(const std::string& m, std::size_t p) : std::runtime_error(m), pos(p) {}
};

enum class Tok { Num, Ident, Op, LParen, RParen, Comma, End };
// pos is the token's offset in the source text, used for error reports; num carries a value for
// Num tokens and is 0 in the others.
struct Token { Tok kind; std::string text; double num; std::size_t pos; };

class Lexer {
 public:
  explicit Lexer(std::string src) : src_(std::move(src)) {}
  std::vector<Token> run() {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < src_.size()) {
      char c = src_[i];
      if (std::isspace((unsigned char)c)) { ++i; continue; }
      if (std::isdigit((unsigned char)c) || c == '.') {
        std::size_t used = 0;
        // stod reports how many characters it took, which gives both the token text and the step
        // forward: ".5e1 + 1.25" yields 5 with used = 4.
        double v = std::stod(src_.substr(i), &used);
        out.push_back(Token{Tok::Num, src_.substr(i, used), v, i});
        i += used;
      } else if (std::isalpha((unsigned char)c)) {
        std::size_t j = i;
        while (j < src_.size() && std::isalnum((unsigned char)src_[j])) ++j;
        out.push_back(Token{Tok::Ident, src_.substr(i, j - i), 0, i});
        i = j;
      } else if (std::string("+-*/^").find(c) != std::string::npos) {
        // The text comes from c and the increment sits in the last initializer, so the token
        // records the operator's own offset before i moves on.
        out.push_back(Token{Tok::Op, std::string(1, c), 0, i++});
      } else if (c == '(') out.push_back(Token{Tok::LParen, "(", 0, i++});
      else if (c == ')') out.push_back(Token{Tok::RParen, ")", 0, i++});
      else if (c == ',') out.push_back(Token{Tok::Comma, ",", 0, i++});
      else throw ParseError(std::string("bad character '") + c + "'", i);
    }
    // The End token lets the parser peek without a bounds check. Code that consumes it with next()
    // throws straight away, so nothing reads past it.
    out.push_back(Token{Tok::End, "", 0, i});
    return out;
  }
 private:
  std::string src_;
};

struct Env;
struct Expr {
  virtual ~Expr() = default;
  virtual double eval(Env& env) const = 0;
  virtual std::string str() const = 0;
};
using ExprPtr = std::unique_ptr<Expr>;

// Names are looked up during eval, not while parsing: "y + 1" parses into a tree and fails with
// out_of_range when evaluated.
struct Env {
  std::map<std::string, double> vars;
  std::map<std::string, std::function<double(const std::vector<double>&)>> funcs;
};

struct Num : Expr {
  double v;
  explicit Num(double x) : v(x) {}
  double eval(Env&) const override { return v; }
  std::string str() const override { char b[32]; std::snprintf(b, sizeof b, "%g", v); return b; }
};
struct Var : Expr {
  std::string name;
  explicit Var(std::string n) : name(std::move(n)) {}
  double eval(Env& env) const override {
    auto it = env.vars.find(name);
    if (it == env.vars.end()) throw std::out_of_range("unknown variable " + name);
    return it->second;
  }
  std::string str() const override { return name; }
};
struct Bin : Expr {
  char op;
  ExprPtr l, r;
  Bin(char o, ExprPtr a, ExprPtr b) : op(o), l(std::move(a)), r(std::move(b)) {}
  double eval(Env& env) const override {
    // Both operands are evaluated before the operator is looked at, left one first, so an error in
    // the left operand is the one reported.
    double a = l->eval(env), b = r->eval(env);
    switch (op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      case '/': if (b == 0) throw std::domain_error("division by zero"); return a / b;
      // The exponent is truncated to int and drives a multiplication loop; an exponent below 1
      // runs no pass and gives 1.
      case '^': { double p = 1; for (int i = 0; i < (int)b; ++i) p *= a; return p; }
    }
    return 0;
  }
  std::string str() const override { return "(" + l->str() + " " + op + " " + r->str() + ")"; }
};
struct Neg : Expr {
  ExprPtr e;
  explicit Neg(ExprPtr x) : e(std::move(x)) {}
  double eval(Env& env) const override { return -e->eval(env); }
  std::string str() const override { return "-" + e->str(); }
};
struct Call : Expr {
  std::string fn;
  std::vector<ExprPtr> args;
  double eval(Env& env) const override {
    std::vector<double> vals;
    for (const auto& a : args) vals.push_back(a->eval(env));
    // The arguments are evaluated before the lookup; at throws out_of_range for an unknown
    // function name.
    return env.funcs.at(fn)(vals);
  }
  std::string str() const override {
    std::string s = fn + "(";
    for (std::size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i]->str();
    return s + ")";
  }
};

class Parser {
 public:
  explicit Parser(std::vector<Token> t) : toks_(std::move(t)) {}
  ExprPtr parse() {
    ExprPtr e = expr(0);
    if (peek().kind != Tok::End) throw ParseError("trailing " + peek().text, peek().pos);
    return e;
  }
 private:
  static int prec(const std::string& op) { return op == "+" || op == "-" ? 1 : op == "^" ? 3 : 2; }
  const Token& peek() const { return toks_[i_]; }
  const Token& next() { return toks_[i_++]; }
  ExprPtr expr(int min) {
    ExprPtr lhs = unary();
    // Only operators binding tighter than min are taken, so equal ones group to the left: in "10 -
    // 4 - 3" the inner call with min 1 stops at the second minus, giving (10 - 4) - 3 = 3. For ^
    // the limit drops by one, so "2 ^ 3 ^ 2" recurses to the right and gives 2 ^ 9 = 512.
    while (peek().kind == Tok::Op && prec(peek().text) > min - (peek().text == "^")) {
      char op = next().text[0];
      ExprPtr rhs = expr(prec(std::string(1, op)));
      // The new node takes over the old lhs before reset runs, so reset finds an empty pointer and
      // deletes nothing.
      lhs.reset(new Bin(op, std::move(lhs), std::move(rhs)));
    }
    return lhs;
  }
  ExprPtr unary() {
    // Minus binds tighter than every binary operator, ^ included: "-(x - 5) * 2" negates the
    // parenthesis first and, with x = 3, gives 4.
    if (peek().kind == Tok::Op && peek().text == "-") { next(); return ExprPtr(new Neg(unary())); }
    return primary();
  }
  ExprPtr primary() {
    // t stays valid while later tokens are consumed because toks_ is not changed during parsing.
    // The errors below can therefore point at the opening token: "(1 + 2" is reported at 0.
    const Token& t = next();
    switch (t.kind) {
      case Tok::Num: return ExprPtr(new Num(t.num));
      case Tok::Ident:
        if (peek().kind == Tok::LParen) {
          next();
          std::unique_ptr<Call> c(new Call);
          c->fn = t.text;
          if (peek().kind != Tok::RParen) {
            // The comma operator consumes the separator and yields true to go on. After a comma an
            // expression is required, so ")" there is an error, while the check above admits an
            // empty list such as "sum()".
            do c->args.push_back(expr(0)); while (peek().kind == Tok::Comma && (next(), true));
          }
          if (next().kind != Tok::RParen) throw ParseError("expected )", t.pos);
          return std::move(c);
        }
        return ExprPtr(new Var(t.text));
      case Tok::LParen: {
        ExprPtr e = expr(0);
        if (next().kind != Tok::RParen) throw ParseError("expected )", t.pos);
        return e;
      }
      default: throw ParseError("unexpected " + t.text, t.pos);
    }
  }
  std::vector<Token> toks_;
  std::size_t i_ = 0;
};

int main() {
  Env env;
  env.vars["x"] = 3;
  env.vars["pi"] = 3.14159;
  env.funcs["max"] = [](const std::vector<double>& a) { return *std::max_element(a.begin(), a.end()); };
  env.funcs["sum"] = [](const std::vector<double>& a) { double s = 0; for (double d : a) s += d; return s; };
  const char* inputs[] = {"1 + 2 * 3", "2 ^ 3 ^ 2", "-(x - 5) * 2", "max(1, x * 4, 7) / 2", "sum()", "sum(1,2,3,x)",
                          "1 / (x - 3)", "y + 1", "3 $ 4", "(1 + 2", "pi * x ^ 2", "10 - 4 - 3", ".5e1 + 1.25"};
  for (const char* in : inputs) {
    try {
      // The tree owns copies of its names and numbers, so it outlives the temporary Lexer and
      // Parser.
      ExprPtr e = Parser(Lexer(in).run()).parse();
      // eval runs before printf is entered, so an expression that throws prints only its error
      // line.
      std::printf("%-22s => %-28s = %.6g\n", in, e->str().c_str(), e->eval(env));
    } catch (const ParseError& pe) {
      std::printf("%-22s => parse error at %u: %s\n", in, (unsigned)pe.pos, pe.what());
    } catch (const std::exception& ex) {
      std::printf("%-22s => error: %s\n", in, ex.what());
    }
  }
  return 0;
}
