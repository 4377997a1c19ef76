/*
 * Keeps the scene tree, its transforms and drawing, and the tasks that run on a node. Adding a
 * child to a running parent makes the whole subtree run. Ending is final: end() turns the presence
 * flag false, marks the tasks stopped and goes on to the children. Children stay sorted by
 * z-order, which drawing and lookup both follow.
 */
#include "platform/scene/Node.h"

#include "platform/actions/Actions.h"
#include "platform/host/Platform.h"
#include "platform/render/Canvas.h"

namespace flockbash {

namespace {

class EveryFrame final : public Action {
public:
    bool advance(const Task& task, float& seconds) override {
        task.node->update(seconds);
        return false;
    }
};

} // namespace

Node::Node() : id_(++Platform::current().nodesMade) {}

Node::~Node() {
    end();
    // Someone else may still hold a child, which must not be left with a pointer to a destroyed
    // parent.
    for (const Ref<Node>& child : children_)
        child->parent_ = nullptr;
}

void Node::place(const Placement& placement) {
    position_ = placement.at;
    anchor_ = placement.anchor.value_or(anchor_);
    rotation_ = placement.rotation.value_or(rotation_);
    tag_ = placement.tag.value_or(tag_);
    isVisible_ = placement.visible.value_or(isVisible_);
    // The tint's own alpha is dropped. A half-transparent tint given without an opacity leaves a
    // node of opacity 255 at 255.
    color_ = placement.tint.value_or(color_).withAlpha(placement.opacity.value_or(opacity()));
    if (placement.scale)
        setScale(*placement.scale);
    if (!placement.name.empty())
        name_ = placement.name;
}

void Node::adopt(Ref<Node> child, int z) {
    child->parent_ = this;
    child->z_ = z;
    // A child given to an ended parent ends at once, so start() will refuse it any task.
    if (isEnded_)
        child->end();
    else if (isRunning_)
        child->enter();
    insertChild(std::move(child));
}

void Node::insertChild(Ref<Node> child) {
    // upper_bound lands after children of equal z. With z-orders 0, 0, 5, a new child of 0 goes in
    // third place, above the older two.
    const auto place = std::ranges::upper_bound(children_, child->z_, {}, &Node::z_);
    children_.insert(place, std::move(child));
}

Ref<Node> Node::takeChild(const Node& child) {
    const auto place = std::ranges::find(children_, &child, &Ref<Node>::get);
    // The child must be in the list, as the result of the search is used unchecked. Callers reach
    // this through the child's own parent_.
    Ref<Node> taken = std::move(*place);
    children_.erase(place);
    return taken;
}

void Node::setZOrder(int z) {
    if (z == z_)
        return;
    z_ = z;
    // Taking the child out first keeps the rest sorted for the search. It comes back last among
    // its equals in z.
    if (parent_)
        parent_->insertChild(parent_->takeChild(*this));
}

void Node::removeFromParent() {
    if (!parent_)
        return;
    // The director takes over the reference here, so this object is still alive for the two
    // statements below even if the parent held the last one.
    director().releaseLater(parent_->takeChild(*this));
    parent_ = nullptr;
    end();
}

void Node::removeAllChildren() {
    // The front is read afresh each time round because removal erases it from this very list.
    while (!children_.empty())
        children_.front()->removeFromParent();
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = findChild(name))
        child->removeFromParent();
}

void Node::removeChildByTag(int tag) {
    if (Node* child = findChild(tag))
        child->removeFromParent();
}

Node* Node::findChild(std::string_view name) const {
    const auto found = std::ranges::find(children_, name, &Node::name_);
    return found == children_.end() ? nullptr : found->get();
}

Node* Node::findChild(int tag) const {
    const auto found = std::ranges::find(children_, tag, &Node::tag_);
    return found == children_.end() ? nullptr : found->get();
}

void Node::enter() {
    isRunning_ = true;
    for (const Ref<Node>& child : children_)
        child->enter();
}

