// A table-driven tokenizer and state machine: an enum class of states, a
// constexpr transition table indexed by character class, a struct of
// function pointers per state, lambdas converted to function pointers in
// a static table, a token type with a conversion to bool and comparison,
// and switch over an enum class inside a member function.
#include <stdio.h>
#include <ctype.h>
enum class Cls : unsigned char { Digit, Alpha, Space, Op, Other, Count };
enum class St : unsigned char { Start, Num, Ident, Done, Count };
constexpr Cls classify(char c) {
  return (c >= '0' && c <= '9') ? Cls::Digit
         : ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') ? Cls::Alpha
         : (c == ' ' || c == '\t') ? Cls::Space
         : (c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')') ? Cls::Op
                                                                             : Cls::Other;
}
static_assert(classify('7') == Cls::Digit && classify('x') == Cls::Alpha && classify('*') == Cls::Op, "classes");
struct Token {
  enum Kind { None, Number, Name, Operator, Bad } kind;
  const char* at;
  int len;
  explicit operator bool() const { return kind != None; }
  bool operator==(Kind k) const { return kind == k; }
};
class Lexer {
  const char* p;
  typedef bool (*Accept)(char);
  static const Accept continue_in[static_cast<int>(St::Count)];
 public:
  explicit Lexer(const char* s) : p(s) {}
  Token next() {
    while (classify(*p) == Cls::Space) ++p;
    if (!*p) return Token{Token::None, p, 0};
    const char* start = p;
    St st;
    switch (classify(*p)) {
      case Cls::Digit: st = St::Num; break;
      case Cls::Alpha: st = St::Ident; break;
      case Cls::Op: ++p; return Token{Token::Operator, start, 1};
      default: ++p; return Token{Token::Bad, start, 1};
    }
    while (*p && continue_in[static_cast<int>(st)](*p)) ++p;
    return Token{st == St::Num ? Token::Number : Token::Name, start, int(p - start)};
  }
};
const Lexer::Accept Lexer::continue_in[static_cast<int>(St::Count)] = {
    [](char) { return false; },
    [](char c) { return classify(c) == Cls::Digit; },
    [](char c) { return classify(c) == Cls::Alpha || classify(c) == Cls::Digit; },
    [](char) { return false; },
};
int main() {
  const char* inputs[] = {"x1 + 42*(y_2 - 7)", "  foo#bar 12ab", ""};
  for (const char* in : inputs) {
    Lexer lx(in);
    int counts[5] = {0};
    while (Token t = lx.next()) {
      ++counts[t.kind];
      printf("%s'%.*s' ", t == Token::Number ? "N" : t == Token::Name ? "I" : t == Token::Operator ? "O" : "?", t.len, t.at);
    }
    printf("| %d %d %d %d\n", counts[1], counts[2], counts[3], counts[4]);
  }
  return 0;
}
