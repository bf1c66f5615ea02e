// CXX_LIBRARY
// EXCEPTIONS
// A shop simulation as application code mixes the library: items with virtual
// bases and several interfaces in std::map and std::unordered_map of
// std::shared_ptr, sorting by a std::function through a capturing lambda,
// cross casts by dynamic_cast, RAII guards unwound from nested calls and a
// rethrow, an enum class lexer, string find/replace/transform/stoi, an event
// queue of std::priority_queue with std::bind and lambda handlers, and
// Dijkstra and BFS over std::map of std::list with std::set and std::deque.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include <map>
#include <unordered_map>
#include <memory>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <cctype>
#include <queue>
#include <set>
#include <list>
#include <deque>
#include <iomanip>

// Runs a small shop through separate stages and prints the outcome of each. Inventory indexes
// shared items by name and by id and reports bad requests by throwing, which main catches by
// exception type. Further stages log how guards unwind through nested calls, split text into
// tokens with a state machine, and run timed events whose handlers may post more events. The last
// stage walks one weighted graph with Dijkstra and with a breadth-first search. The depth counter
// is shared by all guards and should return to zero after each nested call.
struct Named { virtual ~Named() {} virtual std::string name() const = 0; };
struct Priced { virtual ~Priced() {} virtual long cents() const = 0; };

struct Entity { int id; explicit Entity(int i) : id(i) {} virtual ~Entity() {} };
// The -1 here and the -2 in Audited apply only when those classes are the complete object; inside
// an Item the virtual base takes its id from the most derived constructor.
struct Tracked : virtual Entity { int hits = 0; Tracked() : Entity(-1) {} void hit() { ++hits; } };
struct Audited : virtual Entity { std::vector<std::string> log; Audited() : Entity(-2) {} void note(const std::string& s) { log.push_back(s); } };

struct Item : Tracked, Audited, Named, Priced {
  std::string nm; long price; int qty;
  Item(int i, std::string n, long p, int q) : Entity(i), nm(std::move(n)), price(p), qty(q) {}
  std::string name() const override { return nm; }
  long cents() const override { return price * qty; }
};

struct Perishable : Item {
  int days;
  // The most derived class constructs the virtual base, so Entity(i) must be repeated here even
  // though Item also names it; Entity has no default constructor to fall back on.
  Perishable(int i, std::string n, long p, int q, int d) : Entity(i), Item(i, n, p, q), days(d) {}
  // Under three days left the value is halved in whole cents: milk at 129 times 10 is 1290, so
  // 645.
  long cents() const override { return days < 3 ? Item::cents() / 2 : Item::cents(); }
};

class Inventory {
  // Both maps share the same objects, so a change made through one index is visible through the
  // other.
  std::map<std::string, std::shared_ptr<Item>> byName;
  std::unordered_map<int, std::shared_ptr<Item>> byId;
public:
  void add(std::shared_ptr<Item> it) {
    // Checked before either map is written, so a rejected item leaves the inventory as it was.
    if (byId.count(it->id)) throw std::invalid_argument("duplicate id " + std::to_string(it->id));
    byName[it->nm] = it; byId[it->id] = it;
    it->note("added");
  }
  std::shared_ptr<Item> find(int id) {
    auto p = byId.find(id);
    if (p == byId.end()) throw std::out_of_range("no item " + std::to_string(id));
    // Each successful lookup counts as a hit, including those made by take() when it then finds
    // too little stock.
    p->second->hit();
    return p->second;
  }
  void take(int id, int n) {
    auto it = find(id);
    // Tested before the subtraction, so a failed take changes neither quantity nor log. The second
    // request for bolts asks for 80 when 70 are left.
    if (it->qty < n) { std::ostringstream os; os << "short of " << it->nm << ": " << it->qty << " < " << n; throw std::runtime_error(os.str()); }
    it->qty -= n; it->note("took " + std::to_string(n));
  }
  std::vector<std::shared_ptr<Item>> sorted(std::function<bool(const Item&, const Item&)> less) const {
    std::vector<std::shared_ptr<Item>> v;
    for (auto& kv : byName) v.push_back(kv.second);
    // less must be a strict ordering, as std::sort requires. Capturing it by reference is fine
    // because the sort ends before this method returns.
    std::sort(v.begin(), v.end(), [&](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) { return less(*a, *b); });
    return v;
  }
  std::string report() const {
    std::ostringstream os;
    long total = 0;
    for (auto& kv : byName) {
      const Priced& pr = *kv.second;
      total += pr.cents();
      os << std::left << std::setw(10) << kv.first << std::right << std::setw(8) << pr.cents() << " hits=" << kv.second->hits << "\n";
    }
    // The zero fill keeps two digits for the cents: a total of 2405 prints as 24.05, not 24.5.
    os << "total " << total / 100 << "." << std::setw(2) << std::setfill('0') << total % 100 << "\n";
    return os.str();
  }
};

