// CXX_LIBRARY
// EXCEPTIONS
// A calculator a user writes: a tokenizer over std::string, a recursive
// descent parser building an AST of unique_ptr nodes with virtual
// evaluation and printing, variables in an unordered_map, user functions
// as std::function, a visitor counting nodes, and parse errors thrown with
// their position.
#include <stdio.h>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct ParseError : std::runtime_error {
  size_t pos;
  ParseError(const std::string& m, size_t p) : std::runtime_error(m), pos(p) {}
};

struct Env {
  std::unordered_map<std::string, long> vars;
  std::map<std::string, std::function<long(const std::vector<long>&)>> funcs;
};

struct Num;
struct Var;
struct BinOp;
struct Call;
// Each accept passes *this, whose static type picks the visit overload, so a visitor learns the
// node's class without casts.
struct Visitor {
  virtual ~Visitor() {}
  virtual void visit(const Num&) = 0;
  virtual void visit(const Var&) = 0;
  virtual void visit(const BinOp&) = 0;
  virtual void visit(const Call&) = 0;
};

struct Node {
  virtual ~Node() {}
  virtual long eval(Env& env) const = 0;
  virtual std::string show() const = 0;
  virtual void accept(Visitor& v) const = 0;
};
using NodePtr = std::unique_ptr<Node>;

struct Num : Node {
  long v;
  explicit Num(long x) : v(x) {}
  long eval(Env&) const override { return v; }
  std::string show() const override { return std::to_string(v); }
  void accept(Visitor& vis) const override { vis.visit(*this); }
};

struct Var : Node {
  std::string name;
  explicit Var(std::string n) : name(std::move(n)) {}
  long eval(Env& env) const override {
    auto it = env.vars.find(name);
    if (it == env.vars.end()) throw std::out_of_range("unknown variable " + name);
    return it->second;
  }
  std::string show() const override { return name; }
  void accept(Visitor& vis) const override { vis.visit(*this); }
};

struct BinOp : Node {
  char op;
  NodePtr l, r;
  BinOp(char o, NodePtr a, NodePtr b) : op(o), l(std::move(a)), r(std::move(b)) {}
  long eval(Env& env) const override {
    // Handled before the operands are evaluated, since the variable on the left may not exist yet.
    if (op == '=') {
      auto* target = dynamic_cast<Var*>(l.get());
      if (!target) throw std::logic_error("assignment to a non-variable");
      // unordered_map keeps references to its elements valid when it grows, so a nested assignment
      // on the right cannot spoil the slot.
      return env.vars[target->name] = r->eval(env);
    }
    long a = l->eval(env), b = r->eval(env);
    switch (op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      case '/':
      case '%':
        if (b == 0) throw std::domain_error("division by zero");
        return op == '/' ? a / b : a % b;
    }
    throw std::logic_error(std::string("bad operator ") + op);
  }
  std::string show() const override { return "(" + l->show() + " " + op + " " + r->show() + ")"; }
  void accept(Visitor& vis) const override {
    vis.visit(*this);
    l->accept(vis);
    r->accept(vis);
  }
};

struct Call : Node {
  std::string fn;
  std::vector<NodePtr> args;
  long eval(Env& env) const override {
    auto it = env.funcs.find(fn);
    // Thrown before any argument is evaluated, so assignments inside the arguments of an unknown
    // function do not take place.
    if (it == env.funcs.end()) throw std::out_of_range("unknown function " + fn);
    std::vector<long> values;
    for (const auto& a : args) values.push_back(a->eval(env));
    return it->second(values);
  }
  std::string show() const override {
    std::string s = fn + "(";
    for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + args[i]->show();
    return s + ")";
  }
  void accept(Visitor& vis) const override {
    vis.visit(*this);
    for (const auto& a : args) a->accept(vis);
  }
};

class Parser {
 public:
  // Keeps a reference to the text, not a copy, so the string must outlive the parser; main passes
  // a named one.
  explicit Parser(const std::string& s) : s_(s) {}
  NodePtr parse() {
    NodePtr n = assignment();
    skip();
    // Input left over after a full expression is an error: "1 2" stops at position 2 with
    // unexpected '2'.
    if (p_ != s_.size()) throw ParseError("unexpected '" + std::string(1, s_[p_]) + "'", p_);
    return n;
  }

