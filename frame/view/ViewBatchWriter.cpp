/*
 * Compares the scene's change lists with drawnIn_, the record of what the renderer holds, and
 * writes the difference as one batch: destroys, creations, property changes, then the top popup if
 * it differs from the last one sent. Creations and layer changes both descend through
 * WriteUndrawnChildren, which stops at a disabled layer, so an undrawn object below one stays out
 * of drawnIn_ until a later walk reaches it.
 */
#include "frame/view/ViewBatchWriter.h"

#include "frame/core/GameObject.h"
#include "frame/core/Scene.h"
#include "frame/view/PopupLayer.h"
#include "frame/view/ViewBatch.h"

#include <utility>

namespace {

// Writes one operation for each flag that is set. A flag for a component the object lacks is
// skipped, which lets CreatedProps ask for button, slider and popup without looking.
void WriteProps(ViewBatch& batch, const GameObject& object, std::uint32_t props) {
    const std::uint32_t id = object.id();
    if (props & VIEW_NAME) {
        batch.Open("n", id);
        batch.String(object.name());
        batch.Close();
    }
    if (props & VIEW_ACTIVE) {
        batch.Open("a", id);
        batch.Flag(object.activeSelf());
        batch.Close();
    }
    if (props & VIEW_TRANSFORM) {
        batch.Open("t", id);
        const Vec3& p = object.localPosition();
        const Vec3& s = object.localScale();
        for (const float value : {p.x, p.y, s.x, s.y, object.localEulerAngles().z}) {
            batch.Number(value);
        }
        // At the usual four decimals a rate of 0.00002 would be rounded to 0; eight keep it.
        if (object.scaleRateX() != 0) {
            // A slow bar's rate is small; it is drawn for minutes from this one number.
            batch.Number(object.scaleRateX(), 8);
        }
        batch.Close();
    }
    if (props & VIEW_RECT) {
        batch.Open("r", id);
        batch.Number(object.size().x);
        batch.Number(object.size().y);
        batch.Close();
    }
    if (props & VIEW_STYLE) {
        batch.Open("s", id);
        batch.String(object.style());
        batch.Close();
    }
    if ((props & VIEW_TEXT) && object.text()) {
        batch.Open("x", id);
        batch.String(object.text()->text());
        batch.Colour(object.text()->color());
        batch.Close();
    }
    if ((props & VIEW_IMAGE) && object.image()) {
        const Image& image = *object.image();
        batch.Open("i", id);
        batch.String(image.picture());
        batch.Colour(image.color());
        if (image.hasOutline()) {
            batch.Colour(image.outline());
        } else {
            // The null holds the outline's place, so the operation has the same number of
            // arguments either way.
            batch.Null();
        }
        batch.Close();
    }
    if ((props & VIEW_BUTTON) && object.button()) {
        batch.Open("b", id);
        batch.Flag(object.button()->interactable());
        batch.String(object.button()->label());
        batch.String(object.button()->shortfall());
        batch.Close();
    }
    if ((props & VIEW_SLIDER) && object.slider()) {
        batch.Open("l", id);
        batch.Number(object.slider()->value());
        batch.Close();
    }
    if ((props & VIEW_LAYER) && object.displayLayer()) {
        batch.Open("L", id);
        batch.Flag(object.displayLayer()->enabled());
        batch.Close();
    }
    if ((props & VIEW_INPUT_GROUP) && object.inputGroup()) {
        batch.Open("g", id);
        batch.Flag(object.inputGroup()->interactable());
        batch.Flag(object.inputGroup()->blocksRaycasts());
        batch.Close();
    }
    if ((props & VIEW_POPUP) && object.popup()) {
        batch.Open("p", id);
        batch.String(object.popup()->label());
        batch.Close();
    }
}

// What a new object's element would not show by itself: the renderer makes each element active,
// unmoved, unstyled, of no size, without text or picture, with its layer on and taking input. A
// button and a slider always come, since they decide what the element is made of. The first frame
// of a bakery creates thousands of objects; most of their state is these defaults.
bool IsUnmoved(const GameObject& object) {
    // The z position, the z scale and the other two angles are not compared because the transform
    // operation does not send them.
    const Vec3& position = object.localPosition();
    const Vec3& scale = object.localScale();
    return position.x == 0 && position.y == 0 && scale.x == 1 && scale.y == 1 && object.localEulerAngles().z == 0 &&
           object.scaleRateX() == 0;
}

// Tests each property against what a new element shows and returns the flags of those that differ.
// VIEW_NAME is left out because the creation operation carries the name itself.
std::uint32_t CreatedProps(const GameObject& object) {
    const Text* text = object.text();
    const Image* image = object.image();
    const DisplayLayer* layer = object.displayLayer();
    const InputGroup* group = object.inputGroup();
    const std::pair<bool, ViewProp> differences[] = {
        {!object.activeSelf(), VIEW_ACTIVE},
        {!IsUnmoved(object), VIEW_TRANSFORM},
        {object.size() != Vec2{}, VIEW_RECT},
        {!object.style().empty(), VIEW_STYLE},
        {text && (!text->text().empty() || text->color() != Color{}), VIEW_TEXT},
        {image && (!image->picture().empty() || image->color() != Color{} || image->hasOutline()), VIEW_IMAGE},
        {layer && !layer->enabled(), VIEW_LAYER},
        {group && (!group->interactable() || !group->blocksRaycasts()), VIEW_INPUT_GROUP},
    };
    // For an active, unmoved object of no size or style that has only a text reading "Hi", the
    // result is these three flags plus VIEW_TEXT, and WriteProps then writes just the "x"
    // operation.
    std::uint32_t props = VIEW_BUTTON | VIEW_SLIDER | VIEW_POPUP;
    for (const auto& [differs, prop] : differences) {
        if (differs) {
            props |= prop;
        }
    }
    return props;
}

} // namespace

