// CXX_LIBRARY
// A route planner over a small road network: city names mapped to indices
// (std::map and a std::vector of names), an adjacency list of
// std::vector<std::pair<int, int> >, Dijkstra with a std::priority_queue
// of pairs ordered by std::greater, breadth-first hops with std::queue, a
// topological order of one-way roads with std::stack, visited marks in a
// std::vector<bool>, std::set of pairs for the edges seen, paths rebuilt
// backwards and reversed, and std::bitset masks of reachable cities.
#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <queue>
#include <set>
#include <stack>
#include <string>
#include <utility>
#include <vector>

// Models a road map as a weighted graph and answers route questions about it: shortest distances,
// fewest hops, reachability and a dependency order. Names become dense integer ids on first use,
// and every query works on those ids, turning back to names only for printing. Adding roads fills
// the adjacency lists that all the searches walk, while a separate set only counts distinct links.
// The queries are const and keep their working state local, so they can run in any order between
// additions, as the main routine does with a road network and a job graph.
class Network {
 public:
  // Looks a name up and registers it if it is new, so a mistyped name silently adds an isolated
  // city. The id is the position in both names_ and adj_, which therefore have to grow together.
  int city(const std::string& name) {
    std::map<std::string, int>::iterator it = index_.find(name);
    if (it != index_.end()) return it->second;
    int id = static_cast<int>(names_.size());
    index_[name] = id;
    names_.push_back(name);
    adj_.push_back(std::vector<std::pair<int, int> >());
    return id;
  }
  void road(const std::string& a, const std::string& b, int km, bool one_way = false) {
    // Both ids are resolved before adj_ is indexed, since registering a city may reallocate that
    // vector.
    int x = city(a), y = city(b);
    adj_[x].push_back(std::make_pair(y, km));
    if (!one_way) adj_[y].push_back(std::make_pair(x, km));
    // The pair is stored smaller id first, so a link counts once whichever way it was given.
    // Adding the same road again still appends to the adjacency lists.
    edges_.insert(std::make_pair(std::min(x, y), std::max(x, y)));
  }
  int size() const { return static_cast<int>(names_.size()); }
  const std::string& name(int i) const { return names_[i]; }
  std::size_t edge_count() const { return edges_.size(); }

  // Shortest distances from src; prev holds each city's predecessor.
  std::vector<int> dijkstra(int src, std::vector<int>& prev) const {
    // INT_MAX marks a city not reached. It never enters a sum, because only cities with a finite
    // distance are queued.
    std::vector<int> dist(size(), INT_MAX);
    prev.assign(size(), -1);
    typedef std::pair<int, int> Item;  // distance, city
    std::priority_queue<Item, std::vector<Item>, std::greater<Item> > pq;
    dist[src] = 0;
    pq.push(Item(0, src));
    while (!pq.empty()) {
      Item top = pq.top();
      pq.pop();
      int d = top.first, u = top.second;
      // Improved cities are queued again rather than updated in place, so outdated entries must be
      // skipped. From Arden, Fenn is queued at 14 and then at 11 through Cliff; the 14 entry is
      // dropped here.
      if (d > dist[u]) continue;
      for (std::size_t i = 0; i < adj_[u].size(); ++i) {
        int v = adj_[u][i].first, nd = d + adj_[u][i].second;
        // On equal distance the predecessor with the lower id wins, which keeps the printed route
        // independent of the order of expansion. From Brook, Eyre costs 21 through Fenn (id 3) or
        // Dale (id 4), and Fenn is kept.
        if (nd < dist[v] || (nd == dist[v] && u < prev[v])) {
          dist[v] = nd;
          prev[v] = u;
          pq.push(Item(nd, v));
        }
      }
    }
    return dist;
  }

  std::vector<int> hops(int src) const {
    std::vector<int> h(size(), -1);
    std::queue<int> q;
    h[src] = 0;
    q.push(src);
    while (!q.empty()) {
      int u = q.front();
      q.pop();
      for (std::size_t i = 0; i < adj_[u].size(); ++i) {
        int v = adj_[u][i].first;
        // A value of -1 doubles as the unvisited mark. The queue releases cities in order of hops,
        // so the first arrival is already the smallest count.
        if (h[v] < 0) {
          h[v] = h[u] + 1;
          q.push(v);
        }
      }
    }
    return h;
  }

  std::bitset<16> reachable(int src) const {
    std::bitset<16> seen;
    std::stack<int> st;
    st.push(src);
    while (!st.empty()) {
      int u = st.top();
      st.pop();
      // A city can be stacked once per road leading to it, so repeats are dropped on removal.
      // test() throws std::out_of_range for an id of 16 or more, which limits this query to 16
      // cities.
      if (seen.test(u)) continue;
      seen.set(u);
      for (std::size_t i = 0; i < adj_[u].size(); ++i) st.push(adj_[u][i].first);
    }
    return seen;
  }

