// The printer store: values with types, properties, the default device mode, and names that
// cannot leave their folder.
#include "platform/printer.h"
#include "platform/printer_store.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace k7::platform {
namespace {

// Values are keyed by printer name and value name. A value that was never written reads back as an
// empty optional.
TEST(PrinterStore, ValuesKeepTheirBytesAndType) {
    test::TempDir temp;
    PrinterStore store(temp.Path());
    EXPECT_FALSE(store.ReadValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1.006"));
    // The length is given explicitly because the literal contains NUL bytes, which would otherwise
    // end the string early.
    std::string bytes("\x01\x00\x00\xFF\n\r", 6);
    ASSERT_TRUE(store.WriteValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1.006", kValueBinary, bytes));
    auto value = store.ReadValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1.006");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, kValueBinary);
    EXPECT_EQ(value->bytes, bytes);
    // Writing the same name again replaces both the stored type and the stored bytes.
    ASSERT_TRUE(store.WriteValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1.006", kValueDword, "abcd"));
    value = store.ReadValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1.006");
    EXPECT_EQ(value->type, kValueDword);
    EXPECT_EQ(value->bytes, "abcd");
    EXPECT_FALSE(store.ReadValue(u"Other", u"PrintProcCaps_NT EMF 1.006"));
    // Value names must match exactly; a prefix of an existing name finds nothing.
    EXPECT_FALSE(store.ReadValue(u"K-7Duo", u"PrintProcCaps_NT EMF 1"));
}

// Names made of dots and slashes are escaped into single folder or file names, so nothing is
// written above the root.
TEST(PrinterStore, NamesStayInsideTheRoot) {
    test::TempDir temp;
    PrinterStore store(temp.Path() / "root");
    ASSERT_TRUE(store.WriteValue(u"../..", u"../../x", kValueBinary, "1"));
    ASSERT_TRUE(store.WriteValue(u"..", u".", kValueBinary, "2"));
    EXPECT_EQ(store.ReadValue(u"../..", u"../../x")->bytes, "1");
    EXPECT_EQ(store.ReadValue(u"..", u".")->bytes, "2");
    // The only entry in the temp folder is "root", so the ".." names did not escape into it.
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) EXPECT_EQ(entry.path().filename(), "root");
    // Unsafe characters are percent-encoded byte by byte: the space becomes %20, the slash %2F,
    // and ü its two UTF-8 bytes %C3%BC.
    EXPECT_EQ(store.PrinterFolder(u"K-7 Duo/ü").filename(), "K-7%20Duo%2F%C3%BC");
}

TEST(PrinterStore, OversizedValuesAreUnreadable) {
    test::TempDir temp;
    PrinterStore store(temp.Path());
    // Writing a value one byte over kMaxStoredBytes succeeds, but reading it back refuses it.
    ASSERT_TRUE(store.WriteValue(u"K-7Duo", u"Big", kValueBinary, std::string(kMaxStoredBytes + 1, 'x')));
    EXPECT_FALSE(store.ReadValue(u"K-7Duo", u"Big"));
}

TEST(PrinterStore, PropertiesAndInformationRecords) {
    test::TempDir temp;
    PrinterStore store(temp.Path());
    Printer printer(store, u"K-7Duo");
    // A printer with nothing stored gets these defaults: its own name, port "cups:", attributes 0
    // and no default device mode.
    PrinterInfo2 defaults = printer.Info2();
    EXPECT_EQ(defaults.printer_name, u"K-7Duo");
    EXPECT_EQ(defaults.port_name, u"cups:");
    EXPECT_EQ(defaults.attributes, 0u);
    EXPECT_FALSE(defaults.default_devmode);

    // The fields are port, driver, print processor and attributes, in that order, as the checks
    // below show.
    PrinterProperties changed{u"socket://10.0.0.5", u"Driver", u"proc", 0x1002};
    ASSERT_TRUE(store.WriteProperties(u"K-7Duo", changed));
    ASSERT_TRUE(store.WriteDefaultDevMode(u"K-7Duo", "devmode"));
    // Info2 reads the store again on each call, so writes made after the Printer was constructed
    // are visible.
    PrinterInfo2 info = printer.Info2();
    EXPECT_EQ(info.port_name, u"socket://10.0.0.5");
    EXPECT_EQ(info.driver_name, u"Driver");
    EXPECT_EQ(info.print_processor, u"proc");
    EXPECT_EQ(info.attributes, 0x1002u);
    EXPECT_EQ(info.default_devmode, "devmode");
    EXPECT_EQ(printer.Info4().attributes, 0x1002u);
    EXPECT_EQ(printer.Info5().port_name, u"socket://10.0.0.5");

    // Writing printer.conf directly shows its key=value form. An attributes value that does not
    // parse reads as 0, and an unknown key is ignored.
    test::WriteFile(store.PrinterFolder(u"K-7Duo") / "printer.conf", "attributes=oops\nport=lpt1:\nunknown=1\n");
    EXPECT_EQ(printer.Info5().attributes, 0u);
    EXPECT_EQ(printer.Info5().port_name, u"lpt1:");
}

// Default takes the system store path to check. Because that folder is absent here, only the
// environment decides the root.
TEST(PrinterStore, DefaultRootFollowsTheEnvironment) {
    test::TempDir temp;
    const auto no_system_store = temp / "absent";
    setenv("K7_PRINTER_DATA", "/srv/k7", 1);
    EXPECT_EQ(PrinterStore::Default(no_system_store).Root(), "/srv/k7");
    unsetenv("K7_PRINTER_DATA");
    setenv("XDG_DATA_HOME", "/home/u/data", 1);
    // Without K7_PRINTER_DATA, the root is k7duo/printers under XDG_DATA_HOME.
    EXPECT_EQ(PrinterStore::Default(no_system_store).Root(), "/home/u/data/k7duo/printers");
    unsetenv("XDG_DATA_HOME");
}

// Printers of CUPS queues keep their data in the machine's store, which every user (and the
// raster filter, which runs without a home) reads; the environment still overrides it.
TEST(PrinterStore, DefaultRootIsTheSystemStoreWhenItExists) {
    test::TempDir temp;
    const auto system_store = temp / "var-lib-k7duo-printers";
    std::filesystem::create_directories(system_store);
    setenv("XDG_DATA_HOME", "/home/u/data", 1);
    // An existing system store wins over XDG_DATA_HOME.
    EXPECT_EQ(PrinterStore::Default(system_store).Root(), system_store);
    setenv("K7_PRINTER_DATA", "/srv/k7", 1);
    // K7_PRINTER_DATA wins even over an existing system store.
    EXPECT_EQ(PrinterStore::Default(system_store).Root(), "/srv/k7");
    unsetenv("K7_PRINTER_DATA");
    unsetenv("XDG_DATA_HOME");
}

// Whatever the writer's umask, the store's files are 0664 and its folders 02775, in the
// group of the store's root (lpadmin for the machine's store).
TEST(PrinterStore, ModesDoNotFollowTheUmask) {
    k7::test::TempDir dir;
    const std::filesystem::path root = dir / "printers";
    std::filesystem::create_directories(root);
    // Group ownership can only be tested as root and when an "lp" group exists; otherwise only the
    // modes are checked.
    const group* lp = getgrnam("lp");
    const bool as_root = geteuid() == 0 && lp;
    if (as_root) {
        ASSERT_EQ(chown(root.c_str(), 0, lp->gr_gid), 0);
        // The setgid bit on the root makes folders created below it inherit its group.
        ASSERT_EQ(chmod(root.c_str(), 02775), 0);
    }
    // A 077 umask would strip all group and other bits, so the modes expected below can only come
    // from the store setting them itself.
    const mode_t saved = umask(077);
    PrinterStore store(root / "sub");
    ASSERT_TRUE(store.WriteValue(u"K-7Duo", u"Private DevMode", kValueBinary, "abc"));
    ASSERT_TRUE(store.WriteDefaultDevMode(u"K-7Duo", "devmode"));
    umask(saved);
    const std::filesystem::path printer = store.PrinterFolder(u"K-7Duo");
    // Each value file is named by the escaped value name plus a suffix, and the default device
    // mode has its own "devmode" file.
    struct Expected {
        std::filesystem::path path;
        mode_t mode;
    } expected[] = {
        {root / "sub", 02775}, {printer, 02775}, {printer / "values", 02775},
        {printer / "values" / "Private%20DevMode.3", 0664}, {printer / "devmode", 0664},
    };
    for (const Expected& e : expected) {
        struct stat st {};
        ASSERT_EQ(stat(e.path.c_str(), &st), 0) << e.path;
        // Masking with 07777 keeps the setgid and permission bits and drops the file-type bits.
        EXPECT_EQ(st.st_mode & 07777, e.mode) << e.path;
        if (as_root) EXPECT_EQ(st.st_gid, lp->gr_gid) << e.path;
    }
}

}  // namespace
}  // namespace k7::platform
