#pragma once
#include <string>

namespace vez3 {

// The data files that ship in the resource folder. Each is read whole, as a
// byte string (one char per byte, no text conversion), on the first call of its
// accessor and kept for the rest of the run. The read is tried once: a file
// missing at the first call gives an empty string for the whole run, even if it
// appears later. Errors reported while reading pass to the caller.
namespace ShippedData {

// The resource folder the accessors read from. The start-up sets it from the
// platform's resource folder before the first accessor runs; empty means the
// folder could not be found, and every data file reads as empty.
void SetResourceFolder(const std::string &folder);
const std::string &ResourceFolder();

// One data-file resource.
class DataFile {
public:
  explicit DataFile(std::string fileName) : fileName_(std::move(fileName)) {}
  const std::string &Get();
  const std::string &FileName() const { return fileName_; }
  void Reset() {
    loaded = false;
    permaText.clear();
  }

  bool loaded = false;
  std::string permaText;

private:
  std::string fileName_;
};

// Forgets every kept data file and the folder (tests).
void ResetAll();

} // namespace ShippedData

// The picture blob "basicrez.dat", cut into the knob film and logo mask at start-up.
namespace _x_basicrez {
inline constexpr const char *kFileName = "basicrez.dat";
const std::string &basicrez();
}

// The factory bank store as shipped, "VEZ_3_factory.dat".
namespace _x_VEZ_3_factory {
const std::string &VEZ_3_factory();
}

} // namespace vez3
