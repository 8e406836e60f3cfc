/*
 * Decides by its name alone whether a listed port is the synthesizer's. Searched lower-cases the
 * display name and compares it whole with a fixed name; for the endpoint back end LinuxName is
 * tried as well. That one splits the name at a colon, looks for a known port name at the end, and
 * leaves what a JACK bridge put between the two to the bridge's own prefix check.
 */
#include "core/midi/ports/InstrumentPorts.h"

#include <array>
#include <cctype>
#include <string_view>

#include "core/midi/ports/PortNames.h"

namespace vez3::InstrumentPorts {

namespace {

constexpr std::string_view kDevice = "vez3";
// The ALSA sequencer's names of the port, lower-cased.
constexpr std::array<std::string_view, 3> kAlsaPorts = {"vez3 midi 2", "vez3 sound", "vez3 kbd/knob"};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool AllDigits(std::string_view text) {
  // Without this an empty number, as in "vez3 []", would count as digits.
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// a2jmidid: "<client>[ [<number>]] (capture|playback): <port>", the client the device's.
bool A2jPrefix(std::string_view prefix) {
  for (std::string_view tag : {" (capture): ", " (playback): "}) {
    if (!EndsWith(prefix, tag)) continue;
    std::string_view client = prefix.substr(0, prefix.size() - tag.size());
    if (client == kDevice) return true;
    if (!StartsWith(client, kDevice) || !StartsWith(client.substr(kDevice.size()), " [") || client.back() != ']')
      return false;
    // "vez3 [24]" has 9 characters, so 9 - 4 - 3 = 2 are taken from index 6: "24". The opening "
    // [" and closing "]" checked above keep the subtraction from going below zero.
    return AllDigits(client.substr(kDevice.size() + 2, client.size() - kDevice.size() - 3));
  }
  return false;
}

// PipeWire: "<client, card or long name>:(capture|playback_<number>) <port>".
bool PipeWirePrefix(std::string_view prefix) {
  if (prefix.size() < 2 || prefix.back() != ' ' || prefix[prefix.size() - 2] != ')') return false;
  prefix.remove_suffix(2);
  for (std::string_view tag : {":(capture_", ":(playback_"}) {
    // The last tag counts, as the name before it may hold colons itself. That name must not be
    // empty but is not compared with the device.
    const std::size_t at = prefix.rfind(tag);
    if (at != std::string_view::npos && at > 0 && AllDigits(prefix.substr(at + tag.size()))) return true;
  }
  return false;
}

} // namespace

bool LinuxName(const std::string &displayName) {
  const std::string lower = PortNames::Lower(displayName);
  const std::string_view name = lower;
  // Only the first colon separates the model; bridge names have further ones in the rest.
  const std::size_t colon = name.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view model = name.substr(0, colon), rest = name.substr(colon + 1);
  for (std::string_view port : kAlsaPorts) {
    if (model == kDevice && rest == port) return true; // the ALSA sequencer's own list
    if (!EndsWith(rest, port)) continue;
    const std::string_view prefix = rest.substr(0, rest.size() - port.size());
    if (model == "a2j" && A2jPrefix(prefix)) return true;
    if (model == "midi-bridge" && PipeWirePrefix(prefix)) return true;
  }
  return false;
}

bool Searched(const std::string &displayName, bool input, bool endpointBackEnd) {
  const std::string name = PortNames::Lower(displayName);
  if (!endpointBackEnd) return name == (input ? "midiin2 (vez3)" : "midiout2 (vez3)");
  // The endpoint back end runs on Linux; the macOS names stay found too.
  return name == (input ? "vez3:kbd/knob" : "vez3:sound") || LinuxName(name);
}

} // namespace vez3::InstrumentPorts
