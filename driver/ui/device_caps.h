// Device capability indices and the layout of what each writes to a caller's output.
#pragma once

#include <cstddef>
#include <cstdint>

namespace k7::ui {

// The capability indices this device answers with a list or an extent.
enum CapabilityIndex : std::uint16_t {
    kCapFields = 1,
    kCapPapers = 2,
    kCapPaperSizes = 3,
    kCapMinExtent = 4,
    kCapMaxExtent = 5,
    kCapBins = 6,
    kCapBinNames = 12,
    kCapResolutions = 13,
    kCapPaperNames = 16,
    kCapOrientation = 17,
    kCapCopies = 18,
    kCapCollate = 22,
    kCapMediaReady = 29,
    kCapMediaTypeNames = 34,
    kCapMediaTypes = 35,
};

// Slots of names in outputs, in characters with the terminating 0.
inline constexpr std::size_t kPaperNameChars = 64;
inline constexpr std::size_t kBinNameChars = 24;
inline constexpr std::size_t kMediaTypeNameChars = 64;
inline constexpr std::size_t kReadyPaperNameChars = 64;

// What one output entry is.
enum class CapabilityEntry {
    kNone,     // the capability writes nothing
    kCode16,   // a 16-bit code
    kValue32,  // a 32-bit value
    kPair32,   // two 32-bit values
    kName,     // a slot of characters
};

struct CapabilityLayout {
    CapabilityEntry entry = CapabilityEntry::kNone;
    std::size_t entry_bytes = 0;
    bool answer_counts_entries = false;  // else the output holds one entry
};

// The output layout of a capability index (kNone for every index without output).
CapabilityLayout CapabilityOutputLayout(std::uint16_t index);

}  // namespace k7::ui
