// CXX_LIBRARY
#include "pimpl-vector.h"
// Must be complete before the destructor below, since destroying the vector deletes each Part.
struct Part {
  int weight;
};
Machine::Machine() {}
Machine::~Machine() {}
void Machine::add(int weight) { parts.push_back(std::unique_ptr<Part>(new Part{weight})); }
int Machine::total() const {
  int t = 0;
  for (const std::unique_ptr<Part>& p : parts) t += p->weight;
  return t;
}
