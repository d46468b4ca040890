// The editor's one string table: every text the editor shows, and the value texts by identifier.
#pragma once

#include <string_view>

namespace k7::editor::text {

inline constexpr std::string_view kAppTitle = "K-7DuoPC";
inline constexpr std::string_view kPrinterName = "K-7Duo";
inline constexpr std::string_view kDocumentName = "K-7DuoPC Document";
inline constexpr std::string_view kDataTypeRaw = "RAW";

// Spool job
inline constexpr std::string_view kUnableToOpenPrinter = "Unable to open printer.";
inline constexpr std::string_view kUnableToStartJob = "Unable to start print job.";
inline constexpr std::string_view kUnableToPrint = "Unable to print.";
inline constexpr std::string_view kErrorClosingJob = "An error occurred while the print job was closing.";
inline constexpr std::string_view kNoCharacterData = "No character data.";
inline constexpr std::string_view kPageCannotBeSent = "Page %d holds a value that cannot be sent.";

// Length rule
inline constexpr std::string_view kInputExceedsLength = "Input data exceeds set length.";
inline constexpr std::string_view kLengthExceeded = "Length exceeded.\nInput data exceeds set length.";

// Files
inline constexpr std::string_view kFileFormatIncorrect = "The file format is incorrect.";
inline constexpr std::string_view kNoDataForSaving = "No data for saving is input.";
inline constexpr std::string_view kUnableToCreateFile = "Unable to create file.";
inline constexpr std::string_view kFailedToOpenDocument = "Failed to open document.";
inline constexpr std::string_view kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr std::string_view kFailedToSaveDocument = "Failed to save document.";
inline constexpr std::string_view kSaveChangesTo = "Save changes to %1?";
inline constexpr std::string_view kUnableToOpenCsv = "Unable to open file.";
inline constexpr std::string_view kPagesNotRead = "Only the first 4000 pages were read; %d more pages in the file were not read.";
inline constexpr std::string_view kCsvLinesCut = "%d lines were longer than 255 bytes and were cut in the CSV file.";
inline constexpr std::string_view kFileFilter = "K-7DuoPC File(*.KTD)|*.KTD|CSV File(*.CSV)|*.CSV|";

// Format Setting dialog
inline constexpr std::string_view kTitleFormatSetting = "Format Setting";
inline constexpr std::string_view kTitleChangeFormat = "Change Format";
inline constexpr std::string_view kTitleDefaultSetting = "Default Setting";
inline constexpr std::string_view kTitleReadFormat = "Read Format Selection";
inline constexpr std::string_view kInvalidLength = "Invalid value!(min:8-max:150)";
inline constexpr std::string_view kInvalidContinuous = "Invalid value!(min:1-max:100)";
inline constexpr std::string_view kSelectOrientation = "Select the Orientaion.";
inline constexpr std::string_view kSelectFrame = "Select the Frame.";
inline constexpr std::string_view kSelectSetLength = "Select the Set Length.";
inline constexpr std::string_view kSelectAlignment = "Select the Alignment.";
inline constexpr std::string_view kSelectCharacterSize = "Select the Character Size.";
inline constexpr std::string_view kSelectCharacterSpace = "Select the Charcter Space.";
inline constexpr std::string_view kSelectLines = "Select the Lines.";
inline constexpr std::string_view kCannotModify = "Cannot modify";
inline constexpr std::string_view kSomePagesCannotChange =
    "There is a page which cannot be changed.\nIs a possible page changed?";
inline constexpr std::string_view kApplyToCurrentOnly = "Apply to current document only.";

// Send, Print and Save dialogs
inline constexpr std::string_view kOverwriteMemory = "Overwrite internal memory.";
inline constexpr std::string_view kAddToMemory = "Add to internal memory.";
inline constexpr std::string_view kSaveTransmitted = "Save transmitted data.";
inline constexpr std::string_view kPrintDataInMemory = "Print data in memory.";

// Display texts of format values, by identifier: first identifier of a group plus the value.
inline constexpr int kIdPrintDirection = 158;
inline constexpr int kIdCharacterSize = 161;
inline constexpr int kIdLineCount = 167;
inline constexpr int kIdCharacterSpacing = 169;
inline constexpr int kIdCutLength = 172;
inline constexpr int kIdLettering = 174;

// The text of a string identifier; empty for an unknown one.
std::string_view ById(int id);

// Media of the print-memory record, by media index, and their size lists.
struct PrintMedium {
    std::string_view name;
    int size_count;  // 0: the medium has no size list
    const std::string_view* sizes;
};
inline constexpr int kPrintMediaCount = 7;
const PrintMedium& PrintMediumAt(int index);

}  // namespace k7::editor::text
