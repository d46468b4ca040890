// The printer's bidirectional interface: values the printer reports under schema names,
// asked for by query or delivered as a configuration-change notification.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace k7::platform {

enum class BidiType : std::uint32_t { kNone = 0, kInteger = 1, kText = 2 };

struct BidiValue {
    std::u16string schema;
    BidiType type = BidiType::kNone;
    std::int32_t integer = 0;  // kInteger
    std::u16string text;       // kText
};

// What the printer reported when its configuration changed.
struct BidiNotification {
    std::vector<BidiValue> values;
};

// A printer's answers to schema requests.
class BidiChannel {
public:
    virtual ~BidiChannel() = default;
    // The request "EnumSchema" on the empty schema: every schema name the printer answers.
    virtual std::vector<std::u16string> EnumSchema() = 0;
    // The request "Get": the value under a schema name, nullopt when there is none.
    virtual std::optional<BidiValue> Get(std::u16string_view schema) = 0;
};

// Opens the channel of a printer; nullptr when its port does not talk back.
using BidiProvider = std::function<std::unique_ptr<BidiChannel>(std::u16string_view printer_name)>;

// The provider for the printers' ports; an empty one leaves every printer without a channel.
void InstallBidiProvider(BidiProvider provider);
// nullptr when no provider is installed or the printer's port does not talk back.
std::unique_ptr<BidiChannel> OpenBidiChannel(std::u16string_view printer_name);

}  // namespace k7::platform