std::string ViewBatchWriter::Write(const Scene& scene) {
    const ViewChanges& changes = scene.changes();
    // Advanced before any creation is recorded, so an entry in drawnIn_ with this number means the
    // object was created in this very batch.
    ++batchNumber_;
    ViewBatch batch;
    for (const auto id : changes.destroyed) {
        // Erasing gives 0 for an id the renderer was not sent, such as an object created and
        // destroyed between two writes, and then no destroy is written.
        if (drawnIn_.erase(id) != 0) {
            batch.Open("d", id);
            batch.Close();
        }
    }
    for (const auto id : changes.created) {
        const GameObject* object = scene.ObjectById(id);
        // The object may be drawn already, because a parent created earlier in this loop brought
        // its children along. One whose parent is undrawn or has its layer off is passed over here
        // and left to the walk that reaches it later.
        if (object && !drawnIn_.contains(id) && DrawsChildren(object->parent())) {
            WriteCreation(batch, *object);
        }
    }
    for (const GameObject* object : changes.changed) {
        // A creation written in this batch already carried the object's state of this moment.
        const auto drawn = drawnIn_.find(object->id());
        if (drawn != drawnIn_.end() && drawn->second != batchNumber_) {
            WriteProps(batch, *object, object->changedProps());
            // Turning a layer on makes the undrawn objects below it due now. After turning it off
            // the walk returns at once, and objects already sent stay recorded as drawn.
            if (object->changedProps() & VIEW_LAYER) {
                WriteUndrawnChildren(batch, *object);
            }
        }
    }
    // A shown popup is drawn, so its element exists by now.
    const GameObject* top = PopupLayer::TopOf(scene);
    // No popup is held as 0, so closing the last one also differs from topPopup_ and sends an "m"
    // with 0.
    const std::uint32_t topId = top ? top->id() : 0;
    if (topId != topPopup_) {
        topPopup_ = topId;
        batch.Open("m", topId);
        batch.Close();
    }
    return batch.Finish();
}

bool ViewBatchWriter::DrawsChildren(const GameObject* parent) const {
    // A root has no parent to wait for, so it can be drawn at once.
    if (!parent) {
        return true;
    }
    const DisplayLayer* layer = parent->displayLayer();
    return drawnIn_.contains(parent->id()) && (!layer || layer->enabled());
}

void ViewBatchWriter::WriteCreation(ViewBatch& batch, const GameObject& object) {
    // Recorded before the walk to the children, since DrawsChildren looks this id up and would
    // otherwise leave out the whole subtree.
    drawnIn_.emplace(object.id(), batchNumber_);
    batch.Open("c", object.id());
    batch.Number(object.parent() ? object.parent()->id() : 0);
    batch.String(object.name());
    batch.Close();
    WriteProps(batch, object, CreatedProps(object));
    WriteUndrawnChildren(batch, object);
}

// Children come after their parent and in their own order, which is their drawing order.
void ViewBatchWriter::WriteUndrawnChildren(ViewBatch& batch, const GameObject& object) {
    if (!DrawsChildren(&object)) {
        return;
    }
    for (const GameObject* child : object.children()) {
        if (child->destroyPending()) {
            continue;
        }
        // The walk goes on through a drawn child, because its being drawn does not prove that
        // everything below it is.
        if (drawnIn_.contains(child->id())) {
            WriteUndrawnChildren(batch, *child);
        } else {
            WriteCreation(batch, *child);
        }
    }
}
