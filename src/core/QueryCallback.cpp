/*
 * Picks a fixture under a point during a Box2D area query.
 */
#include "core/QueryCallback.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace flockbash {

bool QueryCallback::ReportFixture(b2Fixture* candidate) {
    if (candidate->GetBody()->GetType() == b2_dynamicBody && candidate->TestPoint(point))
        fixture = candidate;
    // Returning false ends the query at the first hit.
    return fixture == nullptr;
}

} // namespace flockbash
