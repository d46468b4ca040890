// The job runner's messages ("INFO: ...", "ERROR: ...") as the printer application's job
// log, the last error also as the job's message for clients.
#pragma once

#include <pappl/pappl.h>

#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

namespace k7::app {

class JobLogBuffer : public std::streambuf {
public:
    explicit JobLogBuffer(pappl_job_t* job) : job_(job) {}
    // The text of the last "ERROR:" line, empty when there was none.
    std::string LastError() const;

protected:
    int overflow(int c) override;

private:
    void Flush();

    pappl_job_t* job_;
    std::string line_;
    mutable std::mutex mutex_;
    std::string last_error_;
};

// A stream over the buffer for the runner's FilterLog.
class JobLogStream : public std::ostream {
public:
    explicit JobLogStream(pappl_job_t* job) : std::ostream(&buffer_), buffer_(job) {}
    std::string LastError() const { return buffer_.LastError(); }

private:
    JobLogBuffer buffer_;
};

}  // namespace k7::app
