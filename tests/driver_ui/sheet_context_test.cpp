// SheetContext: kind, permission and printer name from the caller, the settings the pages
// edit, the pages' items and headers; and the item tables with their failures.
#include "tests/driver_ui/sheet_fixture.h"

#include "platform/message_box.h"
#include "platform/process_image.h"
#include "platform/utf16.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace k7::test {
namespace {

// Contexts are released through DestroySheetContext and not through delete, so the unique_ptr
// needs this deleter.
struct ContextDeleter {
    void operator()(ui::SheetContext* c) const { ui::DestroySheetContext(c); }
};
using Context = std::unique_ptr<ui::SheetContext, ContextDeleter>;

using SheetContextTest = UiTest;

TEST_F(SheetContextTest, DocumentKindAndPermissionFromTheModeBits) {
    struct Case {
        std::uint32_t mode;
        ui::SheetKind kind;
        bool permission;
    };
    // kModeUserDefault together with kModeAdvanced gives the advanced document kind, so the
    // advanced bit wins over user default.
    const Case cases[] = {
        {ui::kModePrompt, ui::SheetKind::kDocument, true},
        {ui::kModeAdvancedDialog, ui::SheetKind::kAdvancedDocument, true},
        {ui::kModeUserDefault | ui::kModeAdvanced, ui::SheetKind::kAdvancedDocument, true},
        {ui::kModeUserDefault, ui::SheetKind::kUserDefault, true},
        {ui::kModeNoPermission, ui::SheetKind::kDocument, false},
    };
    for (const Case& c : cases) {
        ui::DocumentPropertyHeader header;
        header.printer = &printer_;
        header.mode = c.mode;
        // A null device header makes this a document-side context, built from the document header
        // alone.
        Context context(ui::CreateSheetContext(&header, nullptr));
        ASSERT_TRUE(context);
        EXPECT_EQ(context->kind, c.kind) << c.mode;
        EXPECT_EQ(context->permission, c.permission) << c.mode;
        EXPECT_EQ(context->mode, c.mode);
        EXPECT_EQ(context->printer_name, u"K-7Duo");  // from the printer's level-1 information
    }
    // With neither header given, no context is created.
    EXPECT_EQ(ui::CreateSheetContext(nullptr, nullptr), nullptr);
}

// Printing preferences opened by the desktop shell of the 5.0 system are user defaults.
TEST_F(SheetContextTest, ShellPreferencesOnVersion5_0AreUserDefaults) {
    std::string shell = platform::Utf16ToUtf8(platform::CurrentExecutablePath());
    ASSERT_FALSE(shell.empty());
    // The test's own path is stored in uppercase as the shell, so the user-default case expects
    // the shell match to ignore letter case.
    std::transform(shell.begin(), shell.end(), shell.begin(), [](unsigned char c) { return std::toupper(c); });
    setenv("K7_DESKTOP_SHELL", shell.c_str(), 1);
    DevMode mode = Default();
    // The lambda builds a document header whose 344-byte input is the default mode; the output is
    // either the same buffer or null, with the given output size.
    auto kind = [&](const char* version, bool same_pointer, std::int32_t output_size) {
        RunAs(version);
        ui::DocumentPropertyHeader header;
        header.printer = &printer_;
        header.input = mode.Data();
        header.input_size = 344;
        header.output = same_pointer ? mode.Data() : nullptr;
        header.output_size = output_size;
        Context context(ui::CreateSheetContext(&header, nullptr));
        return context->kind;
    };
    // Only version 5.0 with the output equal to the input and an output size of 0 gives user
    // defaults; a null output, size 344, version 5.1 or another shell each give a document.
    EXPECT_EQ(kind("5.0", true, 0), ui::SheetKind::kUserDefault);
    EXPECT_EQ(kind("5.0", false, 0), ui::SheetKind::kDocument);
    EXPECT_EQ(kind("5.0", true, 344), ui::SheetKind::kDocument);
    EXPECT_EQ(kind("5.1", true, 0), ui::SheetKind::kDocument);
    setenv("K7_DESKTOP_SHELL", "/usr/bin/another-shell", 1);
    EXPECT_EQ(kind("5.0", true, 0), ui::SheetKind::kDocument);
    unsetenv("K7_DESKTOP_SHELL");
}

TEST_F(SheetContextTest, DeviceContextTakesTheStoredSettings) {
    // Copies is set to 6 in the store, so reading the stored settings into the context is visible.
    StoreWith({{drv::Field::Copies, 6}});
    ui::DevicePropertyHeader header;
    header.printer = &printer_;
    header.printer_name = u"K-7Duo";
    header.flags = ui::kDeviceNoPermission;
    Context context(ui::CreateSheetContext(nullptr, &header));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->kind, ui::SheetKind::kDevice);
    EXPECT_FALSE(context->permission);
    EXPECT_EQ(context->mode, 0u);
    EXPECT_EQ(context->working.bytes, Stored().bytes);
    // Right after creation the saved copy equals the working one, so any later difference comes
    // from the pages.
    EXPECT_EQ(context->saved.bytes, context->working.bytes);
    ASSERT_EQ(context->page_count, 1u);
    EXPECT_EQ(context->pages[0].template_id, 0);
    EXPECT_EQ(context->help_file_name, u"K-7.hlp");
}

