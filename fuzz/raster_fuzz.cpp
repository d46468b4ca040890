// Fuzz harness: rastertok7's input side: a CUPS raster stream read page by page and row by
// row, each page's settings for the driver, and its rows placed into the printable area.
// Layout: a choice byte (device page, job orientation, how the bytes arrive), a job byte
// (copies, whether rows are left for the reader to skip); the rest is the raster stream.
#include "driver/common/media_table.h"
#include "driver/cups/fd_source.h"
#include "driver/cups/page_composer.h"
#include "driver/cups/page_settings.h"
#include "driver/cups/raster_reader.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/input_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

using namespace k7;
using cups::DevicePage;
using cups::RasterPage;

namespace {

// Printable areas the driver reports: a label portrait and landscape, the narrowest tube
// along its longest piece, and a longest landscape piece.
constexpr DevicePage kDevicePages[] = {
    {82, 307, 11, 23, 106, 354, false, 300},
    {307, 82, 23, 11, 354, 106, true, 300},
    {35, 1724, 6, 23, 47, 1771, false, 300},
    {1724, 82, 23, 11, 1771, 106, true, 300},
};
// Piece sizes of a memory source, so that headers and rows straddle reads; 0 reads a file
// descriptor as the filter does.
constexpr std::size_t kSteps[] = {0, 1, 2, 3, 7, 64, 1795, 4096};
constexpr std::uint8_t kJobOrientation = 0x04;
constexpr std::uint8_t kJobLandscape = 0x08;
constexpr std::uint8_t kLeaveRows = 0x80;  // every second page's rows are left to the reader

class MemorySource : public cups::ByteSource {
public:
    MemorySource(std::span<const std::uint8_t> bytes, std::size_t step) : bytes_(bytes), step_(step) {}
    bool Read(std::uint8_t* buffer, std::size_t n, std::size_t* got, std::string*) override {
        *got = std::min({n, step_, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, *got);
        at_ += *got;
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t step_;
    std::size_t at_ = 0;
};

// The stream in a memory file read through its descriptor, as the filter reads its input.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("k7-raster-fuzz", 0)) {
        if (fd_ < 0) std::abort();
    }
    int Load(std::span<const std::uint8_t> bytes) {
        if (ftruncate(fd_, 0) != 0 ||
            pwrite(fd_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
            lseek(fd_, 0, SEEK_SET) != 0)
            std::abort();
        return fd_;
    }
    bool AtEnd(std::size_t size) const { return lseek(fd_, 0, SEEK_CUR) == static_cast<off_t>(size); }

private:
    int fd_;
};

const volatile std::sig_atomic_t kNotCanceled = 0;

void CheckPage(const RasterPage& page) {
    K7_FUZZ_CHECK(page.width >= 1 && page.width <= cups::kMaxRasterPixels);
    K7_FUZZ_CHECK(page.height >= 1 && page.height <= cups::kMaxRasterPixels);
    K7_FUZZ_CHECK(page.bits_per_pixel == 1 || page.bits_per_pixel == 8);
    K7_FUZZ_CHECK(page.bytes_per_line == (page.width * page.bits_per_pixel + 7) / 8);
    K7_FUZZ_CHECK(page.colour == cups::RasterColour::kWhite || page.colour == cups::RasterColour::kBlack ||
                  page.colour == cups::RasterColour::kSWhite);
}

// What the driver is asked for stays within what it takes.
void CheckSettings(const cups::PageSettings& s, const RasterPage& page) {
    K7_FUZZ_CHECK(s.length.has_value() == (page.page_size[1] > 0 && s.error.empty()));
    if (s.length) K7_FUZZ_CHECK(*s.length >= drv::g_MinCut && *s.length <= drv::g_MaxCut && *s.length % 10 == 0);
    K7_FUZZ_CHECK(s.copies >= 1 && s.copies <= drv::g_MaxCopies);
    if (s.dither_row) K7_FUZZ_CHECK(*s.dither_row >= 0 && *s.dither_row <= 3);
    if (s.mirror) K7_FUZZ_CHECK(*s.mirror == 0 || *s.mirror == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    static const cups::InkCells cells = cups::ThresholdCells();
    fuzz::InputBytes in(data, size);
    const std::uint8_t choice = in.U8();
    const std::uint8_t job_byte = in.U8();
    const DevicePage& device = kDevicePages[choice & 3];
    cups::JobRequest job;
    if (choice & kJobOrientation) job.orientation = choice & kJobLandscape ? drv::kLandscape : drv::kPortrait;
    job.copies = std::max(1, job_byte & 0x7F);
    const std::span<const std::uint8_t> stream = in.Rest();

    const std::size_t step = kSteps[(choice >> 4) % std::size(kSteps)];
    MemorySource memory(stream, step);
    cups::FdSource descriptor(step ? -1 : file.Load(stream), &kNotCanceled);
    cups::ByteSource& source = step ? static_cast<cups::ByteSource&>(memory) : descriptor;

    cups::RasterReader reader(source);
    cups::PageComposer composer;
    RasterPage page;
    std::span<const std::uint8_t> row;
    bool damaged = false;
    while (!damaged && reader.NextPage(&page)) {
        CheckPage(page);
        K7_FUZZ_CHECK(reader.Error().empty());
        CheckSettings(cups::SettingsForPage(page, job), page);
        if ((job_byte & kLeaveRows) && reader.PageNumber() % 2 == 0) continue;
        composer.Begin(page, device, cells);
        K7_FUZZ_CHECK(composer.RowBytes() == (static_cast<std::size_t>(device.width) + 7) / 8);
        K7_FUZZ_CHECK(composer.Image().size() == composer.RowBytes() * static_cast<std::size_t>(device.height));
        for (std::uint32_t y = 0; y < page.height; ++y) {
            if (!reader.NextRow(&row)) {
                K7_FUZZ_CHECK(!reader.Error().empty());
                damaged = true;
                break;
            }
            composer.AddRow(row);
        }
        // A page gives exactly its height in rows.
        if (!damaged) K7_FUZZ_CHECK(!reader.NextRow(&row) && !reader.Error().empty());
    }
    // The stream ends cleanly only where all of its bytes have been read.
    if (!damaged && reader.Error().empty()) K7_FUZZ_CHECK(step ? memory.AtEnd() : file.AtEnd(stream.size()));
    return 0;
}
