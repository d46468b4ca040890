// The installed provider of printers' bidirectional channels.
#include "platform/bidi.h"

#include <mutex>

namespace k7::platform {
namespace {

std::mutex g_lock;
BidiProvider g_provider;

}  // namespace

void InstallBidiProvider(BidiProvider provider) {
    std::lock_guard lock(g_lock);
    g_provider = std::move(provider);
}

std::unique_ptr<BidiChannel> OpenBidiChannel(std::u16string_view printer_name) {
    BidiProvider provider;
    {
        std::lock_guard lock(g_lock);
        // Copied under the lock and called after the lock is released, so a slow provider blocks
        // nobody and a provider that calls InstallBidiProvider cannot deadlock on the
        // non-recursive g_lock.
        provider = g_provider;
    }
    return provider ? provider(printer_name) : nullptr;
}

}  // namespace k7::platform
