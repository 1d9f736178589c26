#include "engine/core/Template.hpp"

#include <set>

#include "engine/core/Layers.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Log.hpp"

namespace engine {

namespace {

std::string Shown(const Json& j) { return ShownJson(j); }

// `place` is an object's path in its template; `detail` narrows it down ("component 2").
[[noreturn]] void Fail(const std::string& file, const std::string& place, const std::string& what,
                       const std::string& detail = "") {
  throw ContentError(file + ": object '" + place + "'" + (detail.empty() ? "" : ", " + detail) + ": " + what);
}

Vec3 ReadVector(const Json& j, const std::string& file, const std::string& place, const char* key, float fill) {
  if (j.is_number()) {
    float v = j.get<float>();
    return {v, v, v};
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3)
    Fail(file, place, std::string("'") + key + "' should be a number or a list [x, y] or [x, y, z], got " + Shown(j));
  for (auto& e : j)
    if (!e.is_number()) Fail(file, place, std::string("'") + key + "' should hold numbers, got " + Shown(j));
  return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fill};
}

TemplateNode ParseNode(const Json& j, const std::string& file, const std::string& place) {
  static const std::set<std::string> kKeys = {"name",     "tag",   "layer",      "active",   "position",
                                              "rotation", "scale", "components", "children", "template"};
  if (!j.is_object()) Fail(file, place, "an object should be a JSON object, got " + Shown(j));
  TemplateNode node;
  node.place = place;
  for (auto& [key, value] : j.items())
    if (!kKeys.count(key))
      Fail(file, place,
           "unknown key '" + key +
               "' (an object has name, tag, layer, active, position, rotation, scale, components, children, template)");

  if (j.contains("template")) {
    const Json& t = j["template"];
    if (!t.is_string()) Fail(file, place, "'template' should be a template name, got " + Shown(t));
    node.nested = Resources::LoadTemplate(t.get<std::string>());
    if (!node.nested) Fail(file, place, "template '" + t.get<std::string>() + "' could not be loaded (see above)");
  }
  if (j.contains("name")) {
    if (!j["name"].is_string()) Fail(file, place, "'name' should be a text, got " + Shown(j["name"]));
    node.name = j["name"].get<std::string>();
  }
  if (j.contains("tag")) {
    const Json& t = j["tag"];
    if (!t.is_string()) Fail(file, place, "'tag' should be a text, got " + Shown(t));
    if (!Layers::IsKnownTag(t.get<std::string>()))
      Fail(file, place, "unknown tag '" + t.get<std::string>() + "' (tags are declared in project.json)");
    node.tag = t.get<std::string>();
  }
  if (j.contains("layer")) {
    const Json& l = j["layer"];
    int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1;
    if (layer < 0) Fail(file, place, "'layer' should name one of the 32 layers, got " + Shown(l));
    node.layer = layer;
  }
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) Fail(file, place, "'active' should be true or false, got " + Shown(j["active"]));
    node.active = j["active"].get<bool>();
  }
  if (j.contains("position")) node.position = ReadVector(j["position"], file, place, "position", 0);
  if (j.contains("rotation")) {
    const Json& r = j["rotation"];
    if (r.is_number())
      node.rotation = Quat::RotationZ(r.get<float>());
    else
      node.rotation = Quat::Euler(ReadVector(r, file, place, "rotation", 0));
  }
  if (j.contains("scale")) node.scale = ReadVector(j["scale"], file, place, "scale", 1);
  if (j.contains("components")) {
    const Json& cs = j["components"];
    if (!cs.is_array()) Fail(file, place, "'components' should be a list, got " + Shown(cs));
    for (size_t i = 0; i < cs.size(); ++i) {
      const Json& c = cs[i];
      std::string which = "component " + std::to_string(i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(file, place, "a component should be an object with a \"type\", got " + Shown(c), which);
      std::string typeName = c["type"].get<std::string>();
      const ComponentType* type = Registry::Find(typeName);
      if (!type) Fail(file, place, "unknown component '" + typeName + "'", which);
      if (!type->create) Fail(file, place, "component '" + typeName + "' is abstract and cannot be placed", which);
      TemplateNode::ComponentEntry entry;
      entry.type = type;
      entry.settings = c;
      entry.settings.erase("type");
      node.components.push_back(std::move(entry));
    }
  }
  if (j.contains("children")) {
    const Json& ch = j["children"];
    if (!ch.is_array()) Fail(file, place, "'children' should be a list, got " + Shown(ch));
    for (size_t i = 0; i < ch.size(); ++i) {
      std::string childName = ch[i].is_object() && ch[i].contains("name") && ch[i]["name"].is_string()
                                  ? ch[i]["name"].get<std::string>()
                                  : "#" + std::to_string(i);
      node.children.push_back(ParseNode(ch[i], file, place + "/" + childName));
    }
  }
  return node;
}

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

  // `resolve` finds objects for references of the template that this node belongs to;
  // when it is empty, this node is that template's root.
  GameObject* Build(const TemplateNode& node, const Template& owner, Transform* parent,
                    std::function<GameObject*(std::string_view)> resolve) {
    GameObject* go = nullptr;
    if (node.nested) {
      go = Build(node.nested->roots().front(), *node.nested, parent, {});
    } else {
      go = world.CreateObject(node.name.value_or("GameObject"), parent);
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
      if (node.nested)
        for (auto& c : go->Components())
          if (c->Type() == entry.type) {
            target = c.get();
            break;
          }
      if (!target) target = go->Attach(entry.type->create());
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

  void ApplySettings() {
    for (auto& p : pending) {
      ReadContext ctx;
      ctx.file = p.owner->file();
      ctx.resolvePath = p.resolve;
      const std::string base = "object '" + p.node->place + "', component '" + p.entry->type->name + "'";
      for (auto& [key, value] : p.entry->settings.items()) {
        const ComponentType::Field* field = p.entry->type->FindField(key);
        ctx.place = base;
        if (!field)
          ctx.Fail("unknown setting '" + key + "' (settings of " + p.entry->type->name + ": " +
                   p.entry->type->FieldList() + ")");
        ctx.place = base + ", setting '" + key + "'";
        field->read(*p.component, value, ctx);
      }
    }
  }
};

GameObject* BuildRoots(World& world, const Template& t, Transform* parent, const Vec3* position, const Quat* rotation,
                       bool wake) {
  Builder b{world, {}};
  world.BeginConstruction();
  std::vector<GameObject*> roots;
  try {
    if (t.isScene()) {
      // References in a scene start with the name of one of its root objects.
      auto resolve = [&roots](std::string_view path) -> GameObject* {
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
      for (const auto& node : t.roots()) roots.push_back(b.Build(node, t, parent, resolve));
    } else {
      roots.push_back(b.Build(t.roots().front(), t, parent, {}));
      roots.front()->SetName(roots.front()->name() + "(Clone)");
    }
    if (position) roots.front()->transform().SetPosition(*position);
    if (rotation) roots.front()->transform().SetRotation(*rotation);
    b.ApplySettings();
  } catch (...) {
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
  Json j;
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw ContentError(file + ": not valid JSON: " + e.what());
  }
  auto t = std::unique_ptr<Template>(new Template());
  t->name_ = std::move(name);
  t->file_ = std::move(file);
  t->isScene_ = isScene;
  if (isScene) {
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array())
      throw ContentError(t->file_ + ": a scene should be {\"objects\": [ ... ]}");
    for (auto& [key, value] : j.items())
      if (key != "objects") throw ContentError(t->file_ + ": unknown key '" + key + "' in a scene");
    for (size_t i = 0; i < j["objects"].size(); ++i) {
      const Json& o = j["objects"][i];
      std::string n = o.is_object() && o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>()
                                                                                   : "#" + std::to_string(i);
      t->roots_.push_back(ParseNode(o, t->file_, n));
    }
  } else {
    std::string n =
        j.is_object() && j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : t->name_;
    t->roots_.push_back(ParseNode(j, t->file_, n));
  }
  if (t->roots_.empty()) return t;
  // Check every setting and reference now by building a copy that is never woken.
  World scratch;
  BuildRoots(scratch, *t, nullptr, nullptr, nullptr, false);
  return t;
}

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
  for (auto& [dst, src] : b.pairs)
    for (auto& f : dst->Type()->fields) f.copy(*dst, *src, b.ctx);
  world.EndConstruction(*copy);
  return copy;
}

}  // namespace engine
