#pragma once

#include "common/Sheep.h"

class b2World;

namespace flockbash {

/// A pen of rolling sheep: its physics world, the pipe that they come out of and the glow of its floor.
class Pile {
public:
    struct Newcomer {
        SheepColor color;
        int number;
        /// In points.
        float diameter = 100;
        /// In newtons, for one step.
        Vec2 push{15000, 5000};
        /// Where its picture waits for the first step.
        Vec2 shownAt{90, 400};
        /// In place of coming out of the pipe, it drops from here and never rolls.
        std::optional<Vec2> droppedAt{};
    };

    /// Adds the glow "light" and the "pipe" to `layer` at z-order 2. Sheep go there too, at z-order 1.
    explicit Pile(Node& layer);
    ~Pile();

    /// Squeezes the pipe and makes a tinted, numbered sheep with the next tag.
    Sheep& add(const Newcomer& newcomer);
    /// Takes the sheep's body and entry away at once, and its picture after `farewell`, if there is one.
    /// A sheep that has already left is left alone.
    void remove(Sheep& sheep, ActionPtr farewell = nullptr);
    /// Removes every sheep and starts the tags over.
    void clear();

    /// Moves the bodies, at twice real time, and puts each picture on its body.
    void step(float seconds);

    /// Oldest first. Copy the list before removing sheep in a loop.
    const std::vector<Sheep*>& sheep() const { return sheep_; }
    int size() const { return static_cast<int>(sheep_.size()); }
    /// Null when that sheep is not in the pile.
    Sheep* find(int tag) const;
    /// The sheep under a finger, woken up; or null.
    Sheep* pick(Vec2 point);
    /// The tag that the next sheep will get.
    int tagCounter() const { return tagCounter_; }

    Sprite& pipe() const { return *pipe_; }
    void flashFloor(SheepColor color);
    b2World& world() const { return *world_; }

private:
    void initPhysics();

    Node& layer_;
    Node* floorGlow_;
    Sprite* pipe_;
    std::unique_ptr<b2World> world_;
    std::vector<Sheep*> sheep_;
    int tagCounter_ = 0;
};

} // namespace flockbash