void Node::end() {
    // A removed node comes here again from its destructor, and this makes the second call do
    // nothing.
    if (isEnded_)
        return;
    isEnded_ = true;
    isRunning_ = false;
    if (presence_)
        *presence_ = false;
    // The scheduler was given these same tasks, so emptying the list alone would not tell it to
    // stop them.
    for (const Ref<Task>& task : tasks_)
        task->isStopped = true;
    tasks_.clear();
    for (const Ref<Node>& child : children_)
        child->end();
}

Ref<const bool> Node::presence() const {
    // The flag is made on first request. For a node that has already ended it starts out false.
    if (!presence_)
        presence_ = std::make_shared<bool>(!isEnded_);
    return presence_;
}

Transform Node::toParent() const {
    // The pivot is the anchor in points. A 100 by 40 node with anchor (0.5, 0.5) at (200, 300) has
    // pivot (50, 20), so its lower left corner lands at (150, 280) when unturned and unscaled.
    // Placed by corner, the pivot is first added to the position and then taken off again, which
    // leaves the corner at (200, 300).
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    Transform transform =
        Transform::from(isPlacedByCorner_ ? position_ + pivot : position_, rotation_, scale_);
    transform.origin = transform * -pivot;
    return transform;
}

Transform Node::toScreen() const { return parent_ ? parent_->toScreen() * toParent() : toParent(); }

bool Node::isShown() const { return isVisible_ && (!parent_ || parent_->isShown()); }

void Node::visit(Canvas& canvas, const Transform& parentToScreen, Color inherited) const {
    if (!isVisible_)
        return;
    const Transform toScreen = parentToScreen * toParent();
    const Color color = color_ * inherited;
    draw(canvas, toScreen, color);
    if (children_.empty())
        return;

    // The clip is pushed after draw(), so it cuts the children but not the node's own drawing.
    const std::optional<Rect> clip = clipBox(toScreen);
    if (clip)
        canvas.pushClip(*clip);
    // White leaves a child's own colour as it is, which is how tint and opacity end at this node
    // unless passesColorTo says otherwise.
    for (const Ref<Node>& child : children_)
        child->visit(canvas, toScreen, passesColorTo(*child) ? color : color::white);
    if (clip)
        canvas.popClip();
}

void Node::start(Task::Lane lane, ActionPtr action, int tag) {
    if (isEnded_)
        return;
    // stop() marks tasks but leaves them in the list, so they are swept out here before a new one
    // joins.
    std::erase_if(tasks_, [](const Ref<Task>& task) { return task->isStopped; });
    tasks_.push_back(std::make_shared<Task>(Task{this, std::move(action), lane, tag}));
    scheduler().add(tasks_.back());
}

void Node::stop(Task::Lane lane, std::optional<int> tag) {
    for (const Ref<Task>& task : tasks_) {
        // Without a tag the task's tag is compared with itself, so the whole lane matches.
        if (task->lane == lane && task->tag == tag.value_or(task->tag))
            task->isStopped = true;
    }
}

void Node::runAction(ActionPtr action, int tag) { start(Task::Lane::Action, std::move(action), tag); }
void Node::stopActionsByTag(int tag) { stop(Task::Lane::Action, tag); }
void Node::stopAllActions() { stop(Task::Lane::Action); }

void Node::scheduleUpdate() {
    // Stopping the earlier task keeps a repeated call from running update() twice a frame.
    unscheduleUpdate();
    start(Task::Lane::Update, std::make_unique<EveryFrame>(), noTag);
}

void Node::unscheduleUpdate() { stop(Task::Lane::Update); }

void Node::schedule(int tag, float interval, std::function<void()> function) {
    unschedule(tag);
    start(Task::Lane::Timer, forever(after(interval, std::move(function))), tag);
}

void Node::unschedule(int tag) { stop(Task::Lane::Timer, tag); }

} // namespace flockbash