static int depth = 0;
// Pairs each enter line with a leave line, also during unwinding. The vector is borrowed and must
// outlive the guard.
struct Guard {
  std::string tag; std::vector<std::string>* out;
  Guard(std::string t, std::vector<std::string>* o) : tag(std::move(t)), out(o) { ++depth; out->push_back("enter " + tag); }
  ~Guard() { --depth; out->push_back("leave " + tag); }
};

void level3(int n, std::vector<std::string>* out) { Guard g("l3", out); if (n % 3 == 0) throw std::logic_error("l3 fails at " + std::to_string(n)); }
// The string of x characters is logged only when level3 returns normally; a throw skips it.
void level2(int n, std::vector<std::string>* out) { Guard g("l2", out); std::string s(n, 'x'); level3(n, out); out->push_back(s); }
int level1(int n, std::vector<std::string>* out) {
  Guard g("l1", out);
  // The l3 and l2 guards have already logged their leave lines when this handler runs. For n = 3
  // the exception ends here and the result is 6; for n = 6 the bare throw passes the same
  // exception on to main.
  try { level2(n, out); } catch (const std::logic_error& e) { out->push_back(std::string("caught ") + e.what()); if (n > 5) throw; }
  return n * 2;
}

enum class State { Idle, Reading, Number, Word, Done, Error };
const char* sname(State s) {
  switch (s) { case State::Idle: return "Idle"; case State::Reading: return "Reading"; case State::Number: return "Number";
  case State::Word: return "Word"; case State::Done: return "Done"; case State::Error: return "Error"; }
  return "?";
}

std::vector<std::string> lex(const std::string& text, std::vector<State>& trace) {
  std::vector<std::string> toks; std::string cur; State st = State::Idle;
  // Runs one step past the end, where the zero character forces a state change that flushes the
  // last token.
  for (size_t i = 0; i <= text.size(); ++i) {
    char c = i < text.size() ? text[i] : '\0';
    State next = st;
    // A digit after letters stays in the word, as in x9, while a letter after digits is an error.
    // The casts to unsigned char keep negative char values out of the ctype calls.
    if (c == '\0') next = State::Done;
    else if (std::isdigit((unsigned char)c)) next = (st == State::Word) ? State::Word : State::Number;
    else if (std::isalpha((unsigned char)c)) next = (st == State::Number) ? State::Error : State::Word;
    else next = State::Reading;
    if (next != st) { if (!cur.empty()) toks.push_back(cur); cur.clear(); trace.push_back(next); }
    // Error is recorded in the trace but not kept as a state: 4y yields 4, then <err>, then a new
    // word y.
    if (next == State::Error) { toks.push_back("<err>"); next = State::Word; }
    if (next == State::Number || next == State::Word) cur += c;
    st = next;
  }
  return toks;
}

// priority_queue serves its largest element, so the time comparison is reversed to bring out the
// earliest event; at equal times the higher prio comes first.
struct Event { int time; int prio; std::string what; bool operator<(const Event& o) const { return time != o.time ? time > o.time : prio < o.prio; } };

