// The device's constant tables (media, media types, paper sources, resolutions), its limits,
// and the list operations through which both drivers read them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace k7::drv {

class SelfDMode;

struct PaperEntry {
    std::u16string_view name;
    std::int32_t resource;  // paper code
    std::int32_t width;     // 0.1 mm across the medium
    std::int32_t length;    // 0: the piece length is the user's choice
    std::u16string_view kind;  // one digit the printer selects the medium kind by
    std::u16string_view size;  // one digit for the size within the kind
};

struct MediaTypeEntry {
    std::u16string_view name;
    std::int32_t code;
};

struct BinEntry {
    std::u16string_view name;
    std::int32_t source;
    std::int32_t string_id;
};

struct ResolutionEntry {
    std::u16string_view name;
    std::int32_t horizontal;
    std::int32_t vertical;
    std::int32_t diagonal;  // rounded length of (horizontal, vertical)
    std::int32_t string_id;
};

// Tables end with a row whose name is empty.
extern const PaperEntry g_PaperList[];
extern const MediaTypeEntry g_MediaTypeList[];
extern const BinEntry g_BinList[];
extern const ResolutionEntry g_ResolutionList[];

inline constexpr std::uint16_t g_DriverVersion = 0x0301;
inline constexpr std::int32_t g_PaperResDefault = 269;
inline constexpr std::int32_t g_MediaTypeResDefault = 1;
inline constexpr std::int32_t g_BinResDefault = 14;
inline constexpr std::int32_t g_MinPaperSize[2] = {40, 80};
inline constexpr std::int32_t g_MaxPaperSize[2] = {120, 1500};
inline constexpr std::int32_t g_MaxCopies = 10;
inline constexpr std::int32_t g_MinCut = 80;
inline constexpr std::int32_t g_MaxCut = 1500;

// The paper code of a user-defined size; it has no row in the media table.
inline constexpr std::int32_t kCustomPaperCode = 256;

// Copies at most buffer.size() - 1 characters of text and a terminating 0 (also at the last
// position); a buffer of capacity 0 receives nothing.
void CopyName(std::span<char16_t> buffer, std::u16string_view text);

// Row indices must be valid (0 to count - 1); callers look them up first.
int UduGetPaperListCount(const SelfDMode& record);
void UduGetPaperListName(const SelfDMode& record, int index, std::span<char16_t> buffer);
void UduGetPaperListBSyubetu(const SelfDMode& record, int index, std::span<char16_t> buffer);
void UduGetPaperListBSize(const SelfDMode& record, int index, std::span<char16_t> buffer);
std::int32_t UduGetPaperListResource(const SelfDMode& record, int index);
// Width and length of the row; for the custom code, the record's custom width and length.
void UduGetPaperListSize(const SelfDMode& record, int index, std::int32_t out[2]);
// First row with the code, or -1.
int UduGetPaperListIndex(const SelfDMode& record, std::int32_t code);
int UduGetMediaTypeListIndex(const SelfDMode& record, std::int32_t code);
int UduGetBinListIndex(const SelfDMode& record, std::int32_t code);
int UduGetDevResoListCount(const SelfDMode& record);
std::int32_t UduGetDevResoListHorz(const SelfDMode& record, int index);
std::int32_t UduGetDevResoListVert(const SelfDMode& record, int index);
std::int32_t UduGetDevResoListHV(const SelfDMode& record, int index);
void UduGetPaperMinSize(const SelfDMode& record, std::int32_t out[2]);
void UduGetPaperMaxSize(const SelfDMode& record, std::int32_t out[2]);
std::int32_t UduGetCopiesMaxCount(const SelfDMode& record);
std::int32_t UduGetCutMinCount(const SelfDMode& record);
std::int32_t UduGetCutMaxCount(const SelfDMode& record);
int UduGetMediaTypeListCount(const SelfDMode& record);
void UduGetMediaTypeListName(const SelfDMode& record, int index, std::span<char16_t> buffer);
int UduGetBinListCount(const SelfDMode& record);
void UduGetBinListName(const SelfDMode& record, int index, std::span<char16_t> buffer);
std::int32_t UduGetBinListResource(const SelfDMode& record, int index);
std::int32_t UduGetMediaTypeListResource(const SelfDMode& record, int index);
// The papers loaded in the trays: how many different ones (1 or 2), and the name of the
// paper of slot 0 (ReadyPaper1) or slot 1 (ReadyPaper2); an index outside the media table
// counts as no paper and gets an empty name.
int UduGetMediaListCount(const SelfDMode& record);
void UduGetMediaListName(const SelfDMode& record, int slot, std::span<char16_t> buffer);
// 270 when MarginSide is set (landscape turns clockwise), else 90.
std::int32_t UduGetOrientation(const SelfDMode& record);
// 0 when the collate selector's option code is 1 (collate not offered), else 1.
int UduSupportCollate(const SelfDMode& record);
std::uint16_t UdcGetDriverVersion();

}  // namespace k7::drv
