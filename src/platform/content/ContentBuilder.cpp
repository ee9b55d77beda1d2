/*
 * Builds trees of game objects from parsed JSON and reports what is wrong as a ContentError that
 * says where. The Add calls create objects and components at once, and whatever must wait for the
 * whole content is queued with Later. Resolve then runs the queue and refuses templates that copy
 * each other in a circle. at_ is the current place in the content, read by error messages and path
 * lookups, so it is set before each step and restored after nested objects. Templates have to be
 * added before the scene files that copy them, because a copy is made on the spot.
 */
#include "platform/content/ContentBuilder.h"

#include <algorithm>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentKinds.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectCopier.h"
#include "platform/content/TextExcerpt.h"

namespace engine {

namespace {

using nlohmann::json;

// Keys starting with "//" are notes for whoever edits the file.
bool IsNote(const std::string& key) {
    return key.size() >= 2 && key[0] == '/' && key[1] == '/';
}

// Names, keys and paths come from the file: quoted short and printable.
std::string Quoted(std::string_view text) {
    return '"' + TextExcerpt::Of(text, 120) + '"';
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

std::vector<std::string> FieldNames(const ComponentKind& kind) {
    std::vector<std::string> names;
    for (const FieldDesc& field : kind.Fields)
        names.push_back(field.Name);
    return names;
}

// Edit distance, for suggesting the kind that was probably meant.
std::size_t Distance(std::string_view a, std::string_view b) {
    // One row of the table is enough: until it is overwritten, row[j] belongs to one letter less
    // of a, and diagonal keeps the old value to its left. "Sprit" against "Sprite" gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Only a strictly smaller distance wins, so at most 2 is accepted and the first of equals is kept.
// With nothing close the result is empty and adds nothing to the message.
std::string Suggestion(std::string_view name) {
    if (name.size() > 64) // no kind is named anything this long: not a slip of the keyboard
        return {};
    std::string best;
    std::size_t bestDistance = 3; // further than this is not a slip of the keyboard
    for (const std::string& known : ComponentKinds::Names())
        if (const std::size_t d = Distance(name, known); d < bestDistance) {
            best = known;
            bestDistance = d;
        }
    return best.empty() ? std::string() : " (did you mean " + Quoted(best) + "?)";
}

// Maps every object below and including this one by its full path. With two objects "Lamp" of
// which one has a child "Bulb", "Lamp" becomes null while "Lamp/Bulb" can still be found.
void IndexTree(GameObject& object, const std::string& path,
               std::unordered_map<std::string, GameObject*>& index) {
    // A path that names two objects is kept as null: a reference to it is ambiguous.
    const auto [it, added] = index.emplace(path, &object);
    if (!added)
        it->second = nullptr;
    for (int i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = *object.GetChild(i);
        IndexTree(child, path + "/" + child.Name(), index);
    }
}

} // namespace

void ContentBuilder::AddSceneFile(const json& document, std::string shownName) {
    // Taken before the push, so it is the index of the file about to be added. The entry must
    // exist before the checks below, since Fail reads the shown name from it.
    at_ = Where{files_.size(), nullptr, {}, {}};
    files_.push_back(File{std::move(shownName), {}, {}});
    if (!document.is_object())
        Fail("expected an object with \"objects\": [...] at the top");
    // Unknown keys are refused before "objects" is looked for, so a misspelt "object" is reported
    // by name rather than as something missing.
    for (const auto& [key, value] : document.items()) {
        if (IsNote(key))
            continue;
        if (key != "objects")
            Fail("unknown key " + Quoted(key) + " at the top (expected \"objects\")");
    }
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        Fail("expected \"objects\": [...] at the top");
    for (std::size_t i = 0; i < objects->size(); ++i) {
        // No object in at_ tells CreateNamed that this one has no parent.
        at_ = Where{at_.File, nullptr, {}, {}};
        files_[at_.File].Roots.push_back(CreateNamed((*objects)[i], i, {}));
        ReadObjectKeys(*files_[at_.File].Roots.back(), (*objects)[i]);
    }
}

void ContentBuilder::AddTemplateFile(const json& document, std::string shownName,
                                     std::string templatePath) {
    at_ = Where{files_.size(), nullptr, {}, {}};
    // A template at "props/lamp" is called "lamp" unless its file gives a name.
    const std::size_t slash = templatePath.rfind('/');
    const std::string fallbackName =
        slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
    files_.push_back(File{std::move(shownName), templatePath, {}});
    if (!document.is_object())
        Fail("expected one object at the top of a template");
    std::unique_ptr<GameObject> root = CreateNamed(document, 0, fallbackName);
    ReadObjectKeys(*root, document);
    // Registered only once its keys were read without error. The pointer stays good when the owner
    // moves into Roots, because the object itself stays where it is.
    templates_[templatePath] = root.get();
    files_.back().Roots.push_back(std::move(root));
}

// Makes the object and settles its name, leaving the other keys to ReadObjectKeys. The name is the
// one given, else that of the copied template, else the fallback; with none of them it fails. The
// caller receives ownership and attaches the object where it belongs.
std::unique_ptr<GameObject> ContentBuilder::CreateNamed(const json& value, std::size_t index,
                                                        const std::string& fallbackName) {
    const GameObject* parent = at_.Object;
    // The object has no path yet, so errors go by its position, counted from 1: index 2 under
    // "Room" reads as child 3 of "Room". The parent is taken from at_, which the caller must have
    // set.
    auto fail = [&](const std::string& message) {
        throw ContentError(
            files_[at_.File].ShownName + ": " +
            (parent ? "child " + std::to_string(index + 1) + " of " + Quoted(parent->Path())
                    : "object " + std::to_string(index + 1)) +
            ": " + message);
    };
    if (!value.is_object())
        fail("expected an object {\"name\": ...}, got " + detail::Shown(value));

    std::unique_ptr<GameObject> copy;
    if (const auto from = value.find("template"); from != value.end()) {
        if (!files_[at_.File].TemplatePath.empty())
            fail("field \"template\": copies of templates belong in scene files, not in templates");
        if (!from->is_string())
            fail("field \"template\": expected a template path, got " + detail::Shown(*from));
        try {
            // Copied at once, so the template must already be known here; a lookup failure carries
            // only its reason and gets the position from fail.
            copy = ObjectCopier::Copy(*ResolveTemplate(from->get_ref<const std::string&>()));
        } catch (const FieldError& error) {
            fail(std::string("field \"template\": ") + error.what());
        }
    }

    const auto name = value.find("name");
    if (name == value.end() && fallbackName.empty() && !copy)
        fail("missing \"name\"");
    if (name != value.end() && (!name->is_string() || name->get_ref<const std::string&>().empty()))
        fail("expected \"name\" to be a non-empty string, got " + detail::Shown(*name));
    if (name == value.end())
        return copy ? std::move(copy) : GameObject::CreateDetached(fallbackName);
    const std::string& text = name->get_ref<const std::string&>();
    // A name "a/b" would have the same path as a child "b" of "a", and lookups could not tell them
    // apart.
    if (text.find('/') != std::string::npos)
        fail("the name " + Quoted(text) + " contains '/', which separates names in paths");
    if (!copy)
        return GameObject::CreateDetached(text);
    copy->SetName(text);
    return copy;
}

// Applies the keys on top of what the object already holds: on a template copy, values such as
// position are overridden, while components and children are added. The JSON library hands out
// keys in sorted order, not file order, so children are built before components.
void ContentBuilder::ReadObjectKeys(GameObject& object, const json& value) {
    const Where saved = at_;
    for (const auto& [key, item] : value.items()) {
        if (IsNote(key) || key == "name" || key == "template")
            continue;
        at_ = Where{saved.File, &object, {}, key};
        ReadKey(object, key, item);
    }
    // Brings the parent back into at_, which the loop over "children" relies on for its next
    // CreateNamed.
    at_ = saved;
}

void ContentBuilder::ReadKey(GameObject& object, const std::string& key, const json& value) {
    try {
        if (key == "active") {
            bool active = true;
            FieldCodec<bool>::Read(active, value, *this);
            object.SetActive(active);
        } else if (key == "surviveSceneLoads") {
            bool survive = false;
            FieldCodec<bool>::Read(survive, value, *this);
            object.SetSurviveSceneLoads(survive);
        } else if (key == "layer") {
            // Compared as long long before narrowing, so 4294967296 is refused instead of turning
            // into layer 0. A value written as 3.0 is not an integer to the library and is refused
            // as well.
            if (!value.is_number_integer() || value.get<long long>() < 0 ||
                value.get<long long>() > 31)
                throw FieldError("expected a layer from 0 to 31, got " + detail::Shown(value));
            object.SetLayer(value.get<int>());
        } else if (key == "position" || key == "rotation" || key == "scale") {
            glm::vec3 vector{0.0f};
            FieldCodec<glm::vec3>::Read(vector, value, *this);
            if (key == "position")
                object.SetLocalPosition(vector);
            else if (key == "rotation")
                object.SetLocalEulerAngles(vector);
            else
                object.SetLocalScale(vector);
        } else if (key == "components") {
            if (!value.is_array())
                throw FieldError("expected a list of components, got " + detail::Shown(value));
            for (std::size_t i = 0; i < value.size(); ++i)
                BuildComponent(object, value[i], i);
        } else if (key == "children") {
            if (!value.is_array())
                throw FieldError("expected a list of objects, got " + detail::Shown(value));
            // at_ keeps this object as the parent for CreateNamed, but no longer points at one of
            // its fields.
            at_.Field.clear();
            // The child is attached before its keys are read, so its path in messages already
            // includes its parents.
            for (std::size_t i = 0; i < value.size(); ++i)
                ReadObjectKeys(object.AddChild(CreateNamed(value[i], i, {})), value[i]);
        } else {
            throw FieldError("unknown key (an object has name, template, active, layer, "
                             "position, rotation, scale, surviveSceneLoads, components, "
                             "children)");
        }
    } catch (const FieldError& error) {
        // Readers throw a FieldError with the reason alone; Fail adds the file, object and field
        // from at_.
        Fail(error.what());
    }
}

// Errors call the component by its number until the kind is known, then by the kind's name. It is
// attached to the object, which owns it from then on, before any of its fields is read.
void ContentBuilder::BuildComponent(GameObject& object, const json& value, std::size_t index) {
    at_.Field.clear();
    at_.Component = "component " + std::to_string(index + 1);
    if (!value.is_object())
        Fail("expected {\"kind\": ..., fields...}, got " + detail::Shown(value));
    const auto kindName = value.find("kind");
    if (kindName == value.end() || !kindName->is_string())
        Fail("missing \"kind\"");
    const ComponentKind* kind = ComponentKinds::Find(kindName->get_ref<const std::string&>());
    if (!kind)
        Fail("unknown kind " + detail::Shown(*kindName) +
             Suggestion(kindName->get_ref<const std::string&>()));
    at_.Component = "component " + kind->Name;

    std::unique_ptr<Component> made = kind->Create();
    Component& component = object.AddComponent(std::move(made));
    for (const auto& [key, item] : value.items()) {
        if (IsNote(key) || key == "kind")
            continue;
        at_.Field = key;
        ReadField(*kind, component, key, item);
    }
    // CheckBoundChildren queues a fixup that keeps a copy of at_; with the field cleared, its
    // error names the component and not the field read last.
    at_.Field.clear();
    CheckBoundChildren(*kind, object);
    at_.Component.clear();
    at_.Field.clear();
}

// The fixup has its own copies of the paths and the kind's name but holds the object by reference,
// so the object has to live until Resolve has run.
void ContentBuilder::CheckBoundChildren(const ComponentKind& kind, const GameObject& object) {
    if (kind.BoundChildren.empty())
        return;
    // Checked once the load is whole: a scene file may add children to a copy of a template.
    Later([paths = kind.BoundChildren, name = kind.Name, &object](FieldContext&) {
        for (const std::string& path : paths)
            if (!object.Find(path))
                throw FieldError("missing child " + Quoted(path) + ", which " + name + " binds");
    });
}

void ContentBuilder::ReadField(const ComponentKind& kind, Component& component,
                               const std::string& key, const json& value) {
    try {
        // Taken here for every kind, before the kind's own fields are searched, so a kind need not
        // declare it.
        if (key == "enabled") {
            bool enabled = true;
            FieldCodec<bool>::Read(enabled, value, *this);
            component.SetEnabled(enabled);
            return;
        }
        const FieldDesc* field = kind.FindField(key);
        if (!field)
            throw FieldError(
                "unknown field (" + kind.Name + " has " +
                (kind.Fields.empty() ? std::string("no fields") : Joined(FieldNames(kind))) +
                ", and enabled)");
        field->Read(component, value, *this);
    } catch (const FieldError& error) {
        Fail(error.what());
    }
}

void ContentBuilder::Resolve() {
    // A fixup may add fixups of its own; run until none are left.
    for (std::size_t i = 0; i < fixups_.size(); ++i) {
        // Back to the place where the fixup was queued: ResolveObject searches that file, and
        // errors and any further fixups carry that place.
        at_ = fixups_[i].At;
        // Moved out before it runs, because a fixup that calls Later makes fixups_ grow, which can
        // move the entries while one of them is executing.
        auto run = std::move(fixups_[i].Run);
        try {
            run(*this);
        } catch (const FieldError& error) {
            Fail(error.what());
        }
    }
    // The indexes hold plain pointers under the names of this moment, so they are dropped rather
    // than kept while the trees change.
    fixups_.clear();
    indexes_.clear();
    // Runs last, when values that fixups put into fields are in place and can be followed.
    RefuseCopyCycles();
}

// Walks the tree with a list of its own instead of recursion and collects each template that some
// component in it copies when created, along with the place to blame.
std::vector<ContentBuilder::CopyEdge> ContentBuilder::CopyEdges(const GameObject& root,
                                                                std::size_t file) const {
    std::vector<CopyEdge> edges;
    std::vector<const GameObject*> open{&root};
    while (!open.empty()) {
        const GameObject& object = *open.back();
        open.pop_back();
        for (int i = 0; i < object.ComponentCount(); ++i) {
            const Component& component = *object.GetComponentAt(i);
            const ComponentKind* kind = ComponentKinds::Of(component);
            if (!kind)
                continue;
            // Both tests are needed: an empty function cannot be called, and a null result means
            // the field names no template.
            for (const FieldDesc& field : kind->Fields)
                if (field.CopiedAtCreation)
                    if (const GameObject* target = field.CopiedAtCreation(component))
                        edges.push_back(CopyEdge{
                            target, Where{file, &object, "component " + kind->Name, field.Name}});
        }
        // Pushed from last to first so the first child is taken next. The edges then come in tree
        // order, and the same content reports the same circle.
        for (int i = object.ChildCount() - 1; i >= 0; --i)
            open.push_back(object.GetChild(i));
    }
    return edges;
}

// A template whose creation copies a template whose creation copies the first never stops
// copying: refused, naming the templates on the circle.
void ContentBuilder::RefuseCopyCycles() {
    std::map<const GameObject*, std::string> names;
    std::map<const GameObject*, std::size_t> fileOf;
    // Templates in existing_ can lie on a circle too. They get a name for the message but no entry
    // in fileOf, as no file of this build holds them.
    for (const std::string& path : existing_.Paths())
        names[existing_.Find(path)] = path;
    for (std::size_t file = 0; file < files_.size(); ++file)
        if (!files_[file].TemplatePath.empty() && !files_[file].Roots.empty()) {
            names[files_[file].Roots.front().get()] = files_[file].TemplatePath;
            fileOf[files_[file].Roots.front().get()] = file;
        }

    // Open is a template on the current trail, Done one whose copies were all followed without
    // finding a circle; one without a mark has not been reached.
    enum class Mark { Open, Done };
    std::map<const GameObject*, Mark> marks;
    std::vector<const GameObject*> trail;
    // Follows copies depth first. An edge to an Open template leads back into the trail and closes
    // a circle, while an edge to a Done one is harmless: two templates may both copy a third. For
    // a root outside this build, files_.size() stands for no file.
    std::function<void(const GameObject*)> visit = [&](const GameObject* root) {
        marks[root] = Mark::Open;
        trail.push_back(root);
        const auto file = fileOf.find(root);
        for (const CopyEdge& edge :
             CopyEdges(*root, file == fileOf.end() ? files_.size() : file->second)) {
            const auto mark = marks.find(edge.Target);
            if (mark == marks.end()) {
                visit(edge.Target);
                continue;
            }
            if (mark->second == Mark::Done)
                continue;
            // Starts at the target's place in the trail, leaving out templates that merely lead to
            // the circle. With the trail A, B, C and an edge from C to B, the text is "B" -> "C"
            // -> "B".
            std::string circle;
            for (auto it = std::find(trail.begin(), trail.end(), edge.Target); it != trail.end();
                 ++it)
                circle += Quoted(names[*it]) + " -> ";
            circle += Quoted(names[edge.Target]);
            const std::string message =
                "templates copy each other without end when created: " + circle;
            if (edge.At.File < files_.size())
                throw ContentError(Location(edge.At) + ": " + message);
            throw ContentError("templates: " + message);
        }
        trail.pop_back();
        marks[root] = Mark::Done;
    };
    for (const File& file : files_) // in path order, so the same content names the same circle
        if (!file.TemplatePath.empty() && !file.Roots.empty() &&
            !marks.contains(file.Roots.front().get()))
            visit(file.Roots.front().get());
}

// Keeps at_ along with the work, since by the time Resolve runs it the builder has moved on.
void ContentBuilder::Later(std::function<void(FieldContext&)> fixup) {
    fixups_.push_back(Fixup{at_, std::move(fixup)});
}

// Searches only the file at_ points to. The file is indexed at the first lookup and not again
// until Resolve clears the indexes, so a call belongs in a fixup, when the tree is whole; an
// earlier one would miss objects added later.
GameObject* ContentBuilder::ResolveObject(std::string_view path) {
    const PathIndex& index = IndexOf(at_.File);
    const auto it = index.find(std::string(path));
    if (it == index.end())
        throw FieldError("no object " + Quoted(path) + " in this file (paths start with a " +
                         "top-level object's name)");
    if (!it->second)
        throw FieldError(Quoted(path) + " names more than one object");
    return it->second;
}

// A template of this build hides a stored one with the same path. The result is only lent and is
// not null, since an unknown path throws.
const GameObject* ContentBuilder::ResolveTemplate(std::string_view path) {
    if (const auto it = templates_.find(path); it != templates_.end())
        return it->second;
    if (const GameObject* stored = existing_.Find(path))
        return stored;
    throw FieldError("no template " + Quoted(path));
}

const ContentBuilder::PathIndex& ContentBuilder::IndexOf(std::size_t file) {
    auto [it, added] = indexes_.try_emplace(file);
    if (added)
        for (const auto& root : files_[file].Roots)
            IndexTree(*root, root->Name(), it->second);
    return it->second;
}

// Leaves out what at_ does not hold, from a bare file name up to: file: object "Room/Lamp",
// component Light, field "Color".
std::string ContentBuilder::Location(const Where& at) const {
    std::vector<std::string> parts;
    if (at.Object)
        parts.push_back("object " + Quoted(at.Object->Path()));
    if (!at.Component.empty())
        parts.push_back(at.Component);
    if (!at.Field.empty())
        parts.push_back("field " + Quoted(at.Field));
    const std::string& file = files_[at.File].ShownName;
    return parts.empty() ? file : file + ": " + Joined(parts);
}

// Does not return. Callers count on that and use the value they have just checked, such as the
// kind in BuildComponent, without testing it again.
void ContentBuilder::Fail(const std::string& message) const {
    throw ContentError(Location(at_) + ": " + message);
}

} // namespace engine