struct Sim {
  std::priority_queue<Event> q; std::vector<std::string> done; int clock = 0;
  std::map<std::string, std::function<void(Sim&, const Event&)>> handlers;
  void post(int t, int p, std::string w) { q.push(Event{t, p, std::move(w)}); }
  void run() {
    while (!q.empty()) {
      // Copied before the pop, which destroys the queue's element; the handler may also push new
      // events while using e.
      Event e = q.top(); q.pop(); clock = e.time;
      auto sp = e.what.find(':');
      // Without a colon find returns npos, and substr then takes the whole text, so "tick" is its
      // own key. Events with no handler are still logged.
      std::string key = e.what.substr(0, sp);
      auto h = handlers.find(key);
      if (h != handlers.end()) h->second(*this, e);
      done.push_back(std::to_string(e.time) + "/" + std::to_string(e.prio) + " " + e.what);
    }
  }
};

// The time limit ends the chain: with a delay of 7 the order at 1 leads to 8, 15 and 22, and the
// last posts nothing.
void reorder(Sim& s, const Event& e, int delay, std::string tag) { if (e.time < 20) s.post(e.time + delay, e.prio - 1, "order:" + tag + std::to_string(e.time)); }

std::map<int, int> dijkstra(const std::map<int, std::list<std::pair<int, int>>>& g, int src) {
  // The set orders pairs by distance, so its first entry is the nearest open node. This relies on
  // weights not being negative; unreachable nodes are absent from the result.
  std::map<int, int> dist; std::set<std::pair<int, int>> fr; dist[src] = 0; fr.insert({0, src});
  while (!fr.empty()) {
    auto cur = *fr.begin(); fr.erase(fr.begin());
    auto it = g.find(cur.second); if (it == g.end()) continue;
    for (auto& e : it->second) {
      int nd = cur.first + e.second;
      auto d = dist.find(e.first);
      // The old entry must be erased using the old distance, before dist changes. Node 6 is first
      // queued at 14, then improves to 11 through node 3.
      if (d == dist.end() || nd < d->second) { if (d != dist.end()) fr.erase({d->second, e.first}); dist[e.first] = nd; fr.insert({nd, e.first}); }
    }
  }
  return dist;
}

std::vector<int> bfs(const std::map<int, std::list<std::pair<int, int>>>& g, int src) {
  std::vector<int> order; std::set<int> seen{src}; std::deque<int> dq{src};
  while (!dq.empty()) { int n = dq.front(); dq.pop_front(); order.push_back(n);
    auto it = g.find(n); if (it == g.end()) continue;
    // Nodes are marked when queued, not when visited, so a node reachable by several edges enters
    // the queue once.
    for (auto& e : it->second) if (seen.insert(e.first).second) dq.push_back(e.first); }
  return order;
}

