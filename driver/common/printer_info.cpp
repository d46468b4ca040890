// Printer information by type, stored data values, attributes and job names, from the spooler.
#include "driver/common/printer_data.h"

#include "platform/printer.h"

#include "driver/ddi/engine/engine.h"

#include <algorithm>
#include <cerrno>

namespace k7::drv {
namespace {

// A name as UTF-16LE with at most size / 2 - 1 characters and a 0.
bool PutName(std::span<std::uint8_t> buffer, std::u16string_view name) {
    // The buffer holds size / 2 UTF-16 units. For example, 9 bytes hold 4 units: 3 characters and
    // the 0. No 0 is written here, so the terminator relies on the callers clearing the buffer
    // first.
    std::size_t chars = buffer.size() / 2;
    if (chars == 0) return false;
    std::size_t n = std::min(name.size(), chars - 1);
    for (std::size_t i = 0; i < n; ++i) ddi::StoreU16(buffer.data() + 2 * i, name[i]);
    return true;
}

bool PutWord(std::span<std::uint8_t> buffer, std::uint32_t word) {
    if (buffer.size() < 4) return false;
    ddi::StoreU32(buffer.data(), word);
    return true;
}

// The directory, with the version folder when asked; it must leave room for two more
// characters and the 0.
bool PutDirectory(std::span<std::uint8_t> buffer, std::u16string directory, bool version_folder) {
    // Room is checked before "/3" is appended. A 520-byte buffer (260 units) accepts directories
    // of up to 257 characters.
    if (directory.size() + 3 > buffer.size() / 2) return false;
    if (version_folder) directory += u"/3";
    return PutName(buffer, directory);
}

bool PutDevMode(std::span<std::uint8_t> buffer, const std::optional<std::string>& devmode) {
    if (!devmode) return false;
    ddi::devmode::View view({reinterpret_cast<const std::uint8_t*>(devmode->data()), devmode->size()});
    // An unreadable device mode refuses. A readable one larger than the buffer is cut to the
    // buffer's size.
    if (view.Readable() == 0) return false;
    std::size_t n = std::min(buffer.size(), view.Readable());
    std::copy_n(view.Bytes().begin(), n, buffer.begin());
    return true;
}

}  // namespace

int RtcReadRegData(platform::Printer* printer, std::u16string_view, std::u16string_view value_name,
                   std::span<std::uint8_t> buffer, std::uint32_t* needed) {
    *needed = 0;
    if (!printer) return 0;
    auto value = printer->GetData(value_name);
    if (!value) return 0;
    *needed = static_cast<std::uint32_t>(value->bytes.size());
    // An oversized value returns 0 but leaves *needed at its size, so a small buffer still reports
    // the size required.
    if (value->bytes.size() > buffer.size()) return 0;
    std::copy(value->bytes.begin(), value->bytes.end(), buffer.begin());
    return 1;
}

int RtcWriteRegData(platform::Printer* printer, std::u16string_view, std::u16string_view value_name,
                    std::uint32_t type, std::span<const std::uint8_t> data) {
    if (!printer) return 0;
    // errno is cleared before the write so that a stale value cannot decide between access denied
    // and write fault.
    errno = 0;
    if (printer->SetData(value_name, type, {reinterpret_cast<const char*>(data.data()), data.size()})) return 1;
    const bool denied = errno == EACCES || errno == EPERM || errno == EROFS;
    ddi::SetLastError(denied ? ddi::kErrorAccessDenied : ddi::kErrorWriteFault);
    return 0;
}

int RtcGetPrinterInfo(platform::Printer* printer, std::u16string_view, std::span<std::uint8_t> buffer, int type) {
    // The zero fill supplies the terminating 0 that PutName never writes.
    std::fill(buffer.begin(), buffer.end(), 0);
    if (!printer) return 0;
    bool ok = false;
    switch (type) {
    case kInfoDriverName:
    case kInfoDriverName2: ok = PutName(buffer, printer->Info2().driver_name); break;
    case kInfoPrintProcessor: ok = PutName(buffer, printer->Info2().print_processor); break;
    case kInfoDefaultDevMode: ok = PutDevMode(buffer, printer->Info2().default_devmode); break;
    case kInfoPortName: ok = PutName(buffer, printer->Info2().port_name); break;
    case kInfoAttributes: ok = PutWord(buffer, printer->Info2().attributes); break;
    case kInfoPrinterName: ok = PutName(buffer, printer->Info2().printer_name); break;
    case kInfoDriverDirectoryVersion:
    case kInfoDriverDirectoryVersion3:
    // All three version types give the directory with the "/3" folder.
    case kInfoDriverDirectoryVersion100: ok = PutDirectory(buffer, printer->DriverDirectory(), true); break;
    case kInfoDriverDirectory: ok = PutDirectory(buffer, printer->DriverDirectory(), false); break;
    case kInfoAttributes4: ok = PutWord(buffer, printer->Info4().attributes); break;
    case kInfoAttributes5: ok = PutWord(buffer, printer->Info5().attributes); break;
    case kInfoHelpFile: ok = PutName(buffer, printer->Driver3().help_file); break;
    case kInfoDataFile: ok = PutName(buffer, printer->Driver3().data_file); break;
    default: break;
    }
    // Cleared again on failure, so a refused or unknown type never leaves partial bytes.
    if (!ok) std::fill(buffer.begin(), buffer.end(), 0);
    return ok ? 1 : 0;
}

int RtcGetPrinterAttribute(platform::Printer* printer, std::u16string_view device_name, std::uint32_t mask,
                           std::uint32_t* result) {
    std::uint8_t word[4];
    // Attributes come from Info5, not from Info2's attribute word.
    if (!RtcGetPrinterInfo(printer, device_name, word, kInfoAttributes5)) return 0;
    std::uint32_t attributes = ddi::LoadU32(word);
    *result = mask == 0 ? attributes : (attributes & mask) != 0 ? 1 : 0;
    return 1;
}

int RtcGetJobInfo(platform::Printer* printer, std::u16string_view, std::uint32_t job_id,
                  std::span<std::uint8_t> buffer, int flag) {
    if (!printer || flag != 0) return 0;
    auto job = printer->Job(job_id);
    if (!job) return 0;
    // The buffer is cleared before the name goes in, so the name ends with a 0.
    std::fill(buffer.begin(), buffer.end(), 0);
    return PutName(buffer, job->document_name) ? 1 : 0;
}

// Queries 2, 3 and 4 give 1; every other value gives −1.
int UdcQueryDriverInfo(int query) { return query >= 2 && query <= 4 ? 1 : -1; }

std::u16string NameFromBuffer(std::span<const std::uint8_t> buffer) {
    std::u16string name;
    // Stops at the first 0. An odd trailing byte is ignored, and a buffer with no 0 yields every
    // full unit.
    for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
        char16_t c = static_cast<char16_t>(ddi::LoadU16(buffer.data() + i));
        if (c == 0) break;
        name.push_back(c);
    }
    return name;
}

}  // namespace k7::drv
