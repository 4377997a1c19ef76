#pragma once

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

namespace flockbash {

/// Finds the first dynamic fixture that really contains a point, given in metres.
class QueryCallback : public b2QueryCallback {
public:
    explicit QueryCallback(const b2Vec2& point) : point(point) {}
    bool ReportFixture(b2Fixture* candidate) override;

    b2Vec2 point;
    b2Fixture* fixture = nullptr;
};

} // namespace flockbash
