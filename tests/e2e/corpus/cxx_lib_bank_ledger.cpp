// CXX_LIBRARY
// EXCEPTIONS
// A bank ledger: accounts in a std::map keyed by number, transactions
// checked by a chain of std::function validators that throw a user
// exception hierarchy derived from std::runtime_error (with extra data,
// rethrown with a wider message through nested handlers), a std::multimap
// history per account, amounts in cents formatted with std::ostringstream
// (std::fixed, std::showpos, std::setw), std::transform and
// std::remove_copy_if into back_inserters, and an audit summary.
#include <algorithm>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

// Moves money between numbered accounts and reports each outcome, with amounts held as whole cents
// and turned into text only for output. A transfer runs through the stored validators in the order
// they were added, and the first one that throws stops it before a balance or the history changes.
// main installs the validators before the first transfer, posts a fixed list and sorts the
// failures by exception type: errors tied to an account derive from std::runtime_error, while bad
// amounts arrive as std::logic_error types. The closing figures are read back from the balances
// and the history.
class LedgerError : public std::runtime_error {
 public:
  LedgerError(const std::string& what, int account) : std::runtime_error(what), account_(account) {}
  int account() const { return account_; }
 private:
  int account_;
};

// The shortfall, in cents, exists only in this class, so a handler that copies the error into a
// plain LedgerError loses it.
class InsufficientFunds : public LedgerError {
 public:
  InsufficientFunds(int account, long short_by)
      : LedgerError("insufficient funds", account), short_by_(short_by) {}
  long short_by() const { return short_by_; }
 private:
  long short_by_;
};

class Frozen : public LedgerError {
 public:
  explicit Frozen(int account) : LedgerError("account frozen", account) {}
};

// Dividing by 100.0 rather than 100 keeps the cents: 39999 gives 399.99, or +399.99 when sign is
// set.
static std::string money(long cents, bool sign = false) {
  std::ostringstream os;
  if (sign) os << std::showpos;
  os << std::fixed << std::setprecision(2) << cents / 100.0;
  return os.str();
}

struct Account {
  std::string owner;
  long balance;
  long limit;  // how far below zero the balance may go
  bool frozen;
};

struct Tx {
  int from, to;
  long amount;
  std::string memo;
};

class Ledger {
 public:
  // A validator accepts by returning and refuses by throwing; there is no result to check.
  typedef std::function<void(const Ledger&, const Tx&)> Validator;
  void open(int number, const std::string& owner, long balance, long limit = 0) {
    Account a = {owner, balance, limit, false};
    // insert leaves an existing entry alone and returns false in second, so a duplicate number
    // throws and the first owner and balance stay.
    if (!accounts_.insert(std::make_pair(number, a)).second)
      throw std::invalid_argument("account " + std::to_string(number) + " exists");
  }
  void freeze(int number) { get(number).frozen = true; }
  void add_validator(Validator v) { validators_.push_back(v); }
  const Account& account(int number) const {
    std::map<int, Account>::const_iterator it = accounts_.find(number);
    if (it == accounts_.end()) throw LedgerError("no such account", number);
    return it->second;
  }
  void post(const Tx& tx) {
    for (std::size_t i = 0; i < validators_.size(); ++i) validators_[i](*this, tx);
    // Both lookups come before the first change, so an unknown number on either side throws with
    // the two balances untouched.
    Account& from = get(tx.from);
    Account& to = get(tx.to);
    from.balance -= tx.amount;
    to.balance += tx.amount;
    // One transfer leaves two entries, negative for the payer and positive for the payee.
    history_.insert(std::make_pair(tx.from, -tx.amount));
    history_.insert(std::make_pair(tx.to, tx.amount));
  }
  std::vector<long> history(int number) const {
    std::vector<long> h;
    typedef std::multimap<int, long>::const_iterator It;
    // Entries with equal keys keep their insertion order in a multimap, so the result is in
    // posting order; an account without transfers gives an empty range and an empty vector.
    std::pair<It, It> r = history_.equal_range(number);
    for (It it = r.first; it != r.second; ++it) h.push_back(it->second);
    return h;
  }
  long total() const {
    long t = 0;
    for (std::map<int, Account>::const_iterator it = accounts_.begin(); it != accounts_.end(); ++it)
      t += it->second.balance;
    return t;
  }
  void report(std::ostream& os) const {
    // setw lasts for one output only, while left and right persist, hence the switch back to right
    // before the balance column.
    for (std::map<int, Account>::const_iterator it = accounts_.begin(); it != accounts_.end(); ++it)
      os << "  " << it->first << ' ' << std::left << std::setw(8) << it->second.owner << std::right
         << std::setw(10) << money(it->second.balance) << (it->second.frozen ? " frozen" : "")
         << '\n';
  }
 private:
  Account& get(int number) {
    std::map<int, Account>::iterator it = accounts_.find(number);
    if (it == accounts_.end()) throw LedgerError("no such account", number);
    return it->second;
  }
  std::map<int, Account> accounts_;
  std::multimap<int, long> history_;
  std::vector<Validator> validators_;
};

