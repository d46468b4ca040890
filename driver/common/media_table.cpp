// The media, media type, paper source and resolution tables and their list operations.
#include "driver/common/media_table.h"

#include "driver/common/selfdmode.h"

#include <algorithm>

namespace k7::drv {

// Each row holds a name, a paper code, a width in 0.1 mm, a length, and the kind and size digits.
// Label 12mm is 120, or 12.0 mm across, with length 0. The codes run 257 to 283 in order, so a
// code's row is code − 257. For example, the default 269 is row 12, Label 9mm. The row with the
// empty name ends the table and is never counted.
const PaperEntry g_PaperList[] = {
    {u"Tube 2.5mm", 257, 50, 0, u"0", u"0"},
    {u"Tube 3.0mm", 258, 50, 0, u"0", u"1"},
    {u"Tube 4.0mm", 259, 50, 0, u"0", u"2"},
    {u"Tube 5.0mm", 260, 50, 0, u"0", u"3"},
    {u"Tube 6.0mm", 261, 50, 0, u"0", u"4"},
    {u"Tube 6.5mm", 262, 50, 0, u"0", u"5"},
    {u"Shrink tube 3.0mm", 263, 50, 0, u"1", u"0"},
    {u"Shrink tube 3.2mm", 264, 50, 0, u"1", u"1"},
    {u"Shrink tube 4.8mm", 265, 50, 0, u"1", u"2"},
    {u"Shrink tube 6.0mm", 266, 50, 0, u"1", u"3"},
    {u"Shrink tube 6.4mm", 267, 50, 0, u"1", u"4"},
    {u"Label 6mm", 268, 60, 0, u"2", u"0"},
    {u"Label 9mm", 269, 90, 0, u"2", u"1"},
    {u"Label 12mm", 270, 120, 0, u"2", u"2"},
    {u"4mm I.D.Strip", 271, 40, 0, u"3", u"0"},
    {u"Clear tube 2.5mm", 272, 50, 0, u"4", u"0"},
    {u"Clear tube 3.0mm", 273, 50, 0, u"4", u"1"},
    {u"Clear tube 4.0mm", 274, 50, 0, u"4", u"2"},
    {u"Clear tube 5.0mm", 275, 50, 0, u"4", u"3"},
    {u"Clear tube 6.0mm", 276, 50, 0, u"4", u"4"},
    {u"Clear tube 6.5mm", 277, 50, 0, u"4", u"5"},
    {u"Wrap Around", 278, 110, 0, u"5", u"0"},
    {u"Terminal I.D. 8.0mm", 279, 80, 0, u"6", u"0"},
    {u"Terminal I.D. 8.5mm", 280, 85, 0, u"6", u"1"},
    {u"Terminal I.D. 9.0mm", 281, 90, 0, u"6", u"2"},
    {u"Terminal I.D. 9.5mm", 282, 95, 0, u"6", u"3"},
    {u"Terminal I.D.10.0mm", 283, 100, 0, u"6", u"4"},
    {u"", 0, 0, 0, u"", u""},
};

// The row with the empty name ends the table, which leaves three media types.
const MediaTypeEntry g_MediaTypeList[] = {
    {u"Plain paper", 1},
    {u"Transparency", 2},
    {u"Glossy paper", 3},
    {u"", 0},
};

// Each row holds a name, a source code and a string id, and the empty name ends the table. Code 14
// is row 0 and code 4 is row 1.
const BinEntry g_BinList[] = {
    {u"Cassette", 14, 64026},
    {u"ManualFeed", 4, 64094},
    {u"", 0, 0},
};

// The diagonal is sqrt(300² + 300²) ≈ 424.26, rounded to 424.
const ResolutionEntry g_ResolutionList[] = {
    {u"300 dpi", 300, 300, 424, 64035},
    {u"", -1, -1, -1, 0},
};

namespace {

template <typename Row>
int CountRows(const Row* table) {
    // Counts rows up to the first empty name, so the end row is left out: 27 for the paper table
    // and 1 for resolutions.
    int n = 0;
    while (!table[n].name.empty()) ++n;
    return n;
}

template <typename Row, typename Key>
int FindRow(const Row* table, Key key) {
    // Scans in order and returns the first match, so a duplicate code resolves to its earlier row.
    // The end row is never tested.
    for (int i = 0; !table[i].name.empty(); ++i) {
        if (key(table[i])) return i;
    }
    return -1;
}

}  // namespace

void CopyName(std::span<char16_t> buffer, std::u16string_view text) {
    if (buffer.empty()) return;
    // Copies at most buffer.size() − 1 characters. For example, "Cassette" into a 5-character
    // buffer gives "Cass" and a 0 at index 4. Empty text leaves just a 0 at index 0.
    std::size_t n = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), n, buffer.begin());
    buffer[n] = 0;
    buffer.back() = 0;
}

// The record is not consulted, so the count comes from the constant table alone.
int UduGetPaperListCount(const SelfDMode&) { return CountRows(g_PaperList); }

void UduGetPaperListName(const SelfDMode&, int index, std::span<char16_t> buffer) {
    CopyName(buffer, g_PaperList[index].name);
}

void UduGetPaperListBSyubetu(const SelfDMode&, int index, std::span<char16_t> buffer) {
    CopyName(buffer, g_PaperList[index].kind);
}

