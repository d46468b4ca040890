// CUPS backend: a document is a raw job on the destination of the printer's name.
#include "platform/spooler_cups.h"

#include <cups/cups.h>

#include <cstdlib>
#include <string>

namespace k7::platform {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;
constexpr int kConnectTimeoutMs = 10000;

std::string ServerText() {
    std::string server = cupsServer();
    return server.starts_with("/") ? "socket " + server : server;
}

std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "no answer from the CUPS scheduler";
}

class CupsPrinter : public SpoolPrinter {
public:
    CupsPrinter(std::string name, std::shared_ptr<std::string> last_error)
        : name_(std::move(name)), last_error_(std::move(last_error)) {}
    ~CupsPrinter() override { Abandon(); }

    int StartDoc(const DocInfo& info) override {
        if (http_) return Fail("a document is already open");
        if (info.output_file) return Fail("output to a file is not supported");
        if (info.data_type != "RAW") return Fail("data type " + info.data_type + " is not supported");
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                             kConnectTimeoutMs, nullptr);
        if (!http_) return Fail("cannot connect to the CUPS scheduler at " + ServerText());
        job_ = cupsCreateJob(http_, name_.c_str(), info.document_name.c_str(), 0, nullptr);
        if (job_ <= 0) {
            Fail("cannot create a job on \"" + name_ + "\": " + LastCupsError());
            Abandon();
            return 0;
        }
        if (cupsStartDocument(http_, name_.c_str(), job_, info.document_name.c_str(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            Fail("cannot start the document: " + LastCupsError());
            Abandon();
            return 0;
        }
        return job_;
    }
    bool StartPage() override { return http_ || Fail("no document is open"); }
    bool Write(const void* data, std::uint32_t count, std::uint32_t* written) override {
        *written = 0;
        if (!http_) return Fail("no document is open");
        buffer_.append(static_cast<const char*>(data), count);
        if (buffer_.size() >= kFlushAt && !Flush()) return false;
        *written = count;
        return true;
    }
    bool EndPage() override { return http_ || Fail("no document is open"); }
    bool EndDoc() override {
        if (!http_) return Fail("no document is open");
        bool ok = !write_failed_ && Flush();
        if (ok && cupsFinishDocument(http_, name_.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
            ok = Fail("the scheduler did not accept the job: " + LastCupsError());
        }
        if (ok) {
            httpClose(http_);
            http_ = nullptr;
            job_ = 0;
        } else {
            Abandon();
        }
        return ok;
    }
    bool Close() override {
        Abandon();
        return true;
    }

private:
    int Fail(const std::string& text) {
        *last_error_ = text;
        return 0;
    }
    bool Flush() {
        if (buffer_.empty()) return true;
        http_status_t status = cupsWriteRequestData(http_, buffer_.data(), buffer_.size());
        buffer_.clear();
        write_failed_ = status != HTTP_STATUS_CONTINUE;
        return !write_failed_ || Fail("the CUPS scheduler stopped taking data: " + LastCupsError());
    }
    // Drops an unfinished job so that no partial job is ever printed.
    void Abandon() {
        buffer_.clear();
        if (!http_) return;
        if (job_ > 0) {
            httpClose(http_);
            http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr);
            if (http_) cupsCancelJob2(http_, name_.c_str(), job_, 1);
        }
        if (http_) httpClose(http_);
        http_ = nullptr;
        job_ = 0;
    }

    std::string name_;
    std::shared_ptr<std::string> last_error_;
    std::string buffer_;
    http_t* http_ = nullptr;
    int job_ = 0;
    bool write_failed_ = false;  // a failed job is cancelled, never delivered in part
};

class CupsSpooler : public Spooler {
public:
    std::unique_ptr<SpoolPrinter> Open(std::string_view printer_name) override {
        std::string name(printer_name);
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                    kConnectTimeoutMs, nullptr);
        if (!http) {
            *last_error_ = "no CUPS scheduler answers at " + ServerText();
            return nullptr;
        }
        cups_dest_t* dest = cupsGetNamedDest(http, name.c_str(), nullptr);
        httpClose(http);
        if (!dest) {
            *last_error_ = "the CUPS scheduler at " + ServerText() + " has no queue \"" + name + "\"";
            return nullptr;
        }
        cupsFreeDests(1, dest);
        last_error_->clear();
        return std::make_unique<CupsPrinter>(name, last_error_);
    }
    std::string Describe() const override { return "CUPS queue on " + ServerText(); }
    std::string LastError() const override { return *last_error_; }

private:
    std::shared_ptr<std::string> last_error_ = std::make_shared<std::string>();
};

bool CupsHasPrinter() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http) return false;
    cups_dest_t* dest = cupsGetNamedDest(http, std::string(kPrinterName).c_str(), nullptr);
    httpClose(http);
    if (!dest) return false;
    cupsFreeDests(1, dest);
    return true;
}

}  // namespace

std::unique_ptr<Spooler> MakeCupsSpooler() { return std::make_unique<CupsSpooler>(); }

std::unique_ptr<Spooler> SelectSpooler(std::string* error) {
    const char* choice = std::getenv("K7_SPOOLER");
    std::string_view value = choice ? choice : "";
    if (value == "cups") return MakeCupsSpooler();
    if (value.starts_with("dir:") && value.size() > 4) return MakeDirSpooler(std::string(value.substr(4)));
    if (!value.empty()) {
        *error = "K7_SPOOLER must be \"cups\" or \"dir:PATH\", not \"" + std::string(value) + "\"";
        return nullptr;
    }
    if (CupsHasPrinter()) return MakeCupsSpooler();
    return MakeDirSpooler(DefaultSpoolFolder());
}

}  // namespace k7::platform
