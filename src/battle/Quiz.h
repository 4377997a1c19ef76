#pragma once

#include "core/Heroes.h"
#include "core/MyMenuItem.h"
#include "core/TextTable.h"

namespace flockbash {

/// BRAIN's sum, which covers a half until a second after it is answered or until its time is up.
class Quiz : public Node {
public:
    struct Options {
        float seconds;
        /// The computer is asked nothing, and is right after a second.
        bool isComputer;
        std::function<void(const Quiz&, bool isRight)> onAnswer;
    };

    /// Add it at its half's centre, facing that half's player. `texts` must outlive it.
    Quiz(Options options, const TextTable& texts);

private:
    void addQuestion();
    void answer(MenuItem& button);
    void close();

    Options options_;
    const TextTable& texts_;
    Skeleton* hero_;
    Label* remark_ = nullptr;
    Menu* answers_ = nullptr;
    /// What fades out when it closes.
    std::vector<Node*> props_;
};

} // namespace flockbash
