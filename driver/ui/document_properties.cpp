// Document and printer properties asked for by applications: with a sheet through the common
// property sheet host, or without one straight from the settings.
#include "driver/common/printer_data.h"
#include "driver/ddi/engine/engine.h"
#include "driver/ui/entry_points.h"
#include "driver/ui/sheet_routines.h"
#include "platform/printer_store.h"

using namespace k7;
using namespace k7::ui;

K7_UI_EXPORT std::int32_t DrvDocumentProperties(void* parent, platform::Printer* printer, const char16_t* device_name,
                                                std::uint8_t* output, std::size_t output_capacity,
                                                const std::uint8_t* input, std::size_t input_size, std::uint32_t mode) {
    // A size query answers 344 without reading any other argument.
    if (mode == 0) return static_cast<std::int32_t>(drv::kDevModeSize);
    // The copy bit needs an output and the modify bit an input. The prompt bit alone needs
    // neither.
    if (((mode & kModeCopy) && !output) || ((mode & kModeModify) && !input)) {
        ddi::SetLastError(ddi::kErrorInvalidParameter);
        return -1;
    }
    DocumentPropertyHeader header;
    header.printer = printer;
    header.device_name = device_name;
    header.input = input;
    // Sizes are zeroed when their pointers are null, so the header never pairs a size with a
    // missing buffer.
    header.input_size = input ? input_size : 0;
    header.output = output;
    header.output_capacity = output ? output_capacity : 0;
    header.mode = mode;
    header.output_size = 0;
    // Without the prompt bit the header is answered directly, with no sheet shown.
    if (!(mode & kModePrompt)) return DocumentHeaderWithoutSheet(header);
    std::int32_t result = 0;
    // The header's address is the param the host hands to DrvDocumentPropertySheets. A negative
    // host return gives -1; otherwise the result the sheet left is returned.
    if (platform::sheet::CommonPropertySheetUI(parent, &DrvDocumentPropertySheets,
                                               reinterpret_cast<std::intptr_t>(&header), &result) < 0)
        return -1;
    return result;
}

K7_UI_EXPORT std::int32_t DrvAdvancedDocumentProperties(void* parent, platform::Printer* printer,
                                                        const char16_t* device_name, std::uint8_t* output,
                                                        std::size_t output_capacity, const std::uint8_t* input,
                                                        std::size_t input_size) {
    // The advanced mode includes the copy bit, so a null output fails with -1 and error 87 before
    // any sheet is shown.
    return DrvDocumentProperties(parent, printer, device_name, output, output_capacity, input, input_size,
                                 kModeAdvancedDialog);
}

K7_UI_EXPORT int PrinterProperties(void* parent, platform::Printer* printer) {
    DevicePropertyHeader header;
    header.printer = printer;
    const std::uint8_t one[4] = {1, 0, 0, 0};
    // The bytes {1, 0, 0, 0} are a DWORD of 1 in little-endian order. If writing this permission
    // value fails, the sheet receives kDeviceNoPermission.
    if (!drv::RtcWriteRegData(printer, {}, kPermissionValue, platform::kValueDword, one))
        header.flags |= kDeviceNoPermission;
    // The sheet's OK leaves a store error here when the settings could not be kept.
    ddi::SetLastError(0);
    std::int32_t result = 0;
    if (platform::sheet::CommonPropertySheetUI(parent, &DrvDevicePropertySheets,
                                               reinterpret_cast<std::intptr_t>(&header), &result) < 0)
        return 0;
    const std::uint32_t error = ddi::GetLastError();
    // Either store error means the settings were not kept, so FALSE is returned even when the
    // sheet's result was non-zero.
    if (error == ddi::kErrorAccessDenied || error == ddi::kErrorWriteFault) return 0;
    return result != 0 ? 1 : 0;
}