TEST_F(SheetContextTest, DocumentPagesAndTheirItems) {
    // The help path is built from this directory during creation, which is why the variable is
    // unset right after the call.
    setenv("K7_DRIVER_DIR", "/opt/k7", 1);
    DevMode input = Default();
    input.Copies(5);
    ui::DocumentPropertyHeader header;
    header.printer = &printer_;
    header.device_name = u"K-7Duo";
    header.input = input.Data();
    header.input_size = 344;
    Context context(ui::CreateSheetContext(&header, nullptr));
    unsetenv("K7_DRIVER_DIR");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->working.Get(drv::Field::Copies), 5);
    // The path is the driver directory, then a "3" component, then the help file name.
    EXPECT_EQ(context->help_path, u"/opt/k7/3/K-7.hlp");
    ASSERT_EQ(context->page_count, 2u);
    const ui::ItemTables& tables = context->tables;
    EXPECT_EQ(tables.State(), ui::kTableStateBuilt);
    // The items, option type and option parameter tables hold two records each, one per page; the
    // other four tables are sized 0.
    for (ui::TableKind kind : {ui::TableKind::kItems, ui::TableKind::kOptionTypes, ui::TableKind::kOptionParams})
        EXPECT_EQ(tables.Capacity(kind), 2u);
    for (ui::TableKind kind : {ui::TableKind::kTexts, ui::TableKind::kHalftoneSetups, ui::TableKind::kExtCheckBoxes,
                               ui::TableKind::kExtPushButtons})
        EXPECT_EQ(tables.Capacity(kind), 0u);
    // Page i uses template 102 or 103 and points at item i of the item table, whose id is 100 + i.
    for (std::size_t i = 0; i < 2; ++i) {
        const ui::PageEntry& page = context->pages[i];
        EXPECT_EQ(page.kind, ui::kDialogPage);
        EXPECT_EQ(page.template_id, i == 0 ? 102 : 103);
        const sheet::CommonItem& item = tables.Items()[i];
        EXPECT_EQ(page.header.items, &item);
        EXPECT_EQ(item.level, 1);
        EXPECT_EQ(item.flags, 4u);
        EXPECT_EQ(item.name, 64734u);
        EXPECT_EQ(item.option_type, nullptr);
        EXPECT_EQ(item.selection, 64000u);
        EXPECT_EQ(item.id, 100 + i);
        EXPECT_EQ(page.header.flags, sheet::kCommonUpdatePermission);
        // Each page's user data carries the context pointer, so a page procedure can reach the
        // context it edits.
        EXPECT_EQ(page.header.user_data, reinterpret_cast<std::intptr_t>(context.get()));
        EXPECT_EQ(page.header.dialog_pages->template_id, page.template_id);
    }
}

