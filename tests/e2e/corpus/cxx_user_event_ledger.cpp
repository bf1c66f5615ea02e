// CXX_LIBRARY
// EXCEPTIONS
// An accounts ledger a user writes: accounts shared by shared_ptr and
// watched through weak_ptr observers, an event bus of std::function
// callbacks, transactions rolled back by a guard when an exception of a
// small error hierarchy leaves them, move-only commands in a queue, and
// reports over a map and sorted vectors.
#include <stdio.h>
#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class LedgerError {
 public:
  explicit LedgerError(std::string what) : what_(std::move(what)) {}
  virtual ~LedgerError() {}
  // main catches by reference to this base, so kind() must be virtual for the derived label to be
  // printed.
  virtual const char* kind() const { return "ledger"; }
  const std::string& what() const { return what_; }

 private:
  std::string what_;
};

class InsufficientFunds : public LedgerError {
 public:
  InsufficientFunds(const std::string& who, long short_by)
      : LedgerError(who + " is short by " + std::to_string(short_by)), short_by_(short_by) {}
  const char* kind() const override { return "funds"; }
  long short_by() const { return short_by_; }

 private:
  long short_by_;
};

class Frozen : public LedgerError {
 public:
  using LedgerError::LedgerError;
  const char* kind() const override { return "frozen"; }
};

struct Account {
  std::string owner;
  long balance = 0;
  bool frozen = false;
  std::vector<std::string> history;
  Account(std::string o, long b) : owner(std::move(o)), balance(b) {}
  ~Account() { printf("closing %s at %ld\n", owner.c_str(), balance); }
};

class EventBus {
 public:
  using Handler = std::function<void(const std::string&, long)>;
  // Ids start at 1 and count up without reuse, so an old id cannot remove a later handler;
  // unsubscribing an unknown id leaves the list unchanged.
  int subscribe(Handler h) {
    handlers_.emplace_back(++next_, std::move(h));
    return next_;
  }
  void unsubscribe(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [id](const std::pair<int, Handler>& p) { return p.first == id; }),
                    handlers_.end());
  }
  // Handlers run before publish returns, in the order they subscribed. A handler must not
  // subscribe or unsubscribe here, since that would change the vector being walked.
  void publish(const std::string& what, long amount) const {
    for (const auto& h : handlers_) h.second(what, amount);
  }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int next_ = 0;
};

// Restores the balances it saw unless committed.
class Transaction {
 public:
  // saved_[i] is the balance of touched_[i], so the guard must be built before any balance
  // changes. Holding shared_ptrs keeps the accounts alive until the destructor has written back.
  explicit Transaction(std::vector<std::shared_ptr<Account>> touched) : touched_(std::move(touched)) {
    for (const auto& a : touched_) saved_.push_back(a->balance);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // Runs during unwinding, so the rollback line is printed before the catch block in main reports
  // the error.
  ~Transaction() {
    if (committed_) return;
    for (size_t i = 0; i < touched_.size(); ++i) touched_[i]->balance = saved_[i];
    printf("  rolled back %zu accounts\n", touched_.size());
  }
  void commit() { committed_ = true; }

 private:
  std::vector<std::shared_ptr<Account>> touched_;
  std::vector<long> saved_;
  bool committed_ = false;
};

class Ledger {
 public:
  std::shared_ptr<Account> open(const std::string& owner, long amount) {
    auto a = std::make_shared<Account>(owner, amount);
    // Opening an owner a second time replaces the map's pointer; the earlier account lives on only
    // while someone else holds it.
    accounts_[owner] = a;
    bus.publish("open " + owner, amount);
    return a;
  }
  void transfer(const std::string& from, const std::string& to, long amount) {
    // Both lookups come before the guard: an unknown name throws with nothing changed and no
    // rollback line, as with carol to erin.
    auto a = find(from), b = find(to);
    Transaction t({a, b});
    b->balance += amount;  // credited first: the rollback must undo it
    if (a->frozen) throw Frozen(from + " is frozen");
    if (a->balance < amount) throw InsufficientFunds(from, amount - a->balance);
    a->balance -= amount;
    a->history.push_back("to " + to + " " + std::to_string(amount));
    b->history.push_back("from " + from + " " + std::to_string(amount));
    // Committing before publishing means that a handler that throws leaves the finished transfer
    // in place.
    t.commit();
    bus.publish("transfer " + from + "->" + to, amount);
  }
  // Drops only the map's share; the Account is destroyed here if nobody else holds one. An unknown
  // owner is ignored.
  void close(const std::string& owner) { accounts_.erase(owner); }
  std::vector<std::shared_ptr<Account>> ranked() const {
    std::vector<std::shared_ptr<Account>> v;
    for (const auto& e : accounts_) v.push_back(e.second);
    // The sort is stable, so equal balances keep the map's name order: at the end bob and carol
    // both hold 35 and bob comes first.
    std::stable_sort(v.begin(), v.end(), [](const std::shared_ptr<Account>& x, const std::shared_ptr<Account>& y) {
      return x->balance > y->balance;
    });
    return v;
  }
  EventBus bus;

