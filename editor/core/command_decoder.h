// Reads a job's bytes back into command records and text runs, for people checking a job.
#pragma once

#include "editor/core/command_records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k7::editor {

// One item of a job: a record with its parameter bytes, or a run of text between records.
struct DecodedItem {
    const CommandRecord* record;  // nullptr for a text run
    std::size_t offset;
    std::string_view bytes;       // the whole record, or the text
    std::string description;      // the record's decoded parameters, e.g. "length 25.00mm margin 3mm"
};

struct DecodedJob {
    std::vector<DecodedItem> items;
    // Where the bytes stop forming records (an unknown letter, a record cut short or a
    // parameter that is not one of its values); equal to the size when everything decoded.
    std::size_t end;
    std::string stop_reason;
};

// Walks untrusted bytes; never reads past their end.
DecodedJob DecodeCommandStream(std::string_view bytes);

}  // namespace k7::editor
