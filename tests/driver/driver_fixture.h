// Helpers of the driver tests: a printer in a temporary store, device modes as applications
// build them, a device run through the engine's host, and the expected page data stream
// built dot by dot from where the head prints each black pixel.
#pragma once

#include "driver/common/selfdmode.h"
#include "driver/ddi/devmode.h"
#include "driver/ddi/host/host.h"
#include "driver/render/device_state.h"
#include "driver/render/entry_points.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace k7::test {

// A device mode as an application holds it: 344 bytes, changed field by field.
struct DevMode {
    drv::SelfDMode bytes;  // only the first 344 bytes travel
    std::span<const std::uint8_t> Span() const { return std::span(bytes.bytes).first(drv::kDevModeSize); }
    DevMode& Public16(std::size_t offset, std::int16_t value, std::uint32_t field_bits) {
        bytes.SetU16(offset, static_cast<std::uint16_t>(value));
        bytes.SetU32(ddi::devmode::kFields, bytes.U32(ddi::devmode::kFields) | field_bits);
        return *this;
    }
    DevMode& Public32(std::size_t offset, std::uint32_t value, std::uint32_t field_bits) {
        bytes.SetU32(offset, value);
        bytes.SetU32(ddi::devmode::kFields, bytes.U32(ddi::devmode::kFields) | field_bits);
        return *this;
    }
    DevMode& Private(drv::Field field, std::int32_t value) {
        bytes.Set(field, value);
        return *this;
    }
    DevMode& Media(std::int16_t code) { return Public16(ddi::devmode::kPaperSize, code, ddi::devmode::kFieldPaperSize); }
    DevMode& Length(std::int16_t tenths) {
        return Public16(ddi::devmode::kPaperLength, tenths, ddi::devmode::kFieldPaperSize);
    }
    DevMode& Orientation(std::int16_t o) {
        return Public16(ddi::devmode::kOrientation, o, ddi::devmode::kFieldOrientation);
    }
    DevMode& Copies(std::int16_t n) { return Public16(ddi::devmode::kCopies, n, ddi::devmode::kFieldCopies); }
};

class DriverTest : public ::testing::Test {
protected:
    DriverTest() : store_(temp_ / "printers"), printer_(store_, u"K-7Duo") {}

    void SetUp() override { ASSERT_TRUE(table_.Enable(&DrvEnableDriver)); }

    // The driver's default device mode, as the interface driver hands it to applications.
    DevMode Default() {
        DevMode mode;
        EXPECT_EQ(drv::CfcConvertSelfDMode(mode.bytes.bytes, {}, &printer_, printer_.Name(), 0,
                                           drv::kConvertCopyDevMode, 16),
                  1);
        return mode;
    }

    // A device enabled from the device mode with its surface; nullptr when the driver refuses.
    std::unique_ptr<ddi::Device> Open(const DevMode& mode) {
        auto device = std::make_unique<ddi::Device>(table_, handle_, printer_.Name());
        if (!device->Enable(mode.Span()) || !device->EnableSurface()) return nullptr;
        return device;
    }

    render::DeviceState& State(ddi::Device& device) { return *render::CfgQueryMyDevice(device.Driver()); }

    // Prints one page per image through the driver's copy hook and returns the job's bytes.
    std::string Print(const DevMode& mode, const std::vector<ddi::SourceBitmap*>& pages) {
        auto device = Open(mode);
        EXPECT_TRUE(device);
        if (!device) return {};
        EXPECT_TRUE(device->StartDoc(u"test", 0));
        for (ddi::SourceBitmap* image : pages)
            EXPECT_TRUE(device->PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(*image, {0, 0}); }));
        EXPECT_TRUE(device->EndDoc());
        return output_.Bytes();
    }

    TempDir temp_;
    platform::PrinterStore store_;
    platform::Printer printer_;
    ddi::MemorySpoolOutput output_;
    ddi::PrinterHandle handle_{&printer_, &output_};
    ddi::DriverTable table_;
};

// A one-bit image of a size with black pixels at the given points.
inline ddi::SourceBitmap Image(std::int32_t width, std::int32_t height,
                               const std::vector<std::pair<int, int>>& black) {
    std::size_t row = (static_cast<std::size_t>(width) + 7) / 8;
    std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(height), 0);
    for (auto [x, y] : black) rows[static_cast<std::size_t>(y) * row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return *ddi::SourceBitmap::FromOneBit({width, height}, rows, row);
}

// Where the head prints: a page of printable w x h dots, its black pixels in page coordinates.
struct ExpectedPage {
    char kind = '2';
    char size = '1';
    int copies = 1;
    bool portrait = false;
    bool mirror = false;
    int w = 0;
    int h = 0;
    std::vector<std::pair<int, int>> black;

    std::string Bytes() const {
        const int lines = portrait ? h : 8 * ((w + 7) / 8);
        std::vector<std::array<std::uint8_t, 16>> out(static_cast<std::size_t>(lines + 48));
        for (auto [x, y] : black) {
            // A line of L dots starts at dot 64 - ceil(L / 2); landscape lines run from the
            // bottom row of the rotated column up.
            int line = portrait ? y : x;
            int dot = portrait ? 64 - (w + 1) / 2 + x : 64 - (h + 1) / 2 + (8 * ((h + 7) / 8) - 1 - y);
            auto& bytes = out[static_cast<std::size_t>(24 + line)];
            if (mirror) bytes[static_cast<std::size_t>(15 - dot / 8)] |= static_cast<std::uint8_t>(0x80 >> (dot % 8));
            else bytes[static_cast<std::size_t>(dot / 8)] |= static_cast<std::uint8_t>(1 << (dot % 8));
        }
        char header[32];
        int n = std::snprintf(header, sizeof header, "\x1b" "B%c%c%02d%05d", kind, size, copies, (lines + 48) * 16);
        std::string s(header, static_cast<std::size_t>(n));
        for (const auto& line : out) s.append(reinterpret_cast<const char*>(line.data()), line.size());
        return s;
    }
};

}  // namespace k7::test