static void positive(const Ledger&, const Tx& tx) {
  if (tx.amount <= 0) throw std::domain_error("amount must be positive: " + money(tx.amount));
}

int main() {
  Ledger l;
  l.open(100, "alice", 50000);
  l.open(200, "bob", 12000, 5000);
  l.open(300, "carol", 0);
  l.open(400, "dave", 99900);
  try {
    l.open(200, "eve", 1);
  } catch (const std::invalid_argument& e) {
    std::cout << "open: " << e.what() << '\n';
  }
  l.add_validator(positive);
  // account() throws LedgerError for an unknown number, so this validator also turns away
  // transfers such as "ghost" from account 500.
  l.add_validator([](const Ledger& led, const Tx& tx) {
    if (led.account(tx.from).frozen) throw Frozen(tx.from);
    if (led.account(tx.to).frozen) throw Frozen(tx.to);
  });
  l.add_validator([](const Ledger& led, const Tx& tx) {
    const Account& a = led.account(tx.from);
    // Bob's "more" transfer finds a balance of -1500 and a limit of 5000; 3500 is below 4000, so
    // the error carries 500, printed as 5.00.
    if (a.balance + a.limit < tx.amount) throw InsufficientFunds(tx.from, tx.amount - a.balance - a.limit);
  });
  long max_single = 40000;
  // bind copies max_single now, so later changes to the variable have no effect. _2 forwards the
  // transaction, and the ledger passed as first argument is dropped.
  l.add_validator(std::bind(
      [](long cap, const Tx& tx) {
        if (tx.amount > cap) throw std::length_error("over the single-transfer cap");
      },
      max_single, std::placeholders::_2));

  Tx txs[] = {{100, 200, 2500, "rent"},   {200, 300, 16000, "loan"}, {200, 300, 4000, "more"},
              {300, 100, 0, "zero"},      {400, 100, 45000, "big"},  {400, 100, 39999, "almost"},
              {500, 100, 10, "ghost"},    {300, 400, 1234, "gift"},  {100, 400, 777, "fee"}};
  int posted = 0, failed = 0;
  for (std::size_t i = 0; i < sizeof txs / sizeof *txs; ++i) {
    const Tx& tx = txs[i];
    std::cout << std::setw(6) << tx.memo << ": ";
    try {
      try {
        // Freezing just before the eighth transfer lets the earlier ones from account 400 reach
        // the later validators, while "gift" and "fee" are refused.
        if (i == 7) l.freeze(400);
        l.post(tx);
        ++posted;
        std::cout << "ok " << money(tx.amount) << '\n';
      } catch (const LedgerError& e) {
        // Add the memo and pass it on as the same class.
        std::ostringstream msg;
        msg << tx.memo << ": " << e.what() << " (account " << e.account() << ")";
        // The bare throw passes on the original object with its type and shortfall intact; the
        // message built above is not used on this path.
        if (const InsufficientFunds* f = dynamic_cast<const InsufficientFunds*>(&e)) {
          std::cout << "short by " << money(f->short_by()) << "; ";
          throw;
        }
        // A throw from this handler goes to the outer try, not to a sibling handler. The new
        // object is a plain LedgerError, so a Frozen error ends up in the std::runtime_error
        // handler below.
        throw LedgerError(msg.str(), e.account());
      }
    } catch (const InsufficientFunds& e) {
      ++failed;
      std::cout << "rethrown " << e.what() << '\n';
    } catch (const std::runtime_error& e) {
      ++failed;
      // This handler must follow the InsufficientFunds one, since it would match that class too.
      std::cout << "runtime_error " << e.what() << '\n';
    } catch (const std::logic_error& e) {
      ++failed;
      std::cout << "logic_error " << e.what() << '\n';
    }
  }
  std::cout << "posted " << posted << ", failed " << failed << ", total " << money(l.total()) << '\n';
  l.report(std::cout);

  std::vector<long> h = l.history(100);
  std::vector<std::string> shown;
  std::transform(h.begin(), h.end(), std::back_inserter(shown),
                 [](long c) { return money(c, true); });
  std::cout << "alice:";
  for (std::size_t i = 0; i < shown.size(); ++i) std::cout << ' ' << shown[i];
  std::vector<long> credits;
  // Copies what the predicate rejects, so the entries of zero or more remain: from -2500 and 39999
  // only 39999 is kept.
  std::remove_copy_if(h.begin(), h.end(), std::back_inserter(credits),
                      [](long c) { return c < 0; });
  std::cout << "\ncredits " << credits.size() << " sum "
            << money(std::accumulate(credits.begin(), credits.end(), 0L)) << '\n';
  try {
    l.account(999);
  } catch (const std::exception& e) {
    std::cout << "lookup: " << e.what() << '\n';
  }
  return 0;
}
