// k7duo: the editor's command-line companion (send, print, store, convert, list, decode).
#include "editor/cli/cli_args.h"
#include "editor/cli/commands.h"

#include <exception>
#include <iostream>
#include <string_view>

namespace {

// Printed on standard output for --help, -h or help, which exit with status 0, and also for a call
// with no arguments, which exits with status 2. Usage faults do not print it; they only point to
// --help.
constexpr std::string_view kUsage = R"(usage: k7duo COMMAND ...

  send FILE [--mode overwrite|add] [--store FOLDER NAME] [--print MEDIA SIZE SETS]
            [--format KEY=VALUE,...] [--csv-encoding codepage|utf-8] [--output PATH]
        Send the pages of a .ktd or .csv file into the printer's memory (replacing it, or
        added behind what it holds), optionally store them in folder 1-3 under NAME (1 to 8
        characters) and print them on MEDIA 0-6 (Tube, Shrink tube, Label, 4mmI.D Strip,
        Clear tube, Wrap Around, Terminal I.D.) in size position SIZE, SETS 1-10 times.
  print MEDIA SIZE SETS [--output PATH]
        Print what the printer's memory holds.
  store FOLDER NAME [--output PATH]
        Store the printer's memory in folder FOLDER (1-3) under NAME.
  convert IN OUT [--format KEY=VALUE,...] [--csv-encoding codepage|utf-8]
        Convert between .ktd and .csv files (by their extensions).
  list FILE [--format KEY=VALUE,...]
        One line per page: its number, nine format values, both lines, lettering or not.
  decode PATH [--pbm FOLDER]
        One line per command record and text run of a job file; for the page data of the
        graphics driver one line per page (medium digits, copies, count, where its dots
        lie), and with --pbm each page as FOLDER/page-NNNN.pbm.
  number FILE --page N --line 1|2 --at OFFSET --mode decimal|hex|upper|lower
              --from START --to END [--pad none|zero|space] --output OUT [--format KEY=VALUE,...]
        Number page N of a .ktd or .csv file as the editor's Numbering does and write the
        result to OUT (.ktd or .csv): the counter goes into line 1 or 2 at OFFSET characters
        from the line's start, the page takes START and new pages after it count on to END.
        START and END are taken as if typed into the Numbering dialog; --line 2 needs a
        two-line page; the run stops at 4000 pages.
  stats FILE [--json] [--format KEY=VALUE,...]
        What sending the file would print: pages, pages sent (those with lettering),
        pieces (the sum of their Continuous counts), metres of tube, blank pages, full pages
        (a line that takes no further character) and runs of identical adjacent pages.
  preview FILE --png DIR [--pages A-B] [--scale PX_PER_MM] [--strip] [--format KEY=VALUE,...]
        Draw each page's piece at true scale (10 pixels per mm unless --scale says) into
        DIR/page-NNNN.png, or with --strip the pages with lettering one after another into
        DIR/strip.png.

A CSV file is read with the profile's format changed by --format (keys PrintDirection,
PrintFrame, CharacterSize, LineCount, CharacterSpacing, CutLength, CutLengthVal, Lettering;
the Continuous count RepeatPrint is fixed at 1), as the editor's Read Format dialog does; the
dialog starts on 2 lines when a row of the file has a second field. A CSV file is read as
UTF-8 when it starts with the UTF-8 byte-order mark or is valid UTF-8 with non-ASCII bytes,
else in the code page; --csv-encoding forces the reading, and for convert also writes a CSV
file in that encoding (UTF-8 with a byte-order mark). Writing is in the code page otherwise.
--output writes the job's exact bytes to PATH instead of printing. Jobs go to the CUPS queue
"K-7Duo", a printer of k7duo-printer-app or the spool folder, as K7_SPOOLER chooses (cups,
ipp://localhost:PORT/ipp/print/NAME, dir:PATH, or unset for CUPS when it has the queue, else
~/.local/share/k7duo/spool).
)";

// One dispatch entry. The name must equal the first argument exactly, and run receives the
// arguments after it and returns the process exit status.
struct Command {
    std::string_view name;
    int (*run)(const std::vector<std::string>&);
};

// main searches this table in order and runs the first entry whose name matches. A duplicate name
// later in the table would never run, and a handler declared in commands.h can only be reached
// once it is listed here.
constexpr Command kCommands[] = {
    {"send", k7::cli::SendCommand},       {"print", k7::cli::PrintCommand}, {"store", k7::cli::StoreCommand},
    {"convert", k7::cli::ConvertCommand}, {"list", k7::cli::ListCommand},   {"decode", k7::cli::DecodeCommand},
    {"number", k7::cli::NumberCommand},
    {"stats", k7::cli::StatsCommand},     {"preview", k7::cli::PreviewCommand},
};

}  // namespace

int main(int argc, char** argv) {
    // Drops argv[0], the program's own path, so args[0] is the command word and the rest are that
    // command's arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    // Help is tested before the table, so the words help, --help and -h can never reach a command.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        // An empty call is a usage fault (status 2); an explicit request for help is not (status
        // 0).
        return args.empty() ? 2 : 0;
    }
    for (const Command& c : kCommands) {
        if (c.name != args[0]) continue;
        try {
            // The handler gets only the arguments after the command word, so "k7duo list a.ktd"
            // passes {"a.ktd"}. Its return value is the exit status.
            return c.run({args.begin() + 1, args.end()});
        } catch (const k7::cli::UsageError& e) {
            std::cerr << "k7duo " << c.name << ": " << e.what() << "\n(k7duo --help shows the usage)\n";
            return 2;
        } catch (const std::exception& e) {
            // Any other standard exception from a command ends it with status 1 and its message,
            // with no usage hint.
            std::cerr << "k7duo: " << e.what() << '\n';
            return 1;
        }
    }
    // Reached only when no entry's name equals args[0].
    std::cerr << "k7duo: unknown command \"" << args[0] << "\"\n(k7duo --help shows the usage)\n";
    return 2;
}
