#pragma once

#include "platform/actions/Scheduler.h"
#include "platform/host/HostBridge.h"
#include "platform/render/Caches.h"
#include "platform/render/PictureDecoder.h"
#include "platform/scene/Director.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/text/Font.h"

#include <set>

namespace flockbash {

/// Owns the services behind director(), scheduler(), the caches and the rest. A host makes one before
/// it starts the game; only one exists at a time.
class Platform {
    /// The first member, so that the services can reach each other while they are torn down.
    struct Registration {
        explicit Registration(Platform* platform);
        ~Registration();
    } registration_{this};

public:
    explicit Platform(Host& host) : host(host) {}
    static Platform& current();

    Host& host;
    int nodesMade = 0;
    std::array<unsigned short, 3> randomState{};
    std::set<std::string> reportedMissing;
    TwoXIndex twoX;
    HostBridge hostBridge;
    /// Before everything that holds a texture, since a texture may ask it for its pixels until it goes.
    PictureDecoder decoder;
    TextureCache textures;
    FrameCache frames;
    AnimationCache animations;
    FontCache fonts;
    SkeletonCache skeletons;
    Scheduler scheduler;
    Director director;
};

} // namespace flockbash
