#pragma once

namespace vez3::TrackHeader {

// The program offset of the parameter a sequencer destination drives, or -1
// for "Off", the "All" destinations, the CV outputs and the MIDI destinations.
int DestinationParameter(int destination);

} // namespace vez3::TrackHeader