 private:
  std::shared_ptr<Account> find(const std::string& owner) const {
    auto it = accounts_.find(owner);
    if (it == accounts_.end()) throw LedgerError("no account " + owner);
    return it->second;
  }
  std::map<std::string, std::shared_ptr<Account>> accounts_;
};

struct Command {
  std::unique_ptr<std::string> from, to;
  long amount;
};

int main() {
  Ledger ledger;
  long moved = 0;
  int events = 0;
  int counter = ledger.bus.subscribe([&events](const std::string&, long) { ++events; });
  ledger.bus.subscribe([&moved](const std::string& what, long amount) {
    // The prefix test leaves out the opening amounts, so moved ends at 30 + 50 + 70 + 35 = 185.
    if (what.compare(0, 8, "transfer") == 0) moved += amount;
    printf("  event: %s %ld\n", what.c_str(), amount);
  });
  std::weak_ptr<Account> watch_bob;
  {
    auto alice = ledger.open("alice", 100);
    watch_bob = ledger.open("bob", 20);
    ledger.open("carol", 0)->frozen = false;
    ledger.open("dave", 55)->frozen = true;
    // Two owners are counted: the local alice and the map entry.
    printf("alice use_count %ld\n", alice.use_count());
  }
  std::deque<Command> queue;
  const char* plan[][2] = {{"alice", "bob"}, {"bob", "carol"}, {"dave", "alice"}, {"carol", "erin"},
                           {"bob", "alice"}, {"alice", "carol"}, {"carol", "bob"}};
  long amounts[] = {30, 60, 5, 1, 50, 70, 35};
  for (size_t i = 0; i < sizeof amounts / sizeof amounts[0]; ++i)
    queue.push_back(Command{std::unique_ptr<std::string>(new std::string(plan[i][0])),
                            std::unique_ptr<std::string>(new std::string(plan[i][1])), amounts[i]});
  int failures = 0;
  while (!queue.empty()) {
    // A Command holds unique_ptrs and can only be moved, so the front is emptied into c before its
    // slot is popped.
    Command c = std::move(queue.front());
    queue.pop_front();
    printf("%s -> %s %ld\n", c.from->c_str(), c.to->c_str(), c.amount);
    // The derived handler must come first, or the LedgerError one would take InsufficientFunds too
    // and short_by() would be out of reach. Moving 60 out of bob's 50 reports 10 there.
    try {
      ledger.transfer(*c.from, *c.to, c.amount);
    } catch (const InsufficientFunds& e) {
      ++failures;
      printf("  %s: %s (%ld)\n", e.kind(), e.what().c_str(), e.short_by());
    } catch (const LedgerError& e) {
      ++failures;
      printf("  %s: %s\n", e.kind(), e.what().c_str());
    }
    // The second failure is dave's frozen account; by then four opens and one transfer have been
    // counted, so events stays at 5.
    if (failures == 2) ledger.bus.unsubscribe(counter);
  }
  printf("events %d moved %ld failures %d\n", events, moved, failures);
  for (const auto& a : ledger.ranked()) {
    printf("%-6s %4ld:", a->owner.c_str(), a->balance);
    for (const auto& h : a->history) printf(" [%s]", h.c_str());
    printf("\n");
  }
  // lock() gives a temporary share that ends with the if, so the close below releases the last
  // owner and expired() prints 1.
  if (auto bob = watch_bob.lock()) printf("bob still open with %ld\n", bob->balance);
  ledger.close("bob");
  printf("bob expired %d\n", watch_bob.expired());
  return 0;
}
