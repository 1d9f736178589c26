/*
 * Turns a template or scene file into a tree of nodes, and that tree into live objects; also
 * copies live objects. Template::Parse reads the nodes, then builds one throw-away copy, which
 * tests every setting and, for a template, leaves a prototype behind. BuildRoots works in two
 * passes: Builder::Build creates the objects and components and queues their settings, then the
 * settings are copied from the prototype or read from JSON. The second pass has to wait because a
 * setting may name an object made later. CloneObject follows the same two passes with
 * CloneBuilder.
 */
#include "engine/core/Template.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "engine/core/ContentReader.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

// One object as the file describes it. An empty optional means the file does not mention the key,
// which matters where the node nests a template: just the stated values replace those of the
// nested one.
struct TemplateNode {
  struct ComponentEntry {
    const ComponentType* type = nullptr;
    Json settings;  // the entry without "type"
  };
  std::string place;  // "Robber/Body": where it is, for messages
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  const Template* nested = nullptr;
  // PendingSettings points at these entries, so the list must not change while a copy is being
  // built.
  std::vector<ComponentEntry> components;
  std::vector<TemplateNode> children;
};

// Values and resolving match Builder::pending by index, which works because Build walks the same
// tree in the same order for each copy. A component set by both a nested template and its user has
// two entries, each with the same final values.
struct Template::Prototype {
  std::vector<std::unique_ptr<Component>> values;                   // by pending entry
  std::vector<std::vector<const ComponentType::Field*>> resolving;  // by pending entry
  std::vector<std::pair<ResourceKind, std::string>> uses;           // resources its settings name
};

// Visits nothing for a scene, which gets no prototype. Settings of nested templates are included,
// since the copy that filled the list contained their components too.
void Template::ForEachUse(const std::function<void(ResourceKind, const std::string&)>& visit) const {
  if (!prototype_) return;
  for (const auto& [kind, name] : prototype_->uses) visit(kind, name);
}

Template::Template() = default;
Template::~Template() = default;

