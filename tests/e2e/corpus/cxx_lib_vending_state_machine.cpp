// CXX_LIBRARY
// A vending machine as a table-driven state machine: states and events are
// scoped enums, the transition table an aggregate array of rows whose
// guard and action members are std::function objects initialized from
// lambdas (braces elided and given), a std::map from (state, event) pairs
// to row indexes, entry hooks in a std::array of std::function, a
// std::map<std::string, std::vector<int>> of coin histories, and a
// purchase log sorted by several keys with std::sort and std::stable_sort.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>
#include <stdio.h>

// Runs customer sessions through a transition table: an event is looked up with the current state,
// the row's guard may refuse it, and otherwise the action runs, the state changes and the entry
// hook for the new state fires. The machine and its state carry over from one session to the next,
// so stock sold to one customer is gone for later ones. Accepted coins and completed sales are
// collected on the way and reported at the end. The enumerator values also serve as array indexes,
// so their order must match the name and hook arrays.
enum class State { idle, paying, vending, refunding };
enum class Event { coin, select, cancel, done };

static const char* state_name(State s) {
  static const char* names[] = { "idle", "paying", "vending", "refunding" };
  return names[static_cast<int>(s)];
}

struct Machine {
  int credit = 0;
  int stock[3] = { 2, 1, 0 };
  int price[3] = { 65, 120, 90 };
  // -1 means no item is selected; the select action sets it and leaving refunding clears it.
  int chosen = -1;
  int vended = 0;
  std::vector<std::string> trace;
};

// The value is an amount for a coin and an item index for a selection; the cancel and done rows
// ignore it.
struct Input { Event event; int value; };

struct Row {
  State from;
  Event on;
  // Takes the machine as const, so a refused event leaves it untouched.
  std::function<bool(const Machine&, int)> guard;
  std::function<void(Machine&, int)> action;
  State to;
};

struct Purchase {
  std::string customer;
  int item;
  int paid;
  int change;
};

