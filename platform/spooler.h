// The print spooler as the editor and drivers see it: open a printer by name, one document of
// pages written as bytes, then close. Backends: CUPS (spooler_cups) and a spool folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace k7::platform {

// Document information at level 1.
struct DocInfo {
    std::string document_name;
    std::optional<std::string> output_file;  // not supported by either backend when set
    std::string data_type;                   // "RAW"
};

// An open printer handle. Calls follow the spooler's order: StartDoc, StartPage, Write...,
// EndPage, EndDoc, Close. Every call after a failed one may fail as well.
class SpoolPrinter {
public:
    virtual ~SpoolPrinter() = default;
    // Above 0 on success, 0 on failure. Both backends number a job only when it has ended.
    virtual int StartDoc(const DocInfo& info) = 0;
    virtual bool StartPage() = 0;
    // Takes up to count bytes and reports how many in *written. Backends buffer, so a
    // one-byte write costs no system call; a buffered write that later fails makes the
    // next Write, EndPage or EndDoc fail.
    virtual bool Write(const void* data, std::uint32_t count, std::uint32_t* written) = 0;
    virtual bool EndPage() = 0;
    // Delivers the document whole; on failure nothing partial is left as a finished job.
    virtual bool EndDoc() = 0;
    // Releases the handle; a document still open is abandoned (cancelled).
    virtual bool Close() = 0;
};

class Spooler {
public:
    virtual ~Spooler() = default;
    // nullptr when no printer of that name can be opened; LastError() then says why.
    virtual std::unique_ptr<SpoolPrinter> Open(std::string_view printer_name) = 0;
    // Where jobs go, for the user: the CUPS server or the spool folder.
    virtual std::string Describe() const = 0;
    // Detail of the last failure of Open or of a printer opened from this spooler.
    virtual std::string LastError() const = 0;
    // What the last document delivered through this spooler became, for the user (the queue,
    // the server and the job id, or the spool file); empty before any.
    virtual std::string LastJob() const { return {}; }
};

// The printer queue the editor and the drivers use.
inline constexpr std::string_view kPrinterName = "K-7Duo";

// A folder standing in for the spooler: the printer kPrinterName only; every document
// becomes NNNNNN.prn with its exact bytes and NNNNNN.info beside it (document name and
// data type), numbered in order. A document appears only once it has ended.
std::unique_ptr<Spooler> MakeDirSpooler(std::filesystem::path folder);

// $XDG_DATA_HOME/k7duo/spool (default ~/.local/share/k7duo/spool).
std::filesystem::path DefaultSpoolFolder();

}  // namespace k7::platform
