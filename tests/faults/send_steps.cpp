// Test tool: Send jobs from one long-lived process through the CUPS spooler, with shell
// commands run between jobs or in the middle of one, as a fault injector for shell tests.
//   k7_send_steps STEP...
//     send FILE.csv          send the file's pages, "Overwrite internal memory.", nothing else
//     run COMMAND            run a shell command
//     interrupt N COMMAND    during the next send, run COMMAND once when N bytes are written
// Prints "send K: ok" or "send K: failed" for each send, each message shown as
// "message: TEXT" and the spooler's detail of a failure as "detail: TEXT".
#include "editor/core/csv_file.h"
#include "editor/core/default_format.h"
#include "editor/core/document.h"
#include "editor/core/send_job.h"
#include "platform/codepage.h"
#include "platform/profile.h"
#include "platform/spooler_cups.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

using namespace k7;

namespace {

struct Interrupt {
    std::size_t after = 0;
    std::string command;
};

// Passes every call through; runs the interrupt's command once before the byte at its offset.
class InterruptingPrinter : public platform::SpoolPrinter {
public:
    InterruptingPrinter(std::unique_ptr<platform::SpoolPrinter> inner, std::optional<Interrupt>* interrupt)
        : inner_(std::move(inner)), interrupt_(interrupt) {}
    int StartDoc(const platform::DocInfo& info) override { return inner_->StartDoc(info); }
    bool StartPage() override { return inner_->StartPage(); }
    bool Write(const void* data, std::uint32_t count, std::uint32_t* written) override {
        if (*interrupt_ && written_ >= (*interrupt_)->after) {
            std::string command = std::move((*interrupt_)->command);
            interrupt_->reset();
            std::fflush(stdout);
            if (std::system(command.c_str()) != 0) std::cout << "interrupt command failed\n";
        }
        bool ok = inner_->Write(data, count, written);
        written_ += *written;
        return ok;
    }
    bool EndPage() override { return inner_->EndPage(); }
    bool EndDoc() override { return inner_->EndDoc(); }
    bool Close() override { return inner_->Close(); }

private:
    std::unique_ptr<platform::SpoolPrinter> inner_;
    std::optional<Interrupt>* interrupt_;
    std::size_t written_ = 0;
};

class InterruptingSpooler : public platform::Spooler {
public:
    explicit InterruptingSpooler(std::unique_ptr<platform::Spooler> inner) : inner_(std::move(inner)) {}
    std::unique_ptr<platform::SpoolPrinter> Open(std::string_view name) override {
        std::unique_ptr<platform::SpoolPrinter> printer = inner_->Open(name);
        if (!printer) return nullptr;
        return std::make_unique<InterruptingPrinter>(std::move(printer), &interrupt);
    }
    std::string Describe() const override { return inner_->Describe(); }
    std::string LastError() const override { return inner_->LastError(); }

    std::optional<Interrupt> interrupt;

private:
    std::unique_ptr<platform::Spooler> inner_;
};

class PrintedMessages : public editor::MessageSink {
public:
    editor::MsgAnswer Show(std::string_view text, editor::MsgButtons, editor::MsgIcon) override {
        std::cout << "message: " << text << '\n';
        return editor::MsgAnswer::Ok;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const platform::CodePage cp(1252);
    editor::DefaultFormat defaults(platform::Profile::ForApplication(editor::kProfileCompany,
                                                                     editor::kProfileApplication));
    PrintedMessages messages;
    InterruptingSpooler spooler(platform::MakeCupsSpooler());
    int sends = 0;
    for (int i = 1; i < argc; ++i) {
        std::string step = argv[i];
        if (step == "send" && i + 1 < argc) {
            editor::CKestrelProPCDoc doc(defaults, cp);
            if (!editor::ImportCsv(doc, argv[++i], editor::LoadMode::Replace, defaults.Get(), messages)) return 2;
            bool ok = editor::RunSendJob(spooler, doc.Pages(), editor::SendChoices{}, cp, messages);
            std::cout << "send " << ++sends << (ok ? ": ok" : ": failed") << '\n';
            if (!ok && !spooler.LastError().empty()) std::cout << "detail: " << spooler.LastError() << '\n';
        } else if (step == "run" && i + 1 < argc) {
            std::fflush(stdout);
            if (std::system(argv[++i]) != 0) std::cout << "command failed: " << argv[i] << '\n';
        } else if (step == "interrupt" && i + 2 < argc) {
            spooler.interrupt = Interrupt{std::stoul(argv[i + 1]), argv[i + 2]};
            i += 2;
        } else {
            std::cerr << "usage: k7_send_steps (send FILE | run COMMAND | interrupt N COMMAND)...\n";
            return 2;
        }
        std::cout.flush();
    }
    return 0;
}
