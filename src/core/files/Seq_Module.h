#pragma once
#include <cstdint>
#include <vector>

#include "core/model/Bytes.h"
#include "core/model/P3_program.h"

// The template collections: whole programs whose sequencer data or filter
// settings the user applies to the edit buffer. Entries 0 .. count-1 are in
// use; each collection starts with one empty slot and a count of 0.
namespace vez3::Seq_Module {

extern std::vector<P3_program> SEQ_COL;
extern std::vector<P3_program> FLT_COL;
extern std::vector<P3_program> ARP_COL;
extern std::int64_t SEQ_COL_count;
extern std::int64_t FLT_COL_count;
extern std::int64_t ARP_COL_count;

// Stores a new program holding the record at index count and counts it.
void SeqTemp_Add(const Bytes &record);
void FltTemp_Add(const Bytes &record);
void ArpTemp_Add(const Bytes &record);

// Back to the state at start-up (tests).
void Reset();

} // namespace vez3::Seq_Module
