// The shared library K-7 as a host loads it: its entry points, and a device run through
// them on the host's engine (a surface the driver makes is one the host can lock).
#include "tests/driver/driver_fixture.h"

#include <dlfcn.h>

namespace k7::test {
namespace {

TEST(SharedLibrary, ExportsTheEntryPointsAndRunsAJob) {
    void* module = dlopen(K7_DRIVER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    for (const char* name : {"DrvEnableDriver", "DrvDisableDriver", "DrvQueryDriverInfo", "DllMain"})
        EXPECT_NE(dlsym(module, name), nullptr) << name;

    auto entry = reinterpret_cast<ddi::EnableDriverFn>(dlsym(module, "DrvEnableDriver"));
    ASSERT_NE(entry, nullptr);
    TempDir temp;
    platform::Printer printer(platform::PrinterStore(temp / "printers"), u"K-7Duo");
    ddi::MemorySpoolOutput output;
    ddi::PrinterHandle handle{&printer, &output};
    ddi::DriverTable table;
    ASSERT_TRUE(table.Enable(entry));
    {
        ddi::Device device(table, handle, u"K-7Duo");
        ASSERT_TRUE(device.Enable({}));
        ASSERT_TRUE(device.EnableSurface());
        ASSERT_TRUE(device.StartDoc(u"through the library", 0));
        auto image = Image(3, 3, {{0, 0}});
        ASSERT_TRUE(device.PrintPage([&](ddi::PageCanvas& page) { return page.CopyBits(image, {0, 0}); }));
        ASSERT_TRUE(device.EndDoc());
    }
    table.Disable();
    EXPECT_TRUE(BytesEqual(ExpectedPage({'2', '1', 1, false, false, 307, 82, {{0, 0}}}).Bytes(), output.Bytes()));
    dlclose(module);
}

}  // namespace
}  // namespace k7::test