int main() {
  // The select guard checks the index range before it reads stock or price, so a bad item number
  // is refused without an out-of-bounds access.
  Row table[] = {
    { State::idle, Event::coin, [](const Machine&, int v) { return v > 0; },
      [](Machine& m, int v) { m.credit += v; }, State::paying },
    { State::paying, Event::coin, [](const Machine& m, int v) { return m.credit + v <= 200; },
      [](Machine& m, int v) { m.credit += v; }, State::paying },
    { State::paying, Event::select,
      [](const Machine& m, int i) { return i >= 0 && i < 3 && m.stock[i] > 0 && m.credit >= m.price[i]; },
      [](Machine& m, int i) { m.chosen = i; }, State::vending },
    { State::paying, Event::cancel, [](const Machine&, int) { return true; },
      [](Machine& m, int) { m.trace.push_back("cancel with " + std::to_string(m.credit)); }, State::refunding },
    { State::vending, Event::done, [](const Machine&, int) { return true; },
      [](Machine& m, int) {
        // The select guard has already checked stock and credit, so neither goes negative here.
        // What remains is the change: 75 paid for item 0 leaves 10.
        --m.stock[m.chosen];
        m.credit -= m.price[m.chosen];
        ++m.vended;
      },
      State::refunding },
    { State::refunding, Event::done, [](const Machine&, int) { return true; },
      [](Machine& m, int) { m.credit = 0; m.chosen = -1; }, State::idle },
  };
  // Maps to row positions, so each state and event pair may have one row; emplace would ignore a
  // second.
  std::map<std::pair<State, Event>, int> index;
  for (int i = 0; i < int(sizeof table / sizeof table[0]); ++i)
    index.emplace(std::make_pair(table[i].from, table[i].on), i);

  // Hooks run after the action, so the refund line shows the credit left once the price is taken
  // off.
  std::array<std::function<void(Machine&)>, 4> on_entry{ {
    [](Machine& m) { m.trace.push_back("ready"); },
    [](Machine& m) { m.trace.push_back("credit " + std::to_string(m.credit)); },
    [](Machine& m) { m.trace.push_back("vend item " + std::to_string(m.chosen)); },
    [](Machine& m) { m.trace.push_back("refund " + std::to_string(m.credit)); },
  } };

  Machine m;
  State s = State::idle;
  std::map<std::string, std::vector<int>> coins;
  std::vector<Purchase> log;
  struct Session { std::string who; std::vector<Input> inputs; };
  std::vector<Session> sessions = {
    { "ann", { { Event::coin, 50 }, { Event::coin, 25 }, { Event::select, 0 }, { Event::done, 0 }, { Event::done, 0 } } },
    { "bob", { { Event::coin, 100 }, { Event::select, 2 }, { Event::coin, 50 }, { Event::select, 1 },
               { Event::done, 0 }, { Event::done, 0 } } },
    { "cy", { { Event::select, 0 }, { Event::coin, 10 }, { Event::cancel, 0 }, { Event::done, 0 } } },
    { "ann", { { Event::coin, 100 }, { Event::coin, 150 }, { Event::select, 0 }, { Event::done, 0 },
               { Event::done, 0 } } },
    { "dee", { { Event::coin, 70 }, { Event::select, 0 }, { Event::done, 0 }, { Event::done, 0 } } },
  };
  for (const Session& session : sessions) {
    int before = m.vended;
    int paid = 0;
    int change = 0;
    for (const Input& in : session.inputs) {
      auto found = index.find({ s, in.event });
      // An event without a row is reported and skipped, with the state kept. This happens to cy,
      // who selects before paying.
      if (found == index.end()) {
        printf("%s: no transition from %s\n", session.who.c_str(), state_name(s));
        continue;
      }
      Row& row = table[found->second];
      if (!row.guard(m, in.value)) {
        printf("%s: guard refused in %s (value %d)\n", session.who.c_str(), state_name(s), in.value);
        continue;
      }
      // Placed after the guard so that refused coins are not counted: ann's 150 on top of 100
      // would exceed the limit of 200.
      if (in.event == Event::coin) {
        coins[session.who].push_back(in.value);
        paid += in.value;
      }
      // Must be read before the action, which resets the credit to zero.
      if (row.to == State::idle) change = m.credit;
      row.action(m, in.value);
      s = row.to;
      on_entry[static_cast<int>(s)](m);
    }
    // Sessions without a sale, such as cy's cancelled one, are not logged. The item field receives
    // the number of items sold, not an index.
    if (m.vended > before) log.push_back({ session.who, m.vended - before, paid, change });
    printf("%s ends %s, stock %d %d %d\n", session.who.c_str(), state_name(s), m.stock[0], m.stock[1], m.stock[2]);
  }
  for (const std::string& line : m.trace) printf("  %s\n", line.c_str());

  // A customer's entry is created only when a coin is added, so max_element never sees an empty
  // range.
  for (const auto& entry : coins) {
    int total = 0;
    for (int c : entry.second) total += c;
    printf("%s paid %d in %u coins, largest %d\n", entry.first.c_str(), total, unsigned(entry.second.size()),
           *std::max_element(entry.second.begin(), entry.second.end()));
  }
  // By change descending, then customer, then paid.
  std::sort(log.begin(), log.end(), [](const Purchase& a, const Purchase& b) {
    // Negating the change makes the ascending tuple comparison put the largest first: 35, 30, 10.
    return std::make_tuple(-a.change, a.customer, a.paid) < std::make_tuple(-b.change, b.customer, b.paid);
  });
  for (const Purchase& p : log) printf("%s items %d paid %d change %d\n", p.customer.c_str(), p.item, p.paid, p.change);
  // Stability keeps the change order within a customer, giving ann:35 ann:10 bob:30.
  std::stable_sort(log.begin(), log.end(), [](const Purchase& a, const Purchase& b) { return a.customer < b.customer; });
  for (const Purchase& p : log) printf("%s:%d ", p.customer.c_str(), p.change);
  printf("\n");
  return 0;
}
