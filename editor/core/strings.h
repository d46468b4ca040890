// The editor's one string table: every text the editor shows, and the value texts by identifier.
#pragma once

#include <string_view>

namespace k7::editor::text {

// Stored without a trailing newline or separator.
inline constexpr std::string_view kAppTitle = "K-7DuoPC";
// The trailing space is part of the text.
inline constexpr std::string_view kUntitled = "Untitled ";  // a new document's title
// The printer OpenSpoolJob opens when it is given no printer name.
inline constexpr std::string_view kPrinterName = "K-7Duo";
// The spooler's document name when OpenSpoolJob is given none.
inline constexpr std::string_view kDocumentName = "K-7DuoPC Document";
// The data type OpenSpoolJob sets in the DocInfo of each job it starts.
inline constexpr std::string_view kDataTypeRaw = "RAW";

// Spool job
inline constexpr std::string_view kUnableToOpenPrinter = "Unable to open printer.";
// OpenSpoolJob shows this both when StartDoc returns zero or less and when StartPage fails.
inline constexpr std::string_view kUnableToStartJob = "Unable to start print job.";
// WriteSpoolBytes shows this once, after it has ended and closed the job and emptied the handle.
inline constexpr std::string_view kUnableToPrint = "Unable to print.";
// CloseSpoolJob shows this when EndPage or EndDoc fails; the printer has already been closed by
// then.
inline constexpr std::string_view kErrorClosingJob = "An error occurred while the print job was closing.";
// The texts use two placeholder styles: printf-style ones such as %d, %X and %s, and numbered ones
// such as %1; each text has to be filled in by the matching kind of formatting.
inline constexpr std::string_view kNoCharacterData = "No character data.";
// One %d placeholder, for the page number.
inline constexpr std::string_view kPageCannotBeSent = "Page %d holds a value that cannot be sent.";

// Length rule
inline constexpr std::string_view kInputExceedsLength = "Input data exceeds set length.";
// The embedded newline splits the text over two lines; its second line repeats kInputExceedsLength
// word for word.
inline constexpr std::string_view kLengthExceeded = "Length exceeded.\nInput data exceeds set length.";

// Files
inline constexpr std::string_view kFileFormatIncorrect = "The file format is incorrect.";
// The texts in this group have no placeholders, apart from kSaveChangesTo and the CSV and
// page-count texts below.
inline constexpr std::string_view kNoDataForSaving = "No data for saving is input.";
inline constexpr std::string_view kUnableToCreateFile = "Unable to create file.";
inline constexpr std::string_view kFailedToOpenDocument = "Failed to open document.";
inline constexpr std::string_view kUnexpectedFileFormat = "Unexpected file format.";
inline constexpr std::string_view kFailedToSaveDocument = "Failed to save document.";
// %1 is a numbered placeholder, not printf-style.
inline constexpr std::string_view kSaveChangesTo = "Save changes to %1?";
// Despite its name it holds no mention of CSV.
inline constexpr std::string_view kUnableToOpenCsv = "Unable to open file.";
// The page bound appears as the literal 4000 here and again in kNumberingStopped; both texts must
// change with it.
inline constexpr std::string_view kPagesNotRead = "A document holds at most 4000 pages; %d more pages in the file were not read.";
// The 255-byte line bound is written in the text itself; %d is the count of lines cut.
inline constexpr std::string_view kCsvLinesCut = "%d lines were longer than 255 bytes and were cut in the CSV file.";
// Mixes both styles: %d takes the line number and %1 the character.
inline constexpr std::string_view kCsvCharacterNotInCodePage =
    "Line %d of the CSV file holds the character \"%1\", which the lettering code page has no code for. "
    "Nothing was imported.";
// %d takes the line number of the first line that fails.
inline constexpr std::string_view kCsvNotUtf8 = "Line %d of the CSV file is not valid UTF-8. Nothing was imported.";
// %d takes the count and %1 the list of pages.
inline constexpr std::string_view kCsvSecondLinesDropped =
    "%d pages had a second line that the 1-line read format left out (pages %1).";
// Same shape as kCsvSecondLinesDropped: %d is the count, %1 the pages.
inline constexpr std::string_view kCsvLinesShortened = "%d lines were shortened to fit the set length (pages %1).";
inline constexpr std::string_view kBothKindsFilter = "K-7DuoPC and CSV Files";
inline constexpr std::string_view kAddDialogTitle = "Add";
// Filter entries come in name and pattern pairs split by "|", and the text ends with a "|".
inline constexpr std::string_view kFileFilter = "K-7DuoPC File(*.KTD)|*.KTD|CSV File(*.CSV)|*.CSV|";

// Undo and redo: the menu entries and the actions they name, in UndoAction order.
inline constexpr std::string_view kMenuUndo = "Undo %1(&U)\tCtrl+Z";
// %1 takes an action name from kUndoActions.
inline constexpr std::string_view kMenuRedo = "Redo %1(&Y)\tCtrl+Y";
// Used when no step is left to undo, so no action name follows.
inline constexpr std::string_view kMenuUndoNothing = "Undo(&U)\tCtrl+Z";
// Used when no step is left to redo.
inline constexpr std::string_view kMenuRedoNothing = "Redo(&Y)\tCtrl+Y";
// "&" marks the access key, as in the menus below.
inline constexpr std::string_view kMenuSelectAll = "Select All(&E)";
// UndoActionName indexes this array by the integer value of UndoAction, so the nine texts must
// stay in the enum's order; for example, DefaultSetting is value 6 and gives "Default Setting".
inline constexpr std::string_view kUndoActions[] = {"Typing",       "Page Insert", "Page Delete", "Page Cut",
                                                    "Page Paste",   "Page Setting", "Default Setting",
                                                    "Numbering",    "Add"};

// Format Setting dialog
inline constexpr std::string_view kTitleFormatSetting = "Format Setting";
// A title for the Format Setting dialog when it opens under a different purpose; no placeholders.
inline constexpr std::string_view kTitleChangeFormat = "Change Format";
inline constexpr std::string_view kTitleDefaultSetting = "Default Setting";
inline constexpr std::string_view kTitleReadFormat = "Read Format Selection";
// The 8 to 150 bound is written in the text and again in kSetLengthRange.
inline constexpr std::string_view kInvalidLength = "Invalid value!(min:8-max:150)";
// The 1 to 100 bound matches kContinuousRange.
inline constexpr std::string_view kInvalidContinuous = "Invalid value!(min:1-max:100)";
// These prompts ask for a choice in each of the settings named by kDisplayLabels.
inline constexpr std::string_view kSelectOrientation = "Select the Orientaion.";
inline constexpr std::string_view kSelectFrame = "Select the Frame.";
inline constexpr std::string_view kSelectSetLength = "Select the Set Length.";
inline constexpr std::string_view kSelectAlignment = "Select the Alignment.";
inline constexpr std::string_view kSelectCharacterSize = "Select the Character Size.";
inline constexpr std::string_view kSelectCharacterSpace = "Select the Charcter Space.";
inline constexpr std::string_view kSelectLines = "Select the Lines.";
inline constexpr std::string_view kCannotModify = "Cannot modify";
// The embedded newline puts the question on a second line.
inline constexpr std::string_view kSomePagesCannotChange =
    "There is a page which cannot be changed.\nIs a possible page changed?";
inline constexpr std::string_view kApplyToCurrentOnly = "Apply to current document only.";

// Send, Print and Save dialogs
inline constexpr std::string_view kOverwriteMemory = "Overwrite internal memory.";
inline constexpr std::string_view kAddToMemory = "Add to internal memory.";
inline constexpr std::string_view kSaveTransmitted = "Save transmitted data.";
inline constexpr std::string_view kPrintDataInMemory = "Print data in memory.";
// Two %d placeholders, the smallest and then the largest length.
inline constexpr std::string_view kEnterFileName = "Enter a file name of %d to %d characters.";
inline constexpr std::string_view kSelectFolder = "Select the Folder No.";
inline constexpr std::string_view kSelectPrintMedia = "Select the Print Media.";
inline constexpr std::string_view kSelectMediaSize = "Select the Media Size.";
// The 1 to 10 bound matches kSetsRange.
inline constexpr std::string_view kInvalidSets = "Invalid value!(min:1-max:10)";

// Numbering dialog
inline constexpr std::string_view kTitleNumbering = "Numbering";
inline constexpr std::string_view kSelectNumberingMode = "Select the numbering Mode.";
// Both %d placeholders take decimal bounds, the start bound and then the end bound.
inline constexpr std::string_view kStartBetweenDecimal = "Enter a start value between %d to %d.";
inline constexpr std::string_view kEndBetweenDecimal = "Enter a end value between %d to %d.";
// %X writes the bounds in uppercase hexadecimal with no prefix.
inline constexpr std::string_view kStartBetweenHex = "Enter a start value between %X to %X.";
inline constexpr std::string_view kEndBetweenHex = "Enter a end value between %X to %X.";
// The letter ranges are fixed text, with no placeholders.
inline constexpr std::string_view kStartBetweenUpper = "Enter a start value between A to Z.";
inline constexpr std::string_view kEndBetweenUpper = "Enter a end value between A to Z.";
inline constexpr std::string_view kStartBetweenLower = "Enter a start value between a to z.";
inline constexpr std::string_view kEndBetweenLower = "Enter a end value between a to z.";
// Four modes, matched one for one by the four start and end prompt pairs above.
inline constexpr std::string_view kNumberingModes[] = {"Decimal", "Hexadecimal", "A to Z", "a to z"};
// Three padding choices.
inline constexpr std::string_view kNumberingPaddings[] = {"None", "Zero", "Space"};
// The 4000 written here must match kPagesNotRead.
inline constexpr std::string_view kNumberingStopped =
    "A document holds at most 4000 pages: numbering stopped after %d pages.";
// Two %d placeholders: the requested page, then the page count.
inline constexpr std::string_view kNoSuchPage = "Page %d does not exist: the document has %d pages.";
inline constexpr std::string_view kNoSecondLine = "Only a two-line page has a second line to number.";
// %1 takes the text, %d the character limit.
inline constexpr std::string_view kNumberingTextTooLong =
    "%1 is longer than the %d characters the Numbering dialog takes for this line.";
// %d takes the line's length in characters.
inline constexpr std::string_view kCaretBeyondLine = "The caret is beyond the end of the line, which has %d characters.";

// Main view: grid, display fields, page commands
inline constexpr std::string_view kGridHeaders[] = {"Selection", "Page", "1st Line", "2nd Line", "Continuous"};
// Seven labels, one for each format setting the view shows.
inline constexpr std::string_view kDisplayLabels[] = {"Orientation",    "Frame",           "Set Length", "Alignment",
                                                      "Character Size", "Character Space", "Lines"};
// The label of the button that opens the settings.
inline constexpr std::string_view kSettingButton = "Setting";
inline constexpr std::string_view kFrameNone = "None";
// %d takes the set length in millimetres.
inline constexpr std::string_view kSetLengthMm = "%dmm";
inline constexpr std::string_view kUnableToOpenClipboard = "Unable to open clipboard.";
inline constexpr std::string_view kUnableToCopyToClipboard = "Unable to copy data to the clipboard.";
// No placeholders here; kCharacterNotInCodePage below takes the character as %1.
inline constexpr std::string_view kClipboardPagesUnreadable = "The pages on the clipboard cannot be read.";
inline constexpr std::string_view kCharacterNotInCodePage =
    "The character \"%1\" cannot be used: the lettering code page has no code for it.";

// Dialog windows: titles and labels
inline constexpr std::string_view kTitleSend = "Send";
inline constexpr std::string_view kTitlePrint = "Print";
inline constexpr std::string_view kTitleSaveData = "Save Data";
inline constexpr std::string_view kTransferMode = "Transfer Mode";
inline constexpr std::string_view kFileSaveGroup = "File Save";
inline constexpr std::string_view kFileNameLabel = "File name";
inline constexpr std::string_view kFolderLabel = "Folder No.";
inline constexpr std::string_view kFolders[] = {"1", "2", "3"};
inline constexpr std::string_view kPrintGroup = "Print";
inline constexpr std::string_view kPrintMediaLabel = "Print Media";
inline constexpr std::string_view kMediaSizeLabel = "Media Size";
inline constexpr std::string_view kSetsLabel = "Sets to Print";
inline constexpr std::string_view kSetsRange = "(1-10)";
inline constexpr std::string_view kSetLengthRange = "mm (8-150)";
inline constexpr std::string_view kContinuousRange = "(1-100)";
inline constexpr std::string_view kNumberingModeLabel = "Mode";
inline constexpr std::string_view kStartValueLabel = "Start value";
inline constexpr std::string_view kEndValueLabel = "End value";
inline constexpr std::string_view kPaddingLabel = "Padding Character";
inline constexpr std::string_view kCancelButton = "Cancel";

// Preflight in the Send dialog and the preview pane
inline constexpr std::string_view kPreflightSummary = "%1 of %2 pages to send: %3 pieces, %4 m of tube.";
// Three numbered placeholders: the counts of blank pages, full pages and runs.
inline constexpr std::string_view kPreflightNotes = "%1 blank (skipped), %2 full, %3 runs of identical pages.";
inline constexpr std::string_view kPreflightDetails = "Details";
// %1 is the page number.
inline constexpr std::string_view kPreflightBlank = "Page %1: no lettering, skipped";
inline constexpr std::string_view kPreflightFull = "Page %1: full, no room for another character";
// %1 and %2 are the first and last page, %3 the count.
inline constexpr std::string_view kPreflightRun = "Pages %1-%2: %3 identical pages";
inline constexpr std::string_view kPreviewPane = "Preview";
inline constexpr std::string_view kPreviewFitWidth = "Fit to width";
// %1 is the zoom in pixels per millimetre.
inline constexpr std::string_view kPreviewZoom = "%1 px/mm";
inline constexpr std::string_view kPreviewStrip = "Strip of the selected pages";

// Command prompts: status-bar text, a line break, then the tooltip.
struct CommandText {
    // The command identifier the prompt belongs to.
    int id;
    // Holds exactly one newline, which splits the status text from the tooltip.
    std::string_view prompt;
};
// Each identifier appears once in the table.
inline constexpr CommandText kCommandPrompts[] = {
    {32771, "Copying current page and saving to the clipboard.\nPage Copy"},
    {32772, "Deleting current page.\nPage Delete"},
    {32773, "Inserting a page in front of the current page.\nPage Insert"},
    {32774, "Inserting and pasting a page in front of the current page.\nPage Paste"},
    {32775, "Toggle send tool bar display\nSwitch tool bar display"},
    {32776, "Toggle edit tool bar display\nSwitch tool bar display"},
    {32779, "Delete selected section\nDelete"},
    {32781, "Cutting current page and saving to the clipboard.\nPage Cut"},
    {32782, "Creates page numbering data from the cursor page. \nNumbering"},
    {32783, "Adding original and CSV files to work file\nAdd"},
    {32786, "Page Format Settings\nPage Format Setinng"},
    {32787, "Page Default Setting\nPage Default Setting"},
    {32788, "Printing data in printer.\nPrint"},
    {32789, "Saving data from printer.\nSave"},
    {32792, "Create new file.\nNew"},
    {57600, "Create new file\nNew"},
    {57601, "Open existing file\nOpen"},
    {57603, "Save active file\nSave"},
    {57604, "Save activ file as\nSave As"},
    {57607, "Send data to printer\nSend"},
    {57634, "The selection range is copied and it saves in a clipboard\nCopy"},
    {57635, "The selection range is cut off and it saves in a clipboard\nCut"},
    {57637, "Paste contents of clipboard\nPaste"},
    {57642, "Selects all pages\nSelect All"},
    {57643, "Takes back the last change\nUndo"},
    {57644, "Does the change taken back again\nRedo"},
    {57664, "Display program information, version and copyright\nVersion Info"},
    {57665, "Exit K-7DuoPC and save file\nExit"},
    {57667, "List help topics\nHelp topics"},
    {57669, "Displays the help for the selected button, menu, or window.\nHelp"},
    {57670, "Displays the help for the current task or command.\nHelp"},
    {59392, "Toggle data tool bar display\nSwitch tool bar display"},
    {59393, "Toggle status bar display\nSwitch tool bar display"},
};

// Main frame: menus ("&" before the access key, TAB before the shortcut), bars, start-up, help
inline constexpr std::string_view kMenuFile = "File(&F)";
// "\t" puts the shortcut after the entry's text.
inline constexpr std::string_view kMenuNew = "New(&N)\tCtrl+N";
inline constexpr std::string_view kMenuOpen = "Open(&O)...\tCtrl+O";
inline constexpr std::string_view kMenuAdd = "Add(&L)...";
inline constexpr std::string_view kMenuSave = "Save(&S)\tCtrl+S";
inline constexpr std::string_view kMenuSaveAs = "Save As(&A)...\tCtrl+A";
inline constexpr std::string_view kMenuSend = "Send(&P)...\tCtrl+P";
inline constexpr std::string_view kMenuExit = "Exit(&X)";
inline constexpr std::string_view kMenuEdit = "Edit(&E)";
inline constexpr std::string_view kMenuCut = "Cut(&T)\tCtrl+X";
inline constexpr std::string_view kMenuCopy = "Copy(&C)\tCtrl+C";
inline constexpr std::string_view kMenuPaste = "Paste(&P)\tCtrl+V";
inline constexpr std::string_view kMenuDelete = "Delete(&D)\tDel";
inline constexpr std::string_view kMenuNumbering = "Numbering(&N)";
inline constexpr std::string_view kMenuPageCut = "Page Cut(&K)";
inline constexpr std::string_view kMenuPageCopy = "Page Copy(&O)";
inline constexpr std::string_view kMenuPagePaste = "Page Paste(&L)";
inline constexpr std::string_view kMenuPageInsert = "Page Insert(&I)";
inline constexpr std::string_view kMenuPageDelete = "Page Delete(&R)";
inline constexpr std::string_view kMenuFormatSetting = "Format Setting(&S)";
inline constexpr std::string_view kMenuPageSetting = "Page Setting(&P)";
inline constexpr std::string_view kMenuDefaultSetting = "Default Setting(&D)";
inline constexpr std::string_view kMenuView = "View(&V)";
inline constexpr std::string_view kMenuDataBar = "Data Toolbar(&1)";
inline constexpr std::string_view kMenuSendBar = "Send Toolbar(&2)";
inline constexpr std::string_view kMenuEditBar = "Edit Toolbar(&3)";
inline constexpr std::string_view kMenuStatusBar = "Status Bar(&S)";
inline constexpr std::string_view kMenuRemote = "Remote(&R)";
inline constexpr std::string_view kMenuStartPrint = "Start Print(&P)";
inline constexpr std::string_view kMenuSaveData = "Save Data(&S)";
inline constexpr std::string_view kMenuHelp = "Help(&H)";
inline constexpr std::string_view kMenuHelpEntry = "Help\tF1";
inline constexpr std::string_view kMenuAbout = "About K-7DuoPC(&A)...";
inline constexpr std::string_view kIdleStatus = "Press [F1] to display the help menu.";
// Three indicator texts.
inline constexpr std::string_view kIndicators[] = {"CAP", "NUM", "SCRL"};
inline constexpr std::string_view kAboutTitle = "K-7DuoPC Version Info";
inline constexpr std::string_view kAboutText = "K-7DuoPC Version 3.01";
// Each line ends with "\n", so the text is written out as it stands.
inline constexpr std::string_view kEditorUsage =
    "usage: K-7ProPC [FILE]\n"
    "       K-7ProPC --help | --version\n"
    "\n"
    "The marking-data editor of the K-7Duo printer. FILE (.ktd or .csv) is opened at start;\n"
    "when the editor is already running, FILE is handed to it and opened there.\n";
inline constexpr std::string_view kOkButton = "OK";
// Shown by itself, with no placeholders.
inline constexpr std::string_view kAlreadyOpen = "The application is already open.";
// %1 takes the reason the lock file could not be taken.
inline constexpr std::string_view kCannotLockInstance = "The application cannot start: its lock file cannot be taken (%1).";
inline constexpr std::string_view kUnsupportedOs = "Use Windows 95/98/NT4.0 or later versions with this product.";
// Uses the printf-style %s, while kNoHelpViewer gives the same path as %1.
inline constexpr std::string_view kHelpFileMissing = "Not Exist Html Help File\n\n   File Path [ %s ]";
inline constexpr std::string_view kDocumentFilterName = "K-7DuoPC file (*.ktd)";
// %1 takes the spooler status.
inline constexpr std::string_view kSpoolerStatus = "Send: %1";
// %d takes the page count and %1 the status.
inline constexpr std::string_view kStatusSent = "Sent %d pages: %1.";
inline constexpr std::string_view kStatusStartPrint = "Sent Start Print: %1.";
inline constexpr std::string_view kStatusSaveData = "Sent Save Data: %1.";
inline constexpr std::string_view kNoHelpViewer = "No program to show the help file was found.\n\n   File Path [ %1 ]";
// %1 takes the reason.
inline constexpr std::string_view kNoSpooler = "Send has no printer path: %1";

// Display texts of format values, by identifier: first identifier of a group plus the value.
inline constexpr int kIdPrintDirection = 158;
// Six values, 161 to 166; value 3 gives identifier 164, "3mm Norm".
inline constexpr int kIdCharacterSize = 161;
// Two values: 167 is "1 Line" and 168 is "2 Lines".
inline constexpr int kIdLineCount = 167;
// Three values, 169 to 171.
inline constexpr int kIdCharacterSpacing = 169;
// Two values: 0 gives "Automatic" and 1 gives "Specify".
inline constexpr int kIdCutLength = 172;
// Five values, 174 to 178, the last group in the table.
inline constexpr int kIdLettering = 174;

// The text of a string identifier; empty for an unknown one.
std::string_view ById(int id);

// Media of the print-memory record, by media index, and their size lists.
struct PrintMedium {
    // The name the print-media list shows.
    std::string_view name;
    int size_count;  // 0: the medium has no size list
    // Points to size_count texts, or is nullptr when size_count is 0.
    const std::string_view* sizes;
};
// Must equal the number of entries in the kMedia table.
inline constexpr int kPrintMediaCount = 7;
const PrintMedium& PrintMediumAt(int index);

}  // namespace k7::editor::text