namespace {

// A position, rotation or scale: one number for all three axes, [x, y] or [x, y, z].
Vec3 ReadVector(const ContentReader& in, float fill) {
  if (in.IsNumber()) {
    float v = in.Float();
    return {v, v, v};
  }
  if (!in.IsArray() || in.Size() < 2 || in.Size() > 3) in.Expected("a number or a list [x, y] or [x, y, z]");
  // The missing third number depends on the caller: position [2, 3] becomes (2, 3, 0), while scale
  // [2, 3] becomes (2, 3, 1) and so leaves z unscaled.
  return {in.Item(0).Float(), in.Item(1).Float(), in.Size() == 3 ? in.Item(2).Float() : fill};
}

// The name an object goes by in places: its own name when it has one.
std::string NameOf(const ContentReader& in, const std::string& otherwise) {
  return in.Has("name") && in.Member("name").IsString() ? in.Member("name").String() : otherwise;
}

// `in` is an object of a template at its place ("object 'Robber/Body'"); `place` is its path.
TemplateNode ParseNode(const ContentReader& in, const std::string& place) {
  in.ExpectObject();
  in.AllowOnly(
      {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"}, "key");
  TemplateNode node;
  node.place = place;
  if (auto t = in.Optional("template")) {
    const std::string name = t->String();
    // May parse the nested file and so re-enter this function. Null covers a template that
    // contains itself as well as a missing or broken one.
    node.nested = Resources::LoadTemplate(name);
    if (!node.nested) t->Fail("template '" + name + "' could not be loaded (see above)");
  }
  if (auto n = in.Optional("name")) node.name = n->String();
  if (auto t = in.Optional("tag")) {
    node.tag = t->String();
    if (!Layers::IsKnownTag(*node.tag)) t->Fail("unknown tag '" + *node.tag + "' (tags are declared in project.json)");
  }
  if (auto l = in.Optional("layer")) {
    int layer = l->IsString() ? Layers::NameToLayer(l->String()) : -1;
    if (layer < 0) l->Expected("the name of one of the 32 layers");
    node.layer = layer;
  }
  if (auto a = in.Optional("active")) node.active = a->Bool();
  if (auto p = in.Optional("position")) node.position = ReadVector(*p, 0);
  // A bare number is a turn about z and does not reach ReadVector, which would spread it over all
  // three axes.
  if (auto r = in.Optional("rotation"))
    node.rotation = r->IsNumber() ? Quat::RotationZ(r->Float()) : Quat::Euler(ReadVector(*r, 0));
  if (auto s = in.Optional("scale")) node.scale = ReadVector(*s, 1);
  if (auto cs = in.Optional("components")) {
    std::vector<ContentReader> items = cs->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      ContentReader c = items[i].At(in.PlaceWith("component " + std::to_string(i)));
      c.ExpectObject("a component: an object with a \"type\"");
      const std::string typeName = c.Member("type").String();
      const ComponentType* type = Registry::Find(typeName);
      if (!type) c.Fail("unknown component '" + typeName + "'");
      if (!type->create) c.Fail("component '" + typeName + "' is abstract and cannot be placed");
      TemplateNode::ComponentEntry entry;
      entry.type = type;
      entry.settings = c.json();
      entry.settings.erase("type");
      node.components.push_back(std::move(entry));
    }
  }
  if (auto ch = in.Optional("children")) {
    std::vector<ContentReader> items = ch->Items();
    for (size_t i = 0; i < items.size(); ++i) {
      // The third child of 'Robber' appears as 'Robber/#2' when it has no name.
      const std::string childPlace = place + "/" + NameOf(items[i], "#" + std::to_string(i));
      node.children.push_back(ParseNode(items[i].At("object '" + childPlace + "'"), childPlace));
    }
  }
  return node;
}

// One component entry waiting for its settings. The owner and node are those that wrote the entry
// and serve messages; resolve finds objects for that same template. The pointers hold for one
// build.
struct PendingSettings {
  Component* component;
  const TemplateNode::ComponentEntry* entry;
  const Template* owner;
  const TemplateNode* node;
  std::function<GameObject*(std::string_view)> resolve;
};

struct Builder {
  World& world;
  std::vector<PendingSettings> pending;
  std::vector<GameObject*> created;  // in creation order

  // `resolve` finds objects for references of the template that this node belongs to;
  // when it is empty, this node is that template's root.
  GameObject* Build(const TemplateNode& node, const Template& owner, Transform* parent,
                    std::function<GameObject*(std::string_view)> resolve) {
    GameObject* go = nullptr;
    // A nested template is built first, with its own entries queued, and this node's values are
    // laid over it. The empty resolver makes its root a starting point of its own, so its
    // references do not depend on where it is nested.
    if (node.nested) {
      go = Build(node.nested->roots().front(), *node.nested, parent, {});
    } else {
      go = world.CreateObject(node.name.value_or("GameObject"), parent);
      created.push_back(go);
    }
    if (!resolve) resolve = RootResolver(go);
    if (node.name) go->SetName(*node.name);
    if (node.tag) go->SetTag(*node.tag);
    if (node.layer) go->SetLayer(*node.layer);
    Transform& t = go->transform();
    if (node.position) t.SetLocalPosition(*node.position);
    if (node.rotation) t.SetLocalRotation(*node.rotation);
    if (node.scale) t.SetLocalScale(*node.scale);
    for (const auto& entry : node.components) {
      Component* target = nullptr;
      // On a nested node an entry changes the first component of its type instead of adding
      // another, so two entries of one type meet at the same component.
      if (node.nested)
        for (auto& c : go->Components())
          if (c->Type() == entry.type) {
            target = c.get();
            break;
          }
      if (!target) target = go->Attach(entry.type->create());
      // Entries of a nested template are queued before those of the node that nests it, so the
      // outer values are written later and win.
      pending.push_back({target, &entry, &owner, &node, resolve});
    }
    for (const auto& child : node.children) Build(child, owner, &go->transform(), resolve);
    if (node.active) go->SetActive(*node.active);
    return go;
  }

  static std::function<GameObject*(std::string_view)> RootResolver(GameObject* root) {
    return [root](std::string_view path) -> GameObject* {
      if (path.empty() || path == ".") return root;
      Transform* t = root->transform().FindPath(path);
      return t ? &t->gameObject() : nullptr;
    };
  }

  // Reads every setting from the template. With `resolving`, notes for each pending entry the
  // settings whose value named an object of the template (they are read again for each copy).
  void ApplySettings(std::vector<std::vector<const ComponentType::Field*>>* resolving = nullptr,
                     std::vector<std::pair<ResourceKind, std::string>>* uses = nullptr) {
    if (resolving) resolving->assign(pending.size(), {});
    for (std::size_t i = 0; i < pending.size(); ++i) {
      PendingSettings& p = pending[i];
      ReadContext ctx;
      ctx.file = p.owner->file();
      ctx.uses = uses;
      bool resolved = false;
      if (resolving)
        ctx.resolvePath = [&resolved, &p](std::string_view path) {
          resolved = true;
          return p.resolve(path);
        };
      else
        ctx.resolvePath = p.resolve;
      const std::string base = "object '" + p.node->place + "', component '" + p.entry->type->name + "'";
      for (auto& [key, value] : p.entry->settings.items()) {
        const ComponentType::Field* field = p.entry->type->FindField(key);
        ctx.place = base;
        if (!field)
          ctx.Fail("unknown setting '" + key + "' (settings of " + p.entry->type->name + ": " +
                   p.entry->type->FieldList() + ")");
        ctx.place = base + ", setting '" + key + "'";
        // Cleared for each setting, or one that names an object would mark those read after it in
        // the same entry.
        resolved = false;
        field->read(*p.component, value, ctx);
        if (resolving && resolved) (*resolving)[i].push_back(field);
      }
    }
  }

  // The settings of a copy from the template's prototype: every setting's value as the
  // template gives it, copied; then the settings that name objects of the template, read again
  // so that they name this copy's objects.
  void CopySettings(const Template::Prototype& proto) {
    // The map stays empty: references to the template's own objects are null in the prototype, and
    // a pointer missing from the map is passed on as it is.
    CopyContext none;
    for (std::size_t i = 0; i < pending.size(); ++i)
      for (const auto& f : pending[i].entry->type->fields) f.copy(*pending[i].component, *proto.values[i], none);
    // A separate loop, because two entries may share one component. Say entry 0 names an object in
    // 'target' and entry 1 does not mention it: reading entry 0 again before entry 1 is copied
    // would let the prototype's null overwrite the reference.
    for (std::size_t i = 0; i < pending.size(); ++i) {
      if (proto.resolving[i].empty()) continue;
      PendingSettings& p = pending[i];
      ReadContext ctx;
      ctx.file = p.owner->file();
      ctx.resolvePath = p.resolve;
      for (const ComponentType::Field* field : proto.resolving[i]) {
        ctx.place =
            "object '" + p.node->place + "', component '" + p.entry->type->name + "', setting '" + field->name + "'";
        field->read(*p.component, p.entry->settings.at(field->name), ctx);
      }
    }
  }
};

// The prototype of a template: the final settings of each component of a built copy, kept
// in components that belong to no object, with the references to the copy's own objects left
// out (they are read again for each copy).
std::unique_ptr<Template::Prototype> MakePrototype(Builder& built,
                                                   std::vector<std::vector<const ComponentType::Field*>> resolving) {
  // CopyContext::Map tells a null entry from a missing one, so these entries turn pointers into
  // the built copy to null, while other pointers stay. Without them the prototype would point into
  // a world that is gone once Parse returns.
  CopyContext detach;
  for (GameObject* go : built.created) {
    detach.map[go] = nullptr;
    for (auto& c : go->Components()) detach.map[c.get()] = nullptr;
  }
  auto proto = std::make_unique<Template::Prototype>();
  for (const PendingSettings& p : built.pending) {
    std::unique_ptr<Component> values = p.entry->type->create();
    for (const auto& f : p.entry->type->fields) f.copy(*values, *p.component, detach);
    proto->values.push_back(std::move(values));
  }
  // A component set by a nested template and by the one nesting it gets a setting from both, in
  // turn: when either names an object, both are read again, so that the last still wins.
  std::unordered_map<const Component*, std::vector<const ComponentType::Field*>> named;
  for (std::size_t i = 0; i < built.pending.size(); ++i)
    for (const ComponentType::Field* f : resolving[i]) named[built.pending[i].component].push_back(f);
  proto->resolving.assign(built.pending.size(), {});
  for (std::size_t i = 0; i < built.pending.size(); ++i) {
    const PendingSettings& p = built.pending[i];
    auto it = named.find(p.component);
    if (it == named.end()) continue;
    // An entry is listed for keys it holds itself, which is what lets CopySettings call at() with
    // the field's name.
    for (auto& [key, value] : p.entry->settings.items()) {
      const ComponentType::Field* f = p.entry->type->FindField(key);
      if (std::find(it->second.begin(), it->second.end(), f) != it->second.end()) proto->resolving[i].push_back(f);
    }
  }
  return proto;
}

// The caller must pass a template with at least one root. With wake false the construction is
// neither ended nor aborted, which suits a world that is thrown away afterwards.
GameObject* BuildRoots(World& world, const Template& t, Transform* parent, const Vec3* position, const Quat* rotation,
                       bool wake, std::unique_ptr<Template::Prototype>* makePrototype = nullptr) {
  Builder b{world, {}, {}};
  world.BeginConstruction();
  std::vector<GameObject*> roots;
  try {
    if (t.isScene()) {
      // References in a scene start with the name of one of its root objects.
      auto resolve = [&roots](std::string_view path) -> GameObject* {
        // 'Robber/Body/Hand' splits into 'Robber' and 'Body/Hand'; 'Robber' alone leaves rest
        // empty and gives the root itself. The first root with the name decides, even when the
        // rest is not found below it.
        std::string_view first = path.substr(0, path.find('/'));
        std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
        for (GameObject* r : roots)
          if (r->name() == first) {
            if (rest.empty()) return r;
            Transform* found = r->transform().FindPath(rest);
            return found ? &found->gameObject() : nullptr;
          }
        return nullptr;
      };
      // The resolver holds roots by reference and runs after this loop, so an object may name a
      // root listed after its own.
      for (const auto& node : t.roots()) roots.push_back(b.Build(node, t, parent, resolve));
    } else {
      roots.push_back(b.Build(t.roots().front(), t, parent, {}));
      // The suffix is for templates alone: references in a scene are matched against root names
      // and would no longer be found.
      roots.front()->SetName(roots.front()->name() + "(Clone)");
    }
    if (position) roots.front()->transform().SetPosition(*position);
    if (rotation) roots.front()->transform().SetRotation(*rotation);
    const Template::Prototype* proto = t.prototype();
    // A finished template copies its prototype, a template being parsed reads the JSON and makes
    // one, and a scene reads the JSON each time. The sizes must agree, as CopySettings pairs the
    // lists by index.
    if (proto && proto->values.size() == b.pending.size()) {
      b.CopySettings(*proto);
    } else if (makePrototype) {
      std::vector<std::vector<const ComponentType::Field*>> resolving;
      std::vector<std::pair<ResourceKind, std::string>> uses;
      b.ApplySettings(&resolving, &uses);
      *makePrototype = MakePrototype(b, std::move(resolving));
      (*makePrototype)->uses = std::move(uses);
    } else {
      b.ApplySettings();
    }
  } catch (...) {
    // A bad setting surfaces after the objects were created, so they are removed before the error
    // goes on to the caller.
    for (GameObject* r : roots) world.Destroy(r);
    if (wake) world.AbortConstruction();
    throw;
  }
  if (wake) world.EndConstruction(roots);
  return roots.empty() ? nullptr : roots.front();
}

struct CloneBuilder {
  World& world;
  CopyContext ctx;
  std::vector<std::pair<Component*, const Component*>> pairs;

  GameObject* Clone(const GameObject& original, Transform* parent) {
    GameObject* go = world.CreateObject(original.name(), parent);
    go->SetTag(original.tag());
    go->SetLayer(original.layer());
    Transform& t = go->transform();
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    ctx.map[&original] = go;
    ctx.map[&original.transform()] = &t;
    for (auto& c : original.Components()) {
      if (dynamic_cast<const Transform*>(c.get())) continue;
      const ComponentType* type = c->Type();
      if (!type || !type->create) {
        Log::Warning("Copying " + original.ToString() + ": a component of an unregistered type was left out");
        continue;
      }
      Component* copy = go->Attach(type->create());
      copy->SetEnabled(c->enabled());
      ctx.map[c.get()] = copy;
      pairs.emplace_back(copy, c.get());
    }
    for (Transform* child : original.transform().children()) Clone(child->gameObject(), &t);
    go->SetActive(original.activeSelf());
    return go;
  }
};

}  // namespace

std::unique_ptr<Template> Template::Parse(std::string_view text, std::string name, std::string file, bool isScene) {
  const Json j = ParseContent(text, file);
  auto t = std::unique_ptr<Template>(new Template());
  t->name_ = std::move(name);
  t->file_ = std::move(file);
  t->isScene_ = isScene;
  // The parameter has been moved from by now, so the path is taken from the template.
  const ContentReader root(j, t->file_);
  if (isScene) {
    root.ExpectObject("a scene {\"objects\": [ ... ]}");
    root.AllowOnly({"objects"}, "key");
    std::vector<ContentReader> objects = root.Member("objects").Items("a list of objects");
    for (size_t i = 0; i < objects.size(); ++i) {
      const std::string place = NameOf(objects[i], "#" + std::to_string(i));
      t->roots_.push_back(ParseNode(objects[i].At("object '" + place + "'"), place));
    }
  } else {
    const std::string place = NameOf(root, t->name_);
    t->roots_.push_back(ParseNode(root.At("object '" + place + "'"), place));
  }
  if (t->roots_.empty()) return t;
  // Check every setting and reference now by building a copy that is never woken; a template's
  // copy becomes its prototype, so that copies made in the game need not read the file again.
  World scratch;
  // An error thrown here leaves Parse without a result; LoadInto logs it and caches nothing.
  // Scenes pass no prototype slot, so their settings are read from the kept JSON at each build.
  BuildRoots(scratch, *t, nullptr, nullptr, nullptr, false, isScene ? nullptr : &t->prototype_);
  return t;
}

// Lets a ContentError reach the caller, where BuildFromTemplate logs it and returns null;
// BuildRoots has removed the roots it built in both cases.
GameObject* BuildFromTemplateOrThrow(World& world, const Template& t, Transform* parent) {
  if (t.roots().empty()) return nullptr;
  return BuildRoots(world, t, parent, nullptr, nullptr, true);
}

GameObject* BuildFromTemplate(World& world, const Template& t, Transform* parent, const Vec3* position,
                              const Quat* rotation) {
  if (t.roots().empty()) return nullptr;
  try {
    return BuildRoots(world, t, parent, position, rotation, true);
  } catch (const ContentError& e) {
    Log::Error(std::string("Could not create a copy of template '") + t.name() + "': " + e.what());
    return nullptr;
  }
}

void InstantiateScene(World& world, const Template& scene) {
  BuildFromTemplate(world, scene, nullptr, nullptr, nullptr);
}

GameObject* CloneObject(World& world, const GameObject& original, Transform* parent, const Vec3* position,
                        const Quat* rotation) {
  CloneBuilder b{world, {}, {}};
  world.BeginConstruction();
  GameObject* copy = b.Clone(original, parent);
  copy->SetName(original.name() + "(Clone)");
  if (position) copy->transform().SetPosition(*position);
  if (rotation) copy->transform().SetRotation(*rotation);
  // Runs after Clone has finished, so a setting that points to a later sibling finds its copy in
  // the map; a pointer to something outside the cloned tree is not in the map and stays as it is.
  for (auto& [dst, src] : b.pairs)
    for (auto& f : dst->Type()->fields) f.copy(*dst, *src, b.ctx);
  world.EndConstruction(*copy);
  return copy;
}

}  // namespace engine
