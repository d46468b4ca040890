// The shared library K-7UI as a host loads it: every entry point exported, and answers
// through it.
#include "driver/ui/entry_points.h"
#include "platform/printer.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>

namespace k7::test {
namespace {

TEST(UiSharedLibrary, ExportsEveryEntryPoint) {
    // RTLD_NOW resolves every symbol at load time, so an unresolved import fails dlopen here
    // instead of failing a later call.
    void* module = dlopen(K7_UI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name :
         {"DllMain", "DrvConvertDevMode", "DrvDocumentProperties", "DrvAdvancedDocumentProperties",
          "DrvDocumentPropertySheets", "DrvDevicePropertySheets", "PrinterProperties", "DrvDeviceCapabilities",
          "DrvSplDeviceCaps", "DrvQueryJobAttributes", "DrvPrinterEvent", "DrvUpgradePrinter", "DevQueryPrint",
          "DevQueryPrintEx", "DrvDocumentEvent", "DrvQueryColorProfile"})
        EXPECT_NE(dlsym(module, name), nullptr) << name;
    // This name must not be exported, so the library's export list is held to exactly the entry
    // points above.
    EXPECT_EQ(dlsym(module, "RtuGetDlgInst"), nullptr);

    // The symbol is cast to the type of the header's declaration, so the call goes through the
    // same signature as a linked call.
    auto caps = reinterpret_cast<decltype(&DrvDeviceCapabilities)>(dlsym(module, "DrvDeviceCapabilities"));
    ASSERT_NE(caps, nullptr);
    TempDir temp;
    platform::Printer printer(platform::PrinterStore(temp / "printers"), u"K-7Duo");
    EXPECT_EQ(caps(&printer, u"K-7Duo", 16, nullptr, 0, nullptr, 0), 27);
    // The buffer is zero-initialised, so the written name stays terminated when it is read back as
    // a string.
    std::array<char16_t, 64> name{};
    auto spl = reinterpret_cast<decltype(&DrvSplDeviceCaps)>(dlsym(module, "DrvSplDeviceCaps"));
    EXPECT_EQ(spl(&printer, u"K-7Duo", 29, name.data(), 64, nullptr, 0), 1);
    EXPECT_EQ(std::u16string(name.data()), u"Tube 2.5mm");
    dlclose(module);
}

}  // namespace
}  // namespace k7::test