void UduGetPaperListBSize(const SelfDMode&, int index, std::span<char16_t> buffer) {
    CopyName(buffer, g_PaperList[index].size);
}

std::int32_t UduGetPaperListResource(const SelfDMode&, int index) { return g_PaperList[index].resource; }

void UduGetPaperListSize(const SelfDMode& record, int index, std::int32_t out[2]) {
    if (g_PaperList[index].resource == kCustomPaperCode) {
        out[0] = record.CustomWidth();
        out[1] = record.CustomLength();
    } else {
        // A row with length 0 yields 0 as its length. Its piece length has to come from elsewhere.
        out[0] = g_PaperList[index].width;
        out[1] = g_PaperList[index].length;
    }
}

int UduGetPaperListIndex(const SelfDMode&, std::int32_t code) {
    // Returns −1 for code 256 and for any code outside 257 to 283.
    return FindRow(g_PaperList, [code](const PaperEntry& row) { return row.resource == code; });
}

int UduGetMediaTypeListIndex(const SelfDMode&, std::int32_t code) {
    return FindRow(g_MediaTypeList, [code](const MediaTypeEntry& row) { return row.code == code; });
}

int UduGetBinListIndex(const SelfDMode&, std::int32_t code) {
    // Returns −1 for any source other than 14 or 4.
    return FindRow(g_BinList, [code](const BinEntry& row) { return row.source == code; });
}

int UduGetDevResoListCount(const SelfDMode&) { return CountRows(g_ResolutionList); }
// Only index 0 is valid, since the resolution table has a single row.
std::int32_t UduGetDevResoListHorz(const SelfDMode&, int index) { return g_ResolutionList[index].horizontal; }
std::int32_t UduGetDevResoListVert(const SelfDMode&, int index) { return g_ResolutionList[index].vertical; }
std::int32_t UduGetDevResoListHV(const SelfDMode&, int index) { return g_ResolutionList[index].diagonal; }

void UduGetPaperMinSize(const SelfDMode&, std::int32_t out[2]) {
    out[0] = g_MinPaperSize[0];
    out[1] = g_MinPaperSize[1];
}

void UduGetPaperMaxSize(const SelfDMode&, std::int32_t out[2]) {
    out[0] = g_MaxPaperSize[0];
    out[1] = g_MaxPaperSize[1];
}

std::int32_t UduGetCopiesMaxCount(const SelfDMode&) { return g_MaxCopies; }
std::int32_t UduGetCutMinCount(const SelfDMode&) { return g_MinCut; }
std::int32_t UduGetCutMaxCount(const SelfDMode&) { return g_MaxCut; }
int UduGetMediaTypeListCount(const SelfDMode&) { return CountRows(g_MediaTypeList); }

void UduGetMediaTypeListName(const SelfDMode&, int index, std::span<char16_t> buffer) {
    CopyName(buffer, g_MediaTypeList[index].name);
}

int UduGetBinListCount(const SelfDMode&) { return CountRows(g_BinList); }

void UduGetBinListName(const SelfDMode&, int index, std::span<char16_t> buffer) {
    CopyName(buffer, g_BinList[index].name);
}

std::int32_t UduGetBinListResource(const SelfDMode&, int index) { return g_BinList[index].source; }
std::int32_t UduGetMediaTypeListResource(const SelfDMode&, int index) { return g_MediaTypeList[index].code; }

namespace {

bool IsPaperRow(const SelfDMode& record, std::int32_t index) {
    // ReadyPaper values come from the record and not from the table, so they are bounds-checked
    // before g_PaperList is indexed.
    return index >= 0 && index < UduGetPaperListCount(record);
}

}  // namespace

int UduGetMediaListCount(const SelfDMode& record) {
    std::int32_t first = record.Get(Field::ReadyPaper1);
    std::int32_t second = record.Get(Field::ReadyPaper2);
    // The second tray counts only when it is valid and differs from the first. For example, 12 and
    // 12 give 1, 12 and 13 give 2, and 12 and 30 give 1 because 30 ≥ 27.
    return (IsPaperRow(record, first) ? 1 : 0) + (IsPaperRow(record, second) && second != first ? 1 : 0);
}

void UduGetMediaListName(const SelfDMode& record, int slot, std::span<char16_t> buffer) {
    // Any slot other than 0 reads ReadyPaper2.
    std::int32_t index = record.Get(slot == 0 ? Field::ReadyPaper1 : Field::ReadyPaper2);
    // An out-of-range index copies an empty view, so the buffer receives only the terminating 0.
    CopyName(buffer, IsPaperRow(record, index) ? g_PaperList[index].name : std::u16string_view());
}

std::int32_t UduGetOrientation(const SelfDMode& record) { return record.Get(Field::MarginSide) != 0 ? 270 : 90; }

int UduSupportCollate(const SelfDMode& record) {
    // The collate selector's value is first mapped through g_PPMList_Collate; only the resulting
    // option code is compared.
    return OptionCode(g_PPMList_Collate, record.Get(Field::CollateSelect)) == 1 ? 0 : 1;
}

std::uint16_t UdcGetDriverVersion() { return g_DriverVersion; }

}  // namespace k7::drv