// With no printer in the header there is no driver directory to ask, so the help path stays empty
// and the name comes from the header.
TEST_F(SheetContextTest, HelpPathStaysEmptyWithoutADriverDirectory) {
    ui::DevicePropertyHeader header;
    header.printer_name = u"K-7Duo";  // no printer to ask
    Context context(ui::CreateSheetContext(nullptr, &header));
    ASSERT_TRUE(context);
    EXPECT_EQ(context->help_path, u"");
    EXPECT_EQ(context->printer_name, u"K-7Duo");
}

// Each table takes as many records as it was sized for; the first failure is kept and shown
// with the failing table's count of add attempts, and every later add does nothing.
TEST(ItemTables, OverflowStatesAndMessages) {
    ui::ItemTables tables;
    // Capacities start at zero, and only the item and text tables get one slot.
    ui::ItemTables::Capacities capacities{};
    capacities[static_cast<std::size_t>(ui::TableKind::kItems)] = 1;
    capacities[static_cast<std::size_t>(ui::TableKind::kTexts)] = 1;
    ASSERT_TRUE(tables.Create(capacities));
    ASSERT_NE(tables.AddItem(), nullptr);
    // The long text is cut to kTextSlotChars - 1 characters plus a terminator, and the slot's
    // address comes back as an integer.
    const std::uintptr_t name = tables.AddText(u"A text longer than one slot of sixty-four characters, cut to fit its slot!");
    ASSERT_NE(name, 0u);
    const std::u16string copied(reinterpret_cast<const char16_t*>(name));
    EXPECT_EQ(copied.size(), ui::kTextSlotChars - 1);
    EXPECT_EQ(tables.AddText(std::uint16_t{64734}), 64734u);  // a resource takes no slot
    EXPECT_EQ(tables.State(), ui::kTableStateOk);
    // A second item overflows a capacity of 1: state becomes 1, and the message counts 2 attempts
    // on the item table.
    EXPECT_EQ(tables.AddItem(), nullptr);
    EXPECT_EQ(tables.State(), 1u);
    EXPECT_EQ(ui::TableErrorText(tables), u"ItemTable OverFlow!!\n( 2 )");
    EXPECT_EQ(tables.AddText(u"more"), 0u);  // after a failure nothing is added
    // The add made after the failure is not counted, so the text table still shows one attempt.
    EXPECT_EQ(tables.Attempts(ui::TableKind::kTexts), 1u);
    EXPECT_EQ(tables.Count(ui::TableKind::kItems), 1u);

    ui::ItemTables texts;
    ASSERT_TRUE(texts.Create({}));
    // The cast selects the text overload, not the resource-number one; with no text slot the add
    // fails with state 4.
    EXPECT_EQ(texts.AddText(static_cast<const char16_t*>(nullptr)), 0u);
    EXPECT_EQ(texts.State(), 4u);
    EXPECT_EQ(ui::TableErrorText(texts), u"TextTable OverFlow!!\n( 1 )");

    ui::ItemTables empty_text;
    capacities = {};
    capacities[static_cast<std::size_t>(ui::TableKind::kTexts)] = 1;
    ASSERT_TRUE(empty_text.Create(capacities));
    // With a free slot, a null text is stored as an empty string instead of failing.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(
                  empty_text.AddText(static_cast<const char16_t*>(nullptr)))),
              u"");
    // Once built, tables without an overflow report the internal-error message.
    empty_text.MarkBuilt();
    EXPECT_EQ(ui::TableErrorText(empty_text), u"Internal Error!!\n( 256 )");
}

}  // namespace
}  // namespace k7::test
