/*
 * Maps component names and C++ types to descriptions that hold a factory and fields, and reports
 * faults met while fields are read from JSON. The name map owns the descriptions, while the type
 * map borrows raw pointers to them. Entries are not removed, so pointers handed out stay valid
 * until the table itself is destroyed.
 */
#include "engine/core/Registry.hpp"

#include <map>

#include "engine/core/FieldTraits.hpp"

namespace engine {

namespace {

struct Table {
  // The transparent std::less<> lets Find search by string_view without building a string.
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};
Table& TheTable() {
  static Table t;
  return t;
}
}  // namespace

ContentReader ReadContext::Reader(const Json& value) const { return ContentReader(value, file, place); }

void ReadContext::Fail(std::string_view expected, const Json& got) const { Reader(got).Expected(expected); }

void ReadContext::Fail(std::string_view problem) const {
  static const Json kNothing;
  Reader(kNothing).Fail(problem);
}

GameObject* ReadContext::Resolve(std::string_view path) const {
  // An unset resolvePath counts as an object not found.
  GameObject* found = resolvePath ? resolvePath(path) : nullptr;
  if (!found) Fail("no object at path '" + std::string(path) + "' in this template");
  return found;
}

void FieldTraits<LayerMask>::Read(LayerMask& out, const Json& j, ReadContext& ctx) {
  ContentReader in = ctx.Reader(j);
  if (in.IsString()) {
    if (in.String() == "Everything") {
      out = LayerMask::All();
      return;
    }
    if (in.String() == "Nothing") {
      out = LayerMask();
      return;
    }
  }
  // Bits gather in v and reach out only at the end, so a fault midway leaves out unchanged.
  std::uint32_t v = 0;
  for (const ContentReader& item : in.Items(TypeName())) {
    int layer = item.IsString() ? Layers::NameToLayer(item.String()) : -1;
    // Expected must not return here, as a shift by -1 is undefined.
    if (layer < 0) item.Expected("a layer name");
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
  // The first registration of a name wins; a repeat gets the existing entry, and its type and
  // create are ignored.
  if (it != t.byName.end()) return *it->second;
  auto entry = std::make_unique<ComponentType>();
  entry->name = name;
  entry->type = type;
  entry->create = std::move(create);
  // Taken before entry is moved from; the object keeps this address inside the map.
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
  // The map is ordered, so the list comes out sorted by name.
  for (auto& [name, t] : TheTable().byName) out.push_back(t.get());
  return out;
}
}  // namespace Registry

}  // namespace engine
