// Forwarding the job runner's message lines to PAPPL's job log.
#include "driver/app/job_log.h"

#include <string_view>

namespace k7::app {

std::string JobLogBuffer::LastError() const {
    // The lock is needed because Flush may write last_error_ on the logging thread while another
    // thread reads it here.
    std::lock_guard lock(mutex_);
    return last_error_;
}

int JobLogBuffer::overflow(int c) {
    // EOF is answered with a non-EOF value so the stream does not go into a failed state.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    // Text is logged only when its newline arrives; a final line without one stays in line_.
    if (c == '\n') {
        Flush();
    } else {
        line_ += static_cast<char>(c);
    }
    return c;
}

void JobLogBuffer::Flush() {
    struct Prefix {
        std::string_view text;
        pappl_loglevel_t level;
    };
    static constexpr Prefix kPrefixes[] = {{"ERROR: ", PAPPL_LOGLEVEL_ERROR},
                                           {"WARNING: ", PAPPL_LOGLEVEL_WARN},
                                           {"INFO: ", PAPPL_LOGLEVEL_INFO}};
    std::string_view text = line_;
    pappl_loglevel_t level = PAPPL_LOGLEVEL_DEBUG;
    // The first matching prefix sets the level and is cut off; a line without any prefix is logged
    // whole at debug level.
    for (const Prefix& p : kPrefixes) {
        if (text.starts_with(p.text)) {
            text.remove_prefix(p.text.size());
            level = p.level;
            break;
        }
    }
    papplLogJob(job_, level, "%.*s", static_cast<int>(text.size()), text.data());
    if (level == PAPPL_LOGLEVEL_ERROR) {
        std::lock_guard lock(mutex_);
        last_error_ = text;
        // Error text is stored under the lock and becomes the job's message; INFO lines (below)
        // are shown as the message but are not kept.
        papplJobSetMessage(job_, "%s", last_error_.c_str());
    } else if (level == PAPPL_LOGLEVEL_INFO) {
        papplJobSetMessage(job_, "%.*s", static_cast<int>(text.size()), text.data());
    }
    line_.clear();
}

}  // namespace k7::app
