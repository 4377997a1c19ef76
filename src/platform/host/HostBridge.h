#pragma once

#include "platform/Ref.h"
#include "platform/host/Host.h"

#include <vector>

namespace flockbash {

class Node;

/// Carries named messages to the host's services, and keeps track of who is waiting on which.
class HostBridge {
public:
    /// The handler lapses with its target.
    static void addHandler(const std::string& group, const std::string& message, Node& target);
    static void removeHandlerGroup(const std::string& group);
    static int handlerCount(const std::string& group);
    static void sendMessage(const std::string& message, const MessageParameters& parameters = {});

private:
    struct Handler {
        std::string group;
        std::string message;
        Weak<Node> target;
    };

    std::vector<Handler> handlers_;
};

} // namespace flockbash
