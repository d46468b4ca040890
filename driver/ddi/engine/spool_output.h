// Where a job's bytes go: the host gives the engine an output per printer handle, and the
// driver's spool writes reach it through WritePrinter.
#pragma once

#include "platform/printer.h"

#include <cstdint>
#include <string>

namespace k7::ddi {

class SpoolOutput {
public:
    virtual ~SpoolOutput() = default;
    // Takes up to count bytes and reports how many in *written; false when the write failed.
    virtual bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) = 0;
    // The error number of the first failed write, 0 while none failed.
    virtual int Error() const { return 0; }
};

// Writes to an open file descriptor (a file, standard output); never closes it.
class FdSpoolOutput : public SpoolOutput {
public:
    explicit FdSpoolOutput(int fd) : fd_(fd) {}
    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) override;
    int Error() const override { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Keeps every byte in memory.
class MemorySpoolOutput : public SpoolOutput {
public:
    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t* written) override {
        bytes_.append(reinterpret_cast<const char*>(data), count);
        *written = count;
        return true;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The printer handle the engine gives a driver: the spooler's printer for queries and
// stored data, and the job's output.
struct PrinterHandle {
    platform::Printer* printer = nullptr;
    SpoolOutput* output = nullptr;
};

// The engine's spool write: false when the handle has no output or the output fails.
bool WritePrinter(PrinterHandle* handle, const void* data, std::uint32_t count, std::uint32_t* written);

}  // namespace k7::ddi
