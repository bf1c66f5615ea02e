#include <memory>
#include <vector>
// The parts are complete only in the unit that defines the members.
struct Part;
struct Machine {
  std::vector<std::unique_ptr<Part>> parts;
  Machine();
  ~Machine();
  void add(int weight);
  int total() const;
};
