// CUPS backend: a document is a raw job on the destination of the printer's name.
#include "platform/spooler_cups.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace k7::platform {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;
// How long any step waits for the scheduler: connecting, and each answer or write.
constexpr int kWaitSeconds = 10;

std::string ServerText() {
    std::string server = cupsServer();
    return server.starts_with("/") ? "socket " + server : server + ":" + std::to_string(ippPort());
}

// Gives up a wait at once: a scheduler that accepts and stays silent must not hang us.
int StopWaiting(http_t*, void*) { return 0; }

// A connection to the scheduler whose every wait ends after kWaitSeconds; nullptr when none
// can be made in that time.
http_t* Connect() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                kWaitSeconds * 1000, nullptr);
    if (http) httpSetTimeout(http, kWaitSeconds, StopWaiting, nullptr);
    return http;
}

std::string NoAnswer() {
    return "the CUPS scheduler at " + ServerText() + " did not answer within " + std::to_string(kWaitSeconds) + " s";
}

// The queue as the scheduler knows it: found, missing, or no answer in time.
enum class Lookup { kFound, kMissing, kNoAnswer, kNoScheduler };

// A Get-Printer-Attributes request on our own connection: the library's destination
// look-ups open connections of their own that wait a minute at a time.
Lookup LookUpQueue(const std::string& name) {
    http_t* http = Connect();
    if (!http) return Lookup::kNoScheduler;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-name");
    ipp_t* answer = cupsDoRequest(http, request, "/");
    const bool timed_out = !answer && httpError(http) == ETIMEDOUT;
    const bool found = answer && ippGetStatusCode(answer) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(answer);
    httpClose(http);
    if (timed_out) return Lookup::kNoAnswer;
    return found ? Lookup::kFound : Lookup::kMissing;
}

std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : "no answer from the CUPS scheduler";
}

class CupsPrinter : public SpoolPrinter {
public:
    CupsPrinter(std::string name, std::shared_ptr<std::string> last_error, std::shared_ptr<std::string> last_job)
        : name_(std::move(name)), last_error_(std::move(last_error)), last_job_(std::move(last_job)) {}
    ~CupsPrinter() override { Disconnect(); }

    int StartDoc(const DocInfo& info) override {
        if (http_) return Fail("a document is already open");
        if (info.output_file) return Fail("output to a file is not supported");
        if (info.data_type != "RAW") return Fail("data type " + info.data_type + " is not supported");
        http_ = Connect();
        if (!http_) return Fail("cannot connect to the CUPS scheduler at " + ServerText());
        write_failed_ = false;
        // One Print-Job request streams the document. The scheduler makes it a job, and
        // numbers it, only once the whole document has arrived: jobs are numbered and printed
        // in the order they were accepted, and a request cut short leaves no job behind.
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         name_.c_str());
        ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, info.document_name.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_RAW);
        http_status_t status = cupsSendRequest(http_, request, Resource().c_str(), CUPS_LENGTH_VARIABLE);
        ippDelete(request);
        if (status != HTTP_STATUS_CONTINUE) {
            Fail("cannot start a job on \"" + name_ + "\": " + LastCupsError());
            Disconnect();
            return 0;
        }
        return 1;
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
        // Only the scheduler's answer counts: when none comes in time the last status may
        // still read as success although no job was made.
        if (ok) {
            ipp_t* answer = cupsGetResponse(http_, Resource().c_str());
            if (!answer)
                ok = Fail(httpError(http_) == ETIMEDOUT ? NoAnswer() : "the CUPS scheduler did not confirm the job");
            else if (ippGetStatusCode(answer) > IPP_STATUS_OK_EVENTS_COMPLETE)
                ok = Fail("the scheduler did not accept the job: " + LastCupsError());
            else
                *last_job_ = "queue \"" + name_ + "\" on " + ServerText() + " took the job: request id is " + name_ +
                             "-" + std::to_string(ippGetInteger(ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER), 0));
            ippDelete(answer);
        }
        Disconnect();
        return ok;
    }
    bool Close() override {
        Disconnect();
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
    std::string Resource() const { return "/printers/" + name_; }
    // A request not finished yet is dropped: the scheduler makes no job of it, so nothing
    // partial is ever printed.
    void Disconnect() {
        buffer_.clear();
        if (http_) httpClose(http_);
        http_ = nullptr;
    }

    std::string name_;
    std::shared_ptr<std::string> last_error_;
    std::shared_ptr<std::string> last_job_;
    std::string buffer_;
    http_t* http_ = nullptr;
    bool write_failed_ = false;  // a failed request is dropped, never finished in part
};

class CupsSpooler : public Spooler {
public:
    std::unique_ptr<SpoolPrinter> Open(std::string_view printer_name) override {
        std::string name(printer_name);
        *last_error_ = CheckCupsQueue(name);
        if (!last_error_->empty()) return nullptr;
        return std::make_unique<CupsPrinter>(name, last_error_, last_job_);
    }
    std::string Describe() const override { return "CUPS queue on " + ServerText(); }
    std::string LastError() const override { return *last_error_; }
    std::string LastJob() const override { return *last_job_; }

private:
    std::shared_ptr<std::string> last_error_ = std::make_shared<std::string>();
    std::shared_ptr<std::string> last_job_ = std::make_shared<std::string>();
};


}  // namespace

std::unique_ptr<Spooler> MakeCupsSpooler() { return std::make_unique<CupsSpooler>(); }

std::string CheckCupsQueue(const std::string& name) {
    switch (LookUpQueue(name)) {
    case Lookup::kNoScheduler: return "no CUPS scheduler answers at " + ServerText();
    case Lookup::kNoAnswer: return NoAnswer();
    case Lookup::kMissing: return "the CUPS scheduler at " + ServerText() + " has no queue \"" + name + "\"";
    case Lookup::kFound: break;
    }
    return {};
}

std::unique_ptr<Spooler> SelectSpooler(std::string* error) {
    const char* choice = std::getenv("K7_SPOOLER");
    std::string_view value = choice ? choice : "";
    if (value == "cups") return MakeCupsSpooler();
    if (value.starts_with("dir:") && value.size() > 4) return MakeDirSpooler(std::string(value.substr(4)));
    if (!value.empty()) {
        *error = "K7_SPOOLER must be \"cups\" or \"dir:PATH\", not \"" + std::string(value) + "\"";
        return nullptr;
    }
    // A scheduler that is there but does not answer is CUPS's to report, not a reason to
    // spool elsewhere.
    const Lookup lookup = LookUpQueue(std::string(kPrinterName));
    if (lookup == Lookup::kFound || lookup == Lookup::kNoAnswer) return MakeCupsSpooler();
    return MakeDirSpooler(DefaultSpoolFolder());
}

}  // namespace k7::platform
