#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3::PortNames {

// The name tables hold this many names (entries 1 to 128; entry 0 unused).
inline constexpr int kMaxPorts = 128;
using NameTable = std::array<std::string, kMaxPorts + 1>;

// The text lower-cased (ASCII letters only; other bytes unchanged).
std::string Lower(const std::string &text);
// Equal without regard to letter case.
bool SameName(const std::string &a, const std::string &b);

// The position (from 0) of the last port among the first `count` entries of
// the table (never beyond entry 128) whose name equals `wanted` without regard
// to letter case; -1 when none does. An empty name matches no port: an emptied
// role name is what keeps that role closed.
int FindLast(const NameTable &names, int count, const std::string &wanted);

// How many entries of a table are to be read for a port count.
inline int Listed(int count) { return count < 0 ? 0 : (count > kMaxPorts ? kMaxPorts : count); }

// How a port is shown, saved and found again: model ":" name, and ":" device
// when the port names a connected external device.
std::string DisplayName(const std::string &model, const std::string &name, const std::string &device);

// The IDs of the devices an endpoint's connection data names: consecutive
// 32-bit big-endian numbers (a shorter tail is not read), zeros left out.
std::vector<std::uint32_t> ConnectionIDs(const Bytes &data);

} // namespace vez3::PortNames
