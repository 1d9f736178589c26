#pragma once
// The component registry: every component that templates can name, with its
// settings and their types. Settings are read strictly from JSON (a wrong type is
// an error naming the file and the place) and copied when a live object is copied.
//
// This header is light: it finds registered types and declares what a setting type
// needs (FieldTraits<T>). Registering components and reading settings takes
// engine/core/FieldTraits.hpp, which only the .cpp files that do it include:
//
//   Registry::Register<CrownController>("CrownController")
//       .Field("deathOffset", &CrownController::deathOffset)
//       .Field("crownSpriteRenderer", &CrownController::crownSpriteRenderer);
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ContentError.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

using Json = nlohmann::json;
class ContentReader;
class GameObject;

// Where a setting is being read, and how object paths resolve.
class ReadContext {
 public:
  std::string file;   // "content/templates/Robber.json"
  std::string place;  // "object 'Robber/Body', component 'SpriteRenderer', setting 'color'"
  // Resolves a path of object names inside the template being read ("" or "." is its root).
  std::function<GameObject*(std::string_view path)> resolvePath;
  // When set, every resource a setting names is noted here (kind, name).
  std::vector<std::pair<ResourceKind, std::string>>* uses = nullptr;

  // A setting's value at this place, read with the content reader's getters.
  ContentReader Reader(const Json& value) const;
  [[noreturn]] void Fail(std::string_view expected, const Json& got) const;
  [[noreturn]] void Fail(std::string_view problem) const;
  GameObject* Resolve(std::string_view path) const;
};

// Maps originals to their copies while a live object is being copied.
class CopyContext {
 public:
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }
};

// Names of an enumeration's members, for settings that name them.
// Specialise with ENGINE_ENUM_NAMES(Type, {{"A", Type::A}, ...}).
template <class E>
struct EnumNames;
#define ENGINE_ENUM_NAMES(Type, ...)                                               \
  template <>                                                                      \
  struct engine::EnumNames<Type> {                                                 \
    static std::span<const std::pair<std::string_view, Type>> Members() {          \
      static constexpr std::pair<std::string_view, Type> kMembers[] = __VA_ARGS__; \
      return kMembers;                                                             \
    }                                                                              \
  }

template <class E>
std::string_view EnumName(E value) {
  for (auto& [name, v] : EnumNames<E>::Members())
    if (v == value) return name;
  return {};
}

// How one setting type is read and copied (engine/core/FieldTraits.hpp). A header of a
// setting type may declare its specialisation here and define Read in its .cpp:
//   template <> struct FieldTraits<MinMax> {
//     static std::string TypeName();
//     static void Read(MinMax& out, const Json& j, ReadContext& ctx);
//     static void Copy(MinMax& dst, const MinMax& src, CopyContext&);
//   };
template <class T, class Enable = void>
struct FieldTraits;

class ComponentType {
 public:
  struct Field {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, ReadContext&)> read;
    std::function<void(Component&, const Component&, CopyContext&)> copy;
  };
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<Field> fields;

  const Field* FindField(std::string_view fieldName) const;
  std::string FieldList() const;  // "a, b, c" for messages
};

// Lists a component type's settings as it is registered (FieldTraits.hpp).
template <class C>
class TypeBuilder;

namespace Registry {
ComponentType& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
const ComponentType* Find(std::string_view name);
const ComponentType* FindByType(std::type_index type);
std::vector<const ComponentType*> All();

// Registers a component type (FieldTraits.hpp): Register<C>("Name").Field("speed", &C::speed)...
template <class C>
TypeBuilder<C> Register(std::string name);
}  // namespace Registry

}  // namespace engine
