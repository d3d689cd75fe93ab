/*
 * Serialises a scene's pending view changes as compact JSON text. Write walks the lists of
 * destroyed, created and changed ids, and WriteProps turns a bit mask of properties into
 * operations, all appended to one Batch. The scene is only read, so the change lists are still
 * full after the call.
 */
#include "frame/ViewBatchWriter.h"

#include "frame/GameObject.h"
#include "frame/Scene.h"

#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

// Builds the text by appending, with no check of nesting: each Open needs its Close before the
// next Open. Since Open writes the name and id, every later value can begin with a comma.
// Open("d", 7), Close() and Finish() give [["d",7]].
class Batch {
public:
    void Open(const char* op, std::uint32_t id) {
        out_ += first_ ? "[[\"" : ",[\"";
        first_ = false;
        out_ += op;
        out_ += "\",";
        out_ += std::to_string(id);
    }
    void Close() { out_ += ']'; }
    void Number(double value) {
        char buffer[32];
        // JSON has no NaN or infinity, so those are sent as 0. Six significant digits are kept:
        // 1234.5678 becomes 1234.57.
        std::snprintf(buffer, sizeof buffer, ",%.6g", std::isfinite(value) ? value : 0.0);
        out_ += buffer;
    }
    void Flag(bool value) { out_ += value ? ",1" : ",0"; }
    void String(const std::string& text) {
        out_ += ",\"";
        for (const char c : text) {
            // Where char is signed, bytes from 0x80 up would be negative and pass the control
            // character test below; as unsigned they are copied through, which keeps UTF-8 text
            // whole.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                out_ += escaped;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    void Colour(const Color& color) {
        out_ += ",[";
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.3g,%.3g,%.3g,%.3g", color.r, color.g, color.b, color.a);
        out_ += buffer;
        out_ += ']';
    }
    void Null() { out_ += ",null"; }
    std::string Finish() { return first_ ? "[]" : out_ + "]"; }

private:
    std::string out_;
    bool first_ = true;
};

// Component operations are written only when the object has that component, so a mask with every
// bit set suits any object.
void WriteProps(Batch& batch, const GameObject& object, std::uint32_t props) {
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
            // The placeholder keeps the operation at a fixed number of elements.
            batch.Null();
        }
        batch.Close();
    }
    if ((props & VIEW_BUTTON) && object.button()) {
        batch.Open("b", id);
        batch.Flag(object.button()->interactable());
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
}

constexpr std::uint32_t ALL_PROPS = ~0u;

} // namespace

std::string ViewBatchWriter::Write(const Scene& scene) {
    const ViewChanges& changes = scene.changes();
    // Both loops that skip new objects look ids up here: one leaves out destroys the renderer has
    // no object for, the other avoids sending a new object's state twice.
    const std::unordered_set<std::uint32_t> created(changes.created.begin(), changes.created.end());
    Batch batch;
    for (const auto id : changes.destroyed) {
        if (!created.contains(id)) {
            batch.Open("d", id);
            batch.Close();
        }
    }
    for (const auto id : changes.created) {
        const GameObject* object = scene.ObjectById(id);
        // An id whose object is already gone has no state left to write.
        if (!object) {
            continue;
        }
        batch.Open("c", id);
        batch.Number(object->parent() ? object->parent()->id() : 0);
        batch.String(object->name());
        batch.Close();
        // The name already went out with the create operation.
        WriteProps(batch, *object, ALL_PROPS & ~VIEW_NAME);
    }
    for (const auto id : changes.changed) {
        const GameObject* object = scene.ObjectById(id);
        if (object && !created.contains(id)) {
            WriteProps(batch, *object, object->changedProps());
        }
    }
    return batch.Finish();
}