 private:
  void skip() {
    while (p_ < s_.size() && isspace((unsigned char)s_[p_])) ++p_;
  }
  // Blanks are skipped even when c does not match, so a failed eat can still move p_, and error
  // positions point at the next non-blank character or the end.
  bool eat(char c) {
    skip();
    if (p_ < s_.size() && s_[p_] == c) return ++p_, true;
    return false;
  }
  // Recursing on the right makes = group from the right: a = b = 5 becomes (a = (b = 5)). Any left
  // side parses; BinOp::eval rejects one that is not a variable.
  NodePtr assignment() {
    NodePtr l = sum();
    if (eat('=')) return NodePtr(new BinOp('=', std::move(l), assignment()));
    return l;
  }
  // The loop folds each new operand into l, so operators group from the left: 8 - 3 - 2 becomes
  // ((8 - 3) - 2), which is 3. Operands come from product(), which makes * / % bind tighter.
  NodePtr sum() {
    NodePtr l = product();
    for (;;) {
      if (eat('+')) l = NodePtr(new BinOp('+', std::move(l), product()));
      else if (eat('-')) l = NodePtr(new BinOp('-', std::move(l), product()));
      else return l;
    }
  }
  NodePtr product() {
    NodePtr l = primary();
    for (;;) {
      char c = 0;
      if (eat('*')) c = '*';
      else if (eat('/')) c = '/';
      else if (eat('%')) c = '%';
      else return l;
      l = NodePtr(new BinOp(c, std::move(l), primary()));
    }
  }
  NodePtr primary() {
    skip();
    if (eat('(')) {
      NodePtr n = assignment();
      if (!eat(')')) throw ParseError("missing ')'", p_);
      return n;
    }
    // Unary minus is built as 0 minus a primary, so it binds tighter than *, shows as (0 - x) and
    // adds one number and one operator to the counts.
    if (eat('-')) return NodePtr(new BinOp('-', NodePtr(new Num(0)), primary()));
    size_t start = p_;
    if (p_ < s_.size() && isdigit((unsigned char)s_[p_])) {
      long v = 0;
      while (p_ < s_.size() && isdigit((unsigned char)s_[p_])) v = v * 10 + (s_[p_++] - '0');
      return NodePtr(new Num(v));
    }
    while (p_ < s_.size() && (isalnum((unsigned char)s_[p_]) || s_[p_] == '_')) ++p_;
    // Nothing was consumed, so neither a number nor a name starts here. In "3 + * 4" that happens
    // at position 4.
    if (start == p_) throw ParseError(p_ < s_.size() ? "unexpected character" : "unexpected end", p_);
    std::string name = s_.substr(start, p_ - start);
    if (!eat('(')) return NodePtr(new Var(name));
    std::unique_ptr<Call> c(new Call);
    c->fn = name;
    // An empty argument list must be recognised first, because assignment() would throw on the
    // closing parenthesis.
    if (!eat(')')) {
      do c->args.push_back(assignment());
      while (eat(','));
      if (!eat(')')) throw ParseError("missing ')' after arguments", p_);
    }
    return NodePtr(c.release());
  }
  const std::string& s_;
  size_t p_ = 0;
};

struct Counter : Visitor {
  int nums = 0, vars = 0, ops = 0, calls = 0;
  void visit(const Num&) override { ++nums; }
  void visit(const Var&) override { ++vars; }
  void visit(const BinOp&) override { ++ops; }
  void visit(const Call&) override { ++calls; }
};

int main() {
  Env env;
  env.funcs["max"] = [](const std::vector<long>& a) {
    if (a.empty()) throw std::invalid_argument("max of nothing");
    long m = a[0];
    for (long x : a) m = x > m ? x : m;
    return m;
  };
  env.funcs["sum"] = [](const std::vector<long>& a) {
    long s = 0;
    for (long x : a) s += x;
    return s;
  };
  // The lambda refers to the variable fact itself, and the copy stored in env.funcs still calls
  // through it, so fact must stay alive while trees are evaluated.
  std::function<long(long)> fact = [&fact](long n) { return n <= 1 ? 1 : n * fact(n - 1); };
  env.funcs["fact"] = [fact](const std::vector<long>& a) { return fact(a.at(0)); };
  const char* lines[] = {"1 + 2 * 3",        "x = 7",          "y = x * (x - 2) % 5", "max(x, y, 3) + sum()",
                         "fact(10) / fact(8)", "z = -x + -(-4)", "10 / (y - y)",        "q + 1",
                         "max()",            "2 * (3 + 4",     "3 + * 4",             "sum(1,2,3,4,5) = 2",
                         "a = b = fact(5)",  "nope(1)",        "fact()",              "((a + b) * 2) % 7 + x"};
  Counter total;
  for (const char* line : lines) {
    std::string text(line);
    // The out_of_range handler must stand before the one for std::exception, its base. It also
    // takes fact() without arguments, where at(0) throws, so that line is reported as a lookup.
    try {
      NodePtr tree = Parser(text).parse();
      // Counted before evaluation, so a tree that fails in eval still adds to the totals, while
      // text that fails to parse adds nothing.
      tree->accept(total);
      long v = tree->eval(env);
      printf("%-24s => %-34s = %ld\n", line, tree->show().c_str(), v);
    } catch (const ParseError& e) {
      printf("%-24s parse error at %zu: %s\n", line, e.pos, e.what());
    } catch (const std::out_of_range& e) {
      printf("%-24s lookup: %s\n", line, e.what());
    } catch (const std::exception& e) {
      printf("%-24s error: %s\n", line, e.what());
    }
  }
  printf("nodes: %d numbers, %d variables, %d operators, %d calls\n", total.nums, total.vars, total.ops, total.calls);
  // An unordered_map has no fixed order; copying into a map sorts the variables by name, so the
  // output is predictable.
  std::map<std::string, long> sorted(env.vars.begin(), env.vars.end());
  for (const auto& kv : sorted) printf("%s=%ld ", kv.first.c_str(), kv.second);
  printf("\n");
  return 0;
}
