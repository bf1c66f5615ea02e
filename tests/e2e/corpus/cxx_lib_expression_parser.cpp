// A recursive-descent parser building an AST of polymorphic nodes owned by
// unique_ptr, evaluated over a map of variables; parse, lookup and arithmetic
// errors thrown as the standard exception classes and caught by their bases.
// CXX_LIBRARY
// NO-LIBRARY-CHECK: it uses the C++ library headers and their library
// EXCEPTIONS
#include <stdio.h>
#include <string>
#include <vector>
#include <map>
#include <set>
#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

// A tiny expression evaluator: tokenizer, recursive-descent parser producing
// an AST of polymorphic nodes, evaluation with variables.
struct Node {
  // Nodes are destroyed through a NodeP, which deletes by way of a Node pointer, so the destructor
  // must be virtual for Bin to release its children and Var its string.
  virtual ~Node() {}
  virtual double eval(const std::map<std::string, double>& env) const = 0;
  virtual std::string show() const = 0;
};
typedef std::unique_ptr<Node> NodeP;
struct Num : Node {
  double v;
  explicit Num(double x) : v(x) {}
  double eval(const std::map<std::string, double>&) const override { return v; }
  std::string show() const override { char b[32]; snprintf(b, sizeof b, "%g", v); return b; }
};
struct Var : Node {
  std::string name;
  explicit Var(std::string n) : name(std::move(n)) {}
  double eval(const std::map<std::string, double>& env) const override {
    // Uses find rather than operator[]: the map is const, and an unknown name has to throw instead
    // of reading as 0.
    auto it = env.find(name);
    if (it == env.end()) throw std::runtime_error("unbound " + name);
    return it->second;
  }
  std::string show() const override { return name; }
};
struct Bin : Node {
  char op;
  NodeP l, r;
  Bin(char o, NodeP a, NodeP b) : op(o), l(std::move(a)), r(std::move(b)) {}
  double eval(const std::map<std::string, double>& env) const override {
    // Both operands are evaluated before the operator is looked at, so an unbound name on either
    // side throws ahead of the zero-divisor test.
    double a = l->eval(env), b = r->eval(env);
    switch (op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      case '/':
        if (b == 0) throw std::domain_error("division by zero");
        return a / b;
    }
    throw std::logic_error("bad op");
  }
  // Parenthesises every operation, so the text shows the tree's shape: "1 + 2 * 3" gives
  // (1+(2*3)).
  std::string show() const override { return "(" + l->show() + op + r->show() + ")"; }
};

// Precedence comes from the call depth: expr handles + and -, term handles * and /, and primary
// handles operands, calling expr again inside parentheses. All of them share p_, which each leaves
// on the first character it did not consume.
class Parser {
  std::string s_;
  size_t p_ = 0;
  void ws() { while (p_ < s_.size() && s_[p_] == ' ') ++p_; }
  NodeP primary() {
    ws();
    if (p_ >= s_.size()) throw std::invalid_argument("unexpected end");
    char c = s_[p_];
    if (c == '(') {
      ++p_;
      NodeP e = expr();
      ws();
      if (p_ >= s_.size() || s_[p_] != ')') throw std::invalid_argument("missing )");
      ++p_;
      return e;
    }
    if (isdigit((unsigned char)c)) {
      size_t start = p_;
      while (p_ < s_.size() && (isdigit((unsigned char)s_[p_]) || s_[p_] == '.')) ++p_;
      // The digits gather in v as one integer while scale stays 0, since 0 * 10 is 0, until a
      // point sets it to 1. From then on it grows tenfold per digit: "1.25" ends with v 125 and
      // scale 100, giving 1.25, and "100" keeps scale 0 and is returned undivided.
      double v = 0, scale = 0;
      for (size_t i = start; i < p_; ++i) {
        if (s_[i] == '.') { scale = 1; continue; }
        v = v * 10 + (s_[i] - '0');
        scale *= 10;
      }
      return NodeP(new Num(scale > 0 ? v / scale : v));
    }
    if (isalpha((unsigned char)c)) {
      size_t start = p_;
      while (p_ < s_.size() && isalnum((unsigned char)s_[p_])) ++p_;
      return NodeP(new Var(s_.substr(start, p_ - start)));
    }
    throw std::invalid_argument(std::string("bad char ") + c);
  }
  NodeP term() {
    NodeP l = primary();
    for (;;) {
      ws();
      if (p_ < s_.size() && (s_[p_] == '*' || s_[p_] == '/')) {
        char op = s_[p_++];
        // The tree built so far becomes the left child of the new node, which makes
        // equal-precedence operators group to the left: x*y*2 becomes ((x*y)*2).
        l = NodeP(new Bin(op, std::move(l), primary()));
      } else {
        return l;
      }
    }
  }
public:
  explicit Parser(std::string s) : s_(std::move(s)) {}
  NodeP expr() {
    NodeP l = term();
    for (;;) {
      ws();
      if (p_ < s_.size() && (s_[p_] == '+' || s_[p_] == '-')) {
        char op = s_[p_++];
        l = NodeP(new Bin(op, std::move(l), term()));
      } else {
        // Any other character ends the expression unread, which is how primary finds its closing
        // parenthesis after the nested call.
        return l;
      }
    }
  }
};

int main() {
  std::map<std::string, double> env = {{"x", 3}, {"y", 0.5}, {"zero", 0}};
  const char* inputs[] = {"1 + 2 * 3", "(1 + 2) * 3", "x * x - y", "10 / (x - 3)", "2 * q", "((4)", "7 / zero + 1",
                          "x*y*2 + 100/8", "3 $ 4", "1.25 * 4"};
  std::set<std::string> errors;
  for (const char* in : inputs) {
    try {
      Parser p(in);
      NodeP n = p.expr();
      printf("%-14s => %-22s = %g\n", in, n->show().c_str(), n->eval(env));
    } catch (const std::invalid_argument& e) {
      printf("%-14s parse error: %s\n", in, e.what());
      errors.insert("parse");
    } catch (const std::runtime_error& e) {
      printf("%-14s runtime error: %s\n", in, e.what());
      errors.insert("runtime");
    } catch (const std::logic_error& e) {
      printf("%-14s logic error: %s\n", in, e.what());
      errors.insert("logic");
    }
  }
  for (const auto& e : errors) printf("%s ", e.c_str());
  printf("\n");
  return 0;
}
