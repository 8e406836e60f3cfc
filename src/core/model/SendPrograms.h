#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Bytes.h"

namespace vez3 {

class P3_program;

namespace ZZZZZ {
// Writes the program into a bank slot of the synthesizer and, once the dump
// has gone out, of the bank store (bank 0-7, program 0-127; anything else, a
// program that is not complete or a closed MIDI output does nothing and says
// nothing: callers that the user starts ask Module_MIDI::OutputOpenOrSay
// first). With refresh the bank's views redraw at once: a write of the user's
// own; a bank transmit refreshes at its end and counts what of its writes is
// taken back itself. True when written.
bool Send_Write_Program(const P3_program &program, std::int64_t bank, std::int64_t number,
                        bool refresh);
// With the output gone: the programs written whose dumps never left the
// editor (a JACK server took them and ended) give their slots back what they
// held, and those banks' views redraw. The writes before them went out for
// good and are not asked about again. The user is told once which slots of
// the user's own writes were put back (UnsentWritesText).
void TakeBackUnsentWrites();
// "The MIDI output is gone: the program for U2 P 06 was not sent, and the slot
// keeps what it held." (several slots: "the programs for A, B and C were not
// sent, and their slots keep what they held"); empty for none.
std::string UnsentWritesText(const std::vector<std::string> &slots);
// How many of the bank transmits' writes were taken back so far in the run (a
// transmit counts its own as the difference from its start).
std::int64_t WritesTakenBack();
// The bank store was replaced as a whole: no write before is taken back.
void ForgetWrites();
// Loads the program into the synthesizer's edit buffer; with show it also
// becomes the editor's edit buffer and is shown.
void Send_Edit_Program(const P3_program &program, bool show);
// The bank store's slot gets a new program holding a copy (bank 0-8,
// program 0-127; other slots are refused), its category above 25 (a library
// record of slots 26-30) read as 0, as every program entering a slot has it:
// the store the quit writes then reads back as it was written.
void PUSHpr(const P3_program &program, std::int64_t bank, std::int64_t number);
} // namespace ZZZZZ

// The program's own senders. `self` is the program the operation belongs to.
// As ZZZZZ::Send_Edit_Program, with the undo history reset first.
void Send_Edit_Program(P3_program &self, const P3_program &source, bool show);
// Records an undo entry (when the caption is not empty), shows the program and
// loads it into the synthesizer's edit buffer.
void Send_Edit(P3_program &self, const std::string &caption);
// The program (the edit buffer) takes the data, is shown and is sent.
void Send_UNDO(P3_program &self, const Bytes &data);
// Sequencer on, arpeggiator off (and the reverse); nothing sent or shown.
void TurnOn_Seq(P3_program &self);
void TurnOn_Arp(P3_program &self);

} // namespace vez3
