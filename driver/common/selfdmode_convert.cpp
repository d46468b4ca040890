// Recognising this driver's device modes and converting records for callers of both drivers.
#include "driver/common/media_table.h"
#include "driver/common/printer_data.h"
#include "driver/common/selfdmode.h"

#include <algorithm>

namespace k7::drv {
namespace dm = ddi::devmode;

namespace {

// Version, sizes and signature of this driver's device mode, without the name.
bool HeaderMatches(const dm::View& input) {
    // Decides whether an input is this driver's device mode for this printer, and builds and
    // copies out records for callers. CfcConvertSelfDMode reads the stored record, normalizes it,
    // merges the input when asked and may store the extended part. It then copies into the output
    // the public and private parts, an older smaller layout, or the whole record. The
    // readable-size test runs first, so every header and Signature read lies inside the input.
    return input.Readable() >= kDevModeSize && input.U16(dm::kSpecVersion) == kSpecVersion &&
           input.U16(dm::kDriverVersion) == g_DriverVersion && input.U16(dm::kSize) == kPublicSize &&
           input.U16(dm::kDriverExtra) == kPrivateSize &&
           input.U32(static_cast<std::size_t>(Field::Signature)) == kSignature;
}

// An older, smaller device mode gets the record in its own layout: the public part cut to
// its size, then as much of the private part as it has room for.
bool CopyInOlderLayout(std::span<std::uint8_t> output, const SelfDMode& work, std::span<const std::uint8_t> input) {
    std::uint16_t public_size = ddi::LoadU16(input.data() + dm::kSize);
    std::uint16_t extra = std::min<std::uint16_t>(ddi::LoadU16(input.data() + dm::kDriverExtra), kPrivateSize);
    // extra is capped at 124, so an input claiming 156 public and 200 extra bytes needs 156 + 124
    // = 280 output bytes.
    if (output.size() < std::size_t{public_size} + extra) return false;
    std::copy_n(work.bytes.begin(), public_size, output.begin());
    // The private part follows the shortened public part directly, so its fields no longer sit at
    // their Field offsets.
    std::copy_n(work.bytes.begin() + kPublicSize, extra, output.begin() + public_size);
    // Header fields are rewritten only when the copied public part reaches past dmDriverExtra. The
    // spec version written is the input's own.
    if (public_size >= dm::kDriverExtra + 2) {
        ddi::StoreU16(output.data() + dm::kSpecVersion, ddi::LoadU16(input.data() + dm::kSpecVersion));
        ddi::StoreU16(output.data() + dm::kSize, public_size);
        ddi::StoreU16(output.data() + dm::kDriverExtra, extra);
    }
    return true;
}

}  // namespace

int CfcQueryMySelfDMode(const dm::View& input, std::u16string_view device_name) {
    if (!HeaderMatches(input)) return 0;
    std::u16string mine = DeviceNameInForm(device_name, 2);
    std::u16string theirs = DeviceNameInForm(input.Text(dm::kDeviceName, dm::kNameChars), 2);
    std::size_t n = std::min(mine.size(), theirs.size());
    // Only the shorter length is compared, so a name that is a prefix of the other counts as a
    // match, and an empty name matches any name.
    return mine.compare(0, n, theirs, 0, n) == 0 ? 1 : 0;
}

int CfcConvertSelfDMode(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                        platform::Printer* printer, std::u16string_view device_name, int, std::uint32_t flags,
                        int mode) {
    if (flags == 0) return static_cast<int>(kSelfDModeSize);
    SelfDMode work;
    RtcReadRegSelfDMode(work, printer, device_name);

    const dm::View view(input);
    const bool merge = (flags & (kConvertMerge | kConvertMergeAlways)) != 0;
    UdcNormalizeSelfDMode(work, printer, device_name, mode);
    if (merge && view.Present()) {
        if (CfcQueryMySelfDMode(view, device_name)) {
            work.Set(Field::Signature, view.I32(static_cast<std::size_t>(Field::Signature)));
            UdcMergeSelfDMode(work, view, printer, device_name, mode);
        } else if (RtcGetOSVersion() == 106 && HeaderMatches(view)) {
            UdcMergeSelfDMode(work, view, printer, device_name, mode);
        }
    }
    // Storing happens before the size checks below, so the extended part is written even when 0 is
    // then returned.
    if (flags & kConvertStoreExtended) RtcWriteRegSelfDMode(work, printer, device_name);
    if ((flags & kConvertCopyDevMode) && !output.empty()) {
        bool older = merge && input.size() >= dm::kDriverExtra + 2 && ddi::LoadU16(input.data() + dm::kSize) < kPublicSize;
        if (older) {
            if (!CopyInOlderLayout(output, work, input)) return 0;
        } else {
            if (output.size() < kDevModeSize) return 0;
            std::copy_n(work.bytes.begin(), kDevModeSize, output.begin());
        }
    }
    // When both copy flags are set, the full record overwrites the device mode just copied to the
    // same start.
    if ((flags & kConvertCopyRecord) && !output.empty()) {
        if (output.size() < kSelfDModeSize) return 0;
        std::copy(work.bytes.begin(), work.bytes.end(), output.begin());
    }
    // An empty output skips every copy and still returns 1.
    return 1;
}

}  // namespace k7::drv
