// The Send, Start Print and Save Data jobs: their checks, their byte streams, and spooling them.
#pragma once

#include "editor/core/messages.h"
#include "editor/core/page.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace k7::platform {
class CodePage;
class Spooler;
}  // namespace k7::platform

namespace k7::editor {

// The document's pages in order (page number n is element n - 1), as the document owns them.
using PageList = std::span<const std::unique_ptr<CPageObj>>;

enum class TransferMode { Overwrite, Add };  // "Overwrite internal memory." / "Add to internal memory."

// Where the printer stores its memory: folder index 0..2 (folder number 1..3, -1 when none is
// selected) and the file name's bytes in the code page.
struct StoreChoice {
    int folder_index = -1;
    std::string name;
};

// What the printer prints its memory on: media index 0..6 (-1 none), size position in that
// medium's size list (-1 none; not used for the media without sizes), sets 1..10.
struct PrintChoice {
    int media_index = 2;
    int size_position = 1;
    int sets = 1;
};

// The Send dialog's result.
struct SendChoices {
    TransferMode mode = TransferMode::Overwrite;
    bool store = false;  // "Save transmitted data."
    StoreChoice store_choice;
    bool print = false;  // "Print data in memory."
    PrintChoice print_choice;
};

// Longest store-file name in bytes and in characters (a double-byte character is one).
inline constexpr std::size_t kMaxStoreNameBytes = 8;
inline constexpr std::size_t kMaxStoreNameChars = 8;

// The file name rule: 1 to 8 characters in at most 8 bytes, and no byte below 0x20.
bool StoreNameValid(std::string_view name, const platform::CodePage& code_page);

// The dialogs' OK checks on plain values; the first failure shows its message and gives false.
// Store: "Enter a file name of 1 to 8 characters.", "Select the Folder No.".
bool CheckStoreChoice(const StoreChoice& choice, const platform::CodePage& code_page, MessageSink& messages);
// Print: "Select the Print Media.", "Select the Media Size.", "Invalid value!(min:1-max:10)".
bool CheckPrintChoice(const PrintChoice& choice, MessageSink& messages);

// Whether every record of a page builds and no line that would be sent holds a byte below 0x20
// (FirstLine always, SecondLine with two lines) or ends in a lead byte of the code page
// without its trail, so lettering can never carry or swallow a command.
bool PageCanBeSent(const CPageObj& page, const platform::CodePage& code_page);
// The 1-based number of the first page that holds lettering and cannot be sent; 0 if none.
std::size_t FindUnsendablePage(PageList pages, const platform::CodePage& code_page);

// Everything Send checks before any job is opened, in order: "No character data." when no
// page holds lettering, the store choice when ticked, the print choice when ticked, then
// "Page %d holds a value that cannot be sent." for the first such page.
bool CheckSend(PageList pages, const SendChoices& choices, const platform::CodePage& code_page,
               MessageSink& messages);

// The exact bytes of a job, shows nothing: the clear-memory record in overwrite mode, every
// page that holds lettering, then the store-file and print-memory records when ticked.
// nullopt when a page or choice cannot be sent (the checks above refuse all such input).
std::optional<std::string> ComposeSend(PageList pages, const SendChoices& choices);
std::optional<std::string> ComposeStartPrint(const PrintChoice& choice);
std::optional<std::string> ComposeSaveData(const StoreChoice& choice);

// The jobs: their checks, then one raw spool job on "K-7Duo". True when every byte was
// written and the job closed without error; the spool job has shown any failure.
bool RunSendJob(platform::Spooler& spooler, PageList pages, const SendChoices& choices,
                const platform::CodePage& code_page, MessageSink& messages);
bool RunStartPrintJob(platform::Spooler& spooler, const PrintChoice& choice, MessageSink& messages);
bool RunSaveDataJob(platform::Spooler& spooler, const StoreChoice& choice, const platform::CodePage& code_page,
                    MessageSink& messages);

}  // namespace k7::editor
