#pragma once
#include <cstdint>
#include <memory>
#include <random>

namespace vez3 {

// A uniform random integer over an inclusive range. Code that draws takes
// an IRandom so tests can seed it or feed a fixed sequence.
class IRandom {
public:
  virtual ~IRandom() = default;
  // A value from lo to hi, both included (lo > hi gives lo).
  virtual int Int(int lo, int hi) = 0;
};

class MersenneRandom : public IRandom {
public:
  MersenneRandom();                       // seeded by the system
  explicit MersenneRandom(uint32_t seed); // repeatable
  int Int(int lo, int hi) override;

private:
  std::mt19937 engine_;
};

// The generator the program draws from; tests may replace it.
IRandom &Random();
void SetRandom(std::unique_ptr<IRandom> random);

} // namespace vez3
