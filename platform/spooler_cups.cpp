// CUPS backend: a document is a raw job on the destination of the printer's name, or a job in
// the printer's command format on a printer of the printer application.
#include "platform/spooler_cups.h"

#include "platform/cups_connection.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace k7::platform {
namespace {

constexpr std::size_t kFlushAt = 64 * 1024;

std::string NoAnswer(const std::string& server, const std::string& where) {
    return server + " at " + where + " did not answer within " + std::to_string(kSchedulerWaitSeconds) + " s";
}
std::string NoAnswer() { return NoAnswer("the CUPS scheduler", SchedulerText()); }

// The queue as the scheduler knows it: found, missing, or no answer in time.
enum class Lookup { kFound, kMissing, kNoAnswer, kNoScheduler };

// A Get-Printer-Attributes request on our own connection: the library's destination
// look-ups open connections of their own that wait a minute at a time.
Lookup LookUpQueue(const std::string& name) {
    http_t* http = ConnectToScheduler();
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

// Where a raw job goes: a CUPS queue (raw data) or a printer application's printer (the
// printer's command format).
struct Destination {
    std::string server;    // for messages: "the CUPS scheduler"
    std::string where;     // for messages: the server's address
    std::string taker;     // for messages: who took a job
    std::string printer;   // the queue or printer's name, which starts a request id
    std::string host;      // or a domain socket's path
    int port = 0;
    std::string resource;  // "/printers/NAME", "/ipp/print/NAME"
    std::string uri;       // printer-uri
    const char* format = CUPS_FORMAT_RAW;
};

class CupsPrinter : public SpoolPrinter {
public:
    CupsPrinter(Destination destination, std::shared_ptr<std::string> last_error,
                std::shared_ptr<std::string> last_job)
        : destination_(std::move(destination)), last_error_(std::move(last_error)), last_job_(std::move(last_job)) {}
    ~CupsPrinter() override { Disconnect(); }

    int StartDoc(const DocInfo& info) override {
        if (http_) return Fail("a document is already open");
        if (info.output_file) return Fail("output to a file is not supported");
        if (info.data_type != "RAW") return Fail("data type " + info.data_type + " is not supported");
        const Destination& d = destination_;
        http_ = ConnectBounded(d.host.c_str(), d.port);
        if (!http_) return Fail("cannot connect to " + d.server + " at " + d.where);
        write_failed_ = false;
        // One Print-Job request streams the document. The scheduler makes it a job, and
        // numbers it, only once the whole document has arrived: jobs are numbered and printed
        // in the order they were accepted, and a request cut short leaves no job behind.
        ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, d.uri.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, info.document_name.c_str());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, d.format);
        http_status_t status = cupsSendRequest(http_, request, d.resource.c_str(), CUPS_LENGTH_VARIABLE);
        ippDelete(request);
        if (status != HTTP_STATUS_CONTINUE) {
            Fail("cannot start a job on \"" + d.printer + "\": " + LastCupsError());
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
            const Destination& d = destination_;
            ipp_t* answer = cupsGetResponse(http_, d.resource.c_str());
            if (!answer)
                ok = Fail(httpError(http_) == ETIMEDOUT ? NoAnswer(d.server, d.where) : d.server + " did not confirm the job");
            else if (ippGetStatusCode(answer) > IPP_STATUS_OK_EVENTS_COMPLETE)
                ok = Fail(d.server + " did not accept the job: " + LastCupsError());
            else
                *last_job_ = d.taker + " took the job: request id is " + d.printer + "-" +
                             std::to_string(ippGetInteger(ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER), 0));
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
        return !write_failed_ || Fail(destination_.server + " stopped taking data: " + LastCupsError());
    }
    // A request not finished yet is dropped: the scheduler makes no job of it, so nothing
    // partial is ever printed.
    void Disconnect() {
        buffer_.clear();
        if (http_) httpClose(http_);
        http_ = nullptr;
    }

