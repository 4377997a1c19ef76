#pragma once

#include "platform/scene/Sprite.h"
#include "run/RunHero.h"

#include <array>

namespace flockbash {

/// The upper half of the run screen: the hero, and the backdrop, houses, onlookers and coins that roll past.
class RunRoad : public Node {
public:
    RunRoad();

    RunHero hero{*this};

    /// Zooms out, and sets out the first houses, the onlookers and the coins.
    void layOut();
    /// Back to the empty close-up of the start house.
    void rewind();

    /// Moves everything `step` points to the left. `distance`, in metres, sets the daylight.
    void scroll(float step, float distance);
    /// Takes the next coin if the hero has reached it. One that `comesAgain` is put back far ahead.
    bool pickUpCoin(bool comesAgain);

    /// The keeper of that check point jumps and the hay is eaten; `onDone` follows after three seconds.
    void restAt(int checkPoint, std::function<void()> onDone);
    /// Sends the house before this check point on ahead, to be the one after it.
    void leave(int checkPoint);
    void hideHouses();

    void lightBooster();
    void putOutBooster();

private:
    struct House {
        Node* node;
        Sprite* face;
        Node* hay;
    };

    House addHouse();
    /// Two houses take turns.
    House& houseOf(int checkPoint) { return checkPointHouses[checkPoint % 2]; }
    void placeHouse(int checkPoint, float scrolled);
    void recycleFigure();

    Node* roadBack;
    Node* secondBack;
    Node* startHouse;
    Node* humanNode;
    Node* goldNode;
    std::array<House, 2> checkPointHouses;
    // Both in road order.
    std::vector<Skeleton*> figureQueue;
    std::vector<Node*> coinQueue;
    float scrollX = 0;
};

/// The gentle swelling of somebody who stands and waits.
ActionPtr breatheForever();

} // namespace flockbash