int main() {
  Inventory inv;
  inv.add(std::make_shared<Item>(1, "bolt", 25, 100));
  inv.add(std::make_shared<Perishable>(2, "milk", 129, 10, 2));
  inv.add(std::make_shared<Item>(3, "nut", 10, 400));
  inv.add(std::shared_ptr<Item>(new Perishable(4, "bread", 250, 4, 5)));
  try { inv.add(std::make_shared<Item>(3, "dup", 1, 1)); } catch (const std::exception& e) { std::cout << "error: " << e.what() << "\n"; }
  int ops[][2] = {{1, 30}, {2, 11}, {3, 399}, {9, 1}, {4, 4}, {1, 80}};
  for (auto& op : ops) {
    try { inv.take(op[0], op[1]); std::cout << "took " << op[1] << " of " << op[0] << "\n"; }
    catch (const std::out_of_range& e) { std::cout << "range: " << e.what() << "\n"; }
    catch (const std::runtime_error& e) { std::cout << "runtime: " << e.what() << "\n"; }
  }
  std::cout << inv.report();
  int calls = 0;
  auto v = inv.sorted([&calls](const Item& a, const Item& b) { ++calls; return a.cents() > b.cents(); });
  for (auto& p : v) {
    // Each pointer views a different base of the same item. Reaching Perishable from a virtual
    // base, or one interface from an unrelated one, needs dynamic_cast.
    Named* n = p.get(); Entity* en = p.get();
    Perishable* per = dynamic_cast<Perishable*>(en);
    Priced* pr = dynamic_cast<Priced*>(n);
    Audited* au = dynamic_cast<Audited*>(pr);
    std::cout << n->name() << " id=" << en->id << " perishable=" << (per ? per->days : -1) << " cents=" << pr->cents() << " log=" << au->log.size() << "\n";
  }
  // Prints just whether comparisons happened, since their exact number depends on the library's
  // sort.
  std::cout << "compares>0 " << (calls > 0) << "\n";

  for (int n = 1; n <= 7; ++n) {
    std::vector<std::string> out;
    try { int r = level1(n, &out); out.push_back("r=" + std::to_string(r)); }
    catch (const std::exception& e) { out.push_back(std::string("outer ") + e.what()); }
    std::cout << n << ":"; for (auto& s : out) std::cout << " [" << s << "]"; std::cout << " depth=" << depth << "\n";
  }

  std::vector<State> tr;
  auto toks = lex("abc 12 x9 4y  7 zz", tr);
  for (auto& t : toks) std::cout << "<" << t << ">"; std::cout << "\n";
  for (auto s : tr) std::cout << sname(s) << " "; std::cout << "\n";

  std::string text = "the quick brown fox jumps over the lazy dog; the end";
  size_t pos = 0; int count = 0;
  // Moving past the replacement resumes the search after it; the text holds three matches.
  while ((pos = text.find("the", pos)) != std::string::npos) { text.replace(pos, 3, "THE"); pos += 3; ++count; }
  std::string up = text.substr(4, 15);
  std::transform(up.begin(), up.end(), up.begin(), ::toupper);
  // stoi skips leading blanks and stops at the x, so the sum is -42 + 255 = 213.
  std::cout << count << " " << text << " | " << up << " | " << std::stoi("  -42xyz") + std::stoi("ff", nullptr, 16) << " " << std::to_string(3.5) << "\n";

  Sim sim;
  using namespace std::placeholders;
  sim.handlers["order"] = std::bind(reorder, _1, _2, 7, std::string("r"));
  int ticks = 0;
  // Reposts itself until the fourth call, so ticks run at 1, 6, 11 and 16.
  sim.handlers["tick"] = [&ticks](Sim& s, const Event& e) { if (++ticks < 4) s.post(e.time + 5, e.prio, "tick"); };
  sim.post(1, 1, "order:a"); sim.post(1, 5, "tick"); sim.post(3, 2, "note"); sim.post(1, 3, "other");
  sim.run();
  for (auto& d : sim.done) std::cout << d << "; "; std::cout << "\nclock " << sim.clock << " ticks " << ticks << "\n";

  std::map<int, std::list<std::pair<int, int>>> g;
  int edges[][3] = {{1, 2, 7}, {1, 3, 9}, {1, 6, 14}, {2, 3, 10}, {2, 4, 15}, {3, 4, 11}, {3, 6, 2}, {4, 5, 6}, {5, 6, 9}, {6, 5, 9}};
  // Each edge is stored in both directions, with the reverse one at the front, so insertion order
  // shapes the breadth-first result: from node 5, node 6 comes before 4.
  for (auto& e : edges) { g[e[0]].push_back({e[1], e[2]}); g[e[1]].push_front({e[0], e[2]}); }
  auto d = dijkstra(g, 1);
  for (auto& kv : d) std::cout << kv.first << "=" << kv.second << " "; std::cout << "\n";
  for (int n : bfs(g, 5)) std::cout << n << " "; std::cout << "\n";
  return 0;
}