    Destination destination_;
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
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         name.c_str());
        return std::make_unique<CupsPrinter>(Destination{"the CUPS scheduler", SchedulerText(),
                                                         "queue \"" + name + "\" on " + SchedulerText(), name,
                                                         cupsServer(), ippPort(), "/printers/" + name, uri},
                                             last_error_, last_job_);
    }
    std::string Describe() const override { return "CUPS queue on " + SchedulerText(); }
    std::string LastError() const override { return *last_error_; }
    std::string LastJob() const override { return *last_job_; }

private:
    std::shared_ptr<std::string> last_error_ = std::make_shared<std::string>();
    std::shared_ptr<std::string> last_job_ = std::make_shared<std::string>();
};

// A printer of the printer application: the printer's command stream as its own document
// format, on the printer the URI names whatever printer name the program asks for.
class IppSpooler : public Spooler {
public:
    explicit IppSpooler(std::string uri) : uri_(std::move(uri)) {}
    std::unique_ptr<SpoolPrinter> Open(std::string_view) override {
        char scheme[32], user[256], host[256], resource[1024];
        int port = 0;
        if (httpSeparateURI(HTTP_URI_CODING_ALL, uri_.c_str(), scheme, sizeof scheme, user, sizeof user, host,
                            sizeof host, &port, resource, sizeof resource) < HTTP_URI_STATUS_OK ||
            std::string_view(scheme) != "ipp") {
            *last_error_ = "\"" + uri_ + "\" is not an ipp:// printer address";
            return nullptr;
        }
        const std::string_view path(resource);
        const std::string name(path.substr(path.rfind('/') + 1));
        Destination d{"the printer application", std::string(host) + ":" + std::to_string(port),
                      "the printer application's printer " + uri_, name, host, port, resource, uri_,
                      kPrinterCommandFormat};
        http_t* http = ConnectBounded(d.host.c_str(), d.port);
        if (!http) {
            *last_error_ = "no printer application answers at " + d.where;
            return nullptr;
        }
        httpClose(http);
        last_error_->clear();
        return std::make_unique<CupsPrinter>(std::move(d), last_error_, last_job_);
    }
    std::string Describe() const override { return "the printer application's printer " + uri_; }
    std::string LastError() const override { return *last_error_; }
    std::string LastJob() const override { return *last_job_; }

private:
    std::string uri_;
    std::shared_ptr<std::string> last_error_ = std::make_shared<std::string>();
    std::shared_ptr<std::string> last_job_ = std::make_shared<std::string>();
};

}  // namespace

std::unique_ptr<Spooler> MakeCupsSpooler() { return std::make_unique<CupsSpooler>(); }

std::string CheckCupsQueue(const std::string& name) {
    switch (LookUpQueue(name)) {
    case Lookup::kNoScheduler: return "no CUPS scheduler answers at " + SchedulerText();
    case Lookup::kNoAnswer: return NoAnswer();
    case Lookup::kMissing: return "the CUPS scheduler at " + SchedulerText() + " has no queue \"" + name + "\"";
    case Lookup::kFound: break;
    }
    return {};
}

std::unique_ptr<Spooler> SelectSpooler(std::string* error) {
    const char* choice = std::getenv("K7_SPOOLER");
    std::string_view value = choice ? choice : "";
    if (value == "cups") return MakeCupsSpooler();
    if (value.starts_with("dir:") && value.size() > 4) return MakeDirSpooler(std::string(value.substr(4)));
    if (value.starts_with("ipp://")) return std::make_unique<IppSpooler>(std::string(value));
    if (!value.empty()) {
        *error = "K7_SPOOLER must be \"cups\", \"dir:PATH\" or \"ipp://HOST:PORT/ipp/print/NAME\", not \"" +
                 std::string(value) + "\"";
        return nullptr;
    }
    // A scheduler that is there but does not answer is CUPS's to report, not a reason to
    // spool elsewhere.
    const Lookup lookup = LookUpQueue(std::string(kPrinterName));
    if (lookup == Lookup::kFound || lookup == Lookup::kNoAnswer) return MakeCupsSpooler();
    return MakeDirSpooler(DefaultSpoolFolder());
}

}  // namespace k7::platform
