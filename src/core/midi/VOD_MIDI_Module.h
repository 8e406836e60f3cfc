#pragma once
#include <cstdint>
#include <string>

#include "core/model/Bytes.h"

namespace vez3::VOD_MIDI_Module {

// Hands one whole received system-exclusive message to the routine that
// understands it, by its fourth byte, with GONOT set for the whole dispatch.
// The synthesizer's own messages (02, 03, 0Fh, 5Ch) are taken only with the
// header F0 01 31; a message too short for the bytes read is ignored.
void MIDIExclRec(const Bytes &message);
// Reads an identity reply: a Vez 3 (family 31h) puts the synthesizer on line.
void DeviceInq(const Bytes &message);
// Gives each of the four play lists the 320-byte section of a play-list dump.
void PlyList_Dump(const Bytes &message);
// Every byte in upper-case hexadecimal without a leading zero, one blank
// between bytes.
std::string Display_Excl(const Bytes &message);

// Who asks for the edit buffer: the user, by a command, or the editor itself
// (the main window's re-request timer), whose answer is not taken over a
// program the editor sent since (EditBufferAnswers).
enum class Asker { User, Editor };
// Builds and sends a request: 5 program (bank, program), 6 edit buffer,
// 14 global settings, 93 play lists. Any other type sends nothing. Bank and
// program go out as their low 7 bits. The edit buffer and the global settings
// asked for while MIDI starts are asked for once it has started.
void Dump_Request(int type, std::int64_t bank, std::int64_t program, Asker asker = Asker::User);
// The edit-buffer request as the MIDI menu names it.
inline constexpr const char *kReceiveCurrentProgram = "Receive Current Program";

// Texts of the identity reply.
inline constexpr const char *kVezIdentity = " Vez Instruments - Vez 3 Kbd-  OS version: ";
inline constexpr const char *kUnknownDevice = "Connected - Device Unknown";

} // namespace vez3::VOD_MIDI_Module
