#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace flockbash {

/// How a case ran in a process of its own.
struct ChildRun {
    /// Empty when it ended well.
    std::string trouble;
    /// What it wrote on its standard error.
    std::string log;
};

/// Runs `play` in a forked child, so that a case that hangs, dies or takes all memory fails rather than
/// taking the tests with it. A child still going after `longest` is killed.
ChildRun runInChild(const std::function<void()>& play, std::chrono::seconds longest);

} // namespace flockbash
