/*
 * Keeps a list of who waits on which message in the current Platform's bridge, and passes outgoing
 * messages straight to the host without consulting that list.
 */
#include "platform/host/HostBridge.h"

#include "platform/host/Platform.h"

namespace flockbash {

void HostBridge::addHandler(const std::string& group, const std::string& message, Node& target) {
    auto& handlers = Platform::current().hostBridge.handlers_;
    // Lapsed handlers are swept out here, so the list does not grow with targets that are gone.
    std::erase_if(handlers, [](const Handler& handler) { return !handler.target; });
    handlers.push_back({group, message, &target});
}

void HostBridge::removeHandlerGroup(const std::string& group) {
    std::erase_if(Platform::current().hostBridge.handlers_,
                  [&](const Handler& handler) { return handler.group == group; });
}

int HostBridge::handlerCount(const std::string& group) {
    return static_cast<int>(
        std::ranges::count_if(Platform::current().hostBridge.handlers_, [&](const Handler& handler) {
            // A handler whose target is gone stays listed until the next add, so it must be left
            // out of the count.
            return handler.group == group && handler.target;
        }));
}

void HostBridge::sendMessage(const std::string& message, const MessageParameters& parameters) {
    host().receiveMessage(message, parameters);
}

} // namespace flockbash
