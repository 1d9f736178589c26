#include "engine/core/Registry.hpp"

#include <map>

namespace engine {

namespace {

struct Table {
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};
Table& TheTable() {
  static Table t;
  return t;
}
}  // namespace

void ReadContext::Fail(std::string_view expected, const Json& got) const {
  throw ContentError(file + ": " + place + ": expected " + std::string(expected) + ", got " + ShownJson(got));
}

void ReadContext::Fail(std::string_view problem) const {
  throw ContentError(file + ": " + place + ": " + std::string(problem));
}

GameObject* ReadContext::Resolve(std::string_view path) const {
  GameObject* found = resolvePath ? resolvePath(path) : nullptr;
  if (!found) Fail("no object at path '" + std::string(path) + "' in this template");
  return found;
}

void FieldTraits<int>::Read(int& out, const Json& j, ReadContext& ctx) {
  if (j.is_number_integer()) {
    out = j.get<int>();
    return;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (d == static_cast<double>(static_cast<long long>(d))) {
      out = static_cast<int>(d);
      return;
    }
  }
  ctx.Fail(TypeName(), j);
}

void FieldTraits<Vec2>::Read(Vec2& out, const Json& j, ReadContext& ctx) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    out = {j[0].get<float>(), j[1].get<float>()};
    return;
  }
  if (j.is_object() && j.size() == 2 && j.contains("x") && j.contains("y") && j["x"].is_number() &&
      j["y"].is_number()) {
    out = {j["x"].get<float>(), j["y"].get<float>()};
    return;
  }
  ctx.Fail(TypeName(), j);
}

void FieldTraits<Vec3>::Read(Vec3& out, const Json& j, ReadContext& ctx) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
    bool numbers = true;
    for (auto& e : j) numbers &= e.is_number();
    if (numbers) {
      out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
      return;
    }
  }
  ctx.Fail(TypeName(), j);
}

void FieldTraits<Color>::Read(Color& out, const Json& j, ReadContext& ctx) {
  if (j.is_string())
    if (auto c = Color::Parse(j.get<std::string>())) {
      out = *c;
      return;
    }
  ctx.Fail(TypeName(), j);
}

void FieldTraits<LayerMask>::Read(LayerMask& out, const Json& j, ReadContext& ctx) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    if (s == "Everything") {
      out = LayerMask::All();
      return;
    }
    if (s == "Nothing") {
      out = LayerMask();
      return;
    }
  }
  if (!j.is_array()) ctx.Fail(TypeName(), j);
  std::uint32_t v = 0;
  for (auto& e : j) {
    int layer = e.is_string() ? Layers::NameToLayer(e.get<std::string>()) : -1;
    if (layer < 0) ctx.Fail("a layer name", e);
    v |= 1u << layer;
  }
  out = LayerMask(v);
}

const ComponentType::Field* ComponentType::FindField(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

std::string ComponentType::FieldList() const {
  if (fields.empty()) return "none";
  std::string s;
  for (auto& f : fields) {
    if (!s.empty()) s += ", ";
    s += f.name;
  }
  return s;
}

namespace Registry {
ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create) {
  Table& t = TheTable();
  auto it = t.byName.find(name);
  if (it != t.byName.end()) return *it->second;
  auto entry = std::make_unique<ComponentType>();
  entry->name = name;
  entry->type = type;
  entry->create = std::move(create);
  ComponentType* raw = entry.get();
  t.byType[type] = raw;
  t.byName.emplace(std::move(name), std::move(entry));
  return *raw;
}

const ComponentType* Find(std::string_view name) {
  Table& t = TheTable();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second.get();
}

const ComponentType* FindByType(std::type_index type) {
  Table& t = TheTable();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> All() {
  std::vector<const ComponentType*> out;
  for (auto& [name, t] : TheTable().byName) out.push_back(t.get());
  return out;
}
}  // namespace Registry

}  // namespace engine