  // Depth-first topological order (valid when the roads form no cycle).
  bool topo(std::vector<int>& order) const {
    std::vector<bool> done(size(), false), active(size(), false);
    order.clear();
    for (int s = 0; s < size(); ++s) {
      if (done[s]) continue;
      std::stack<std::pair<int, std::size_t> > st;
      st.push(std::make_pair(s, std::size_t(0)));
      active[s] = true;
      while (!st.empty()) {
        int u = st.top().first;
        // The position lives in the stack entry, so a city resumes at its next road once the one
        // above it is finished.
        std::size_t& i = st.top().second;
        if (i < adj_[u].size()) {
          int v = adj_[u][i++].first;
          // An active city is still on the current path, so a road back to it closes a loop.
          // Reaching a done city is harmless.
          if (active[v]) return false;
          if (!done[v]) {
            active[v] = true;
            st.push(std::make_pair(v, std::size_t(0)));
          }
        } else {
          active[u] = false;
          done[u] = true;
          order.push_back(u);
          st.pop();
        }
      }
    }
    // Cities were appended after everything they lead to, so the reversed list puts each one
    // before its successors. The jobs below give fetch, docs, configure, compile, test, package.
    std::reverse(order.begin(), order.end());
    return true;
  }

 private:
  std::map<std::string, int> index_;
  std::vector<std::string> names_;
  std::vector<std::vector<std::pair<int, int> > > adj_;
  std::set<std::pair<int, int> > edges_;
};

static std::string path_to(const Network& n, const std::vector<int>& prev, int to) {
  std::vector<std::string> p;
  // The walk ends at the source, whose predecessor is -1. An unreachable city also has -1 and
  // would yield just its own name, so the caller checks the distance first.
  for (int v = to; v >= 0; v = prev[v]) p.push_back(n.name(v));
  std::reverse(p.begin(), p.end());
  std::string s;
  for (std::size_t i = 0; i < p.size(); ++i) s += (i ? " > " : "") + p[i];
  return s;
}

int main() {
  Network n;
  n.road("Arden", "Brook", 7);
  n.road("Arden", "Cliff", 9);
  n.road("Arden", "Fenn", 14);
  n.road("Brook", "Cliff", 10);
  n.road("Brook", "Dale", 15);
  n.road("Cliff", "Dale", 11);
  n.road("Cliff", "Fenn", 2);
  n.road("Dale", "Eyre", 6);
  n.road("Eyre", "Fenn", 9);
  n.road("Gorse", "Holt", 3);
  n.city("Isle");
  std::printf("%d cities, %u roads\n", n.size(), (unsigned)n.edge_count());

  std::vector<int> prev;
  std::vector<int> dist = n.dijkstra(n.city("Arden"), prev);
  for (int i = 0; i < n.size(); ++i) {
    if (dist[i] == INT_MAX) std::printf("  %-6s unreachable\n", n.name(i).c_str());
    else std::printf("  %-6s %3d km  %s\n", n.name(i).c_str(), dist[i], path_to(n, prev, i).c_str());
  }
  std::vector<int> h = n.hops(n.city("Eyre"));
  std::printf("hops from Eyre:");
  for (int i = 0; i < n.size(); ++i) std::printf(" %s=%d", n.name(i).c_str(), h[i]);
  std::printf("\n");

  std::bitset<16> ra = n.reachable(n.city("Arden")), rg = n.reachable(n.city("Gorse"));
  std::printf("from Arden %s (%u), from Gorse %s, overlap %d, union %u\n", ra.to_string().c_str(),
              (unsigned)ra.count(), rg.to_string().c_str(), (ra & rg).any(), (unsigned)(ra | rg).count());

  // One-way roads of a build pipeline: a topological order, then a cycle.
  Network jobs;
  jobs.road("fetch", "configure", 1, true);
  jobs.road("configure", "compile", 1, true);
  jobs.road("fetch", "docs", 1, true);
  jobs.road("compile", "test", 1, true);
  jobs.road("compile", "package", 1, true);
  jobs.road("test", "package", 1, true);
  jobs.road("docs", "package", 1, true);
  std::vector<int> order;
  bool ok = jobs.topo(order);
  std::printf("topological %s:", ok ? "order" : "failed");
  for (std::size_t i = 0; i < order.size(); ++i) std::printf(" %s", jobs.name(order[i]).c_str());
  std::printf("\n");
  jobs.road("package", "fetch", 1, true);
  std::printf("with a cycle: %s\n", jobs.topo(order) ? "order" : "cycle found");

  // Longest of the shortest routes between every pair of linked cities.
  int best = -1, from = -1, to = -1;
  for (int s = 0; s < n.size(); ++s) {
    std::vector<int> p;
    std::vector<int> d = n.dijkstra(s, p);
    // All roads here are two-way, so distances are symmetric and each pair needs checking once.
    // The strict comparison keeps the first pair on a tie; the result is 21 km, Brook to Eyre.
    for (int t = s + 1; t < n.size(); ++t)
      if (d[t] != INT_MAX && d[t] > best) {
        best = d[t];
        from = s;
        to = t;
      }
  }
  std::printf("diameter %d km, %s to %s\n", best, n.name(from).c_str(), n.name(to).c_str());
  return 0;
}
