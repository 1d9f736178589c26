#pragma once
// Registering components and reading their settings: how each setting type is read
// and copied (FieldTraits), and the builder that lists a component's settings. Only
// the .cpp files that register components or read settings include this header; the
// rest of the code finds types through engine/core/Registry.hpp.
//
// Reading goes through the content reader, so a setting's faults read like those of
// every other content file:
//   content/templates/Robber.json: object 'Robber/Body', component 'SpriteRenderer',
//   setting 'color': expected an HTML colour such as "#ff8800" or "#ff880080", got "x"
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ContentReader.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

// Reads a part of a setting (a member or an item) with the traits of its type, at its place.
template <class T>
void ReadPart(T& out, const ContentReader& part, ReadContext& ctx) {
  std::string whole = std::exchange(ctx.place, part.place());
  FieldTraits<T>::Read(out, part.json(), ctx);
  ctx.place = std::move(whole);
}

// Reads member `key` of the object `in` with the traits of its type, when it is there.
template <class T>
void ReadMember(T& out, const ContentReader& in, std::string_view key, ReadContext& ctx) {
  if (auto member = in.Optional(key)) ReadPart(out, *member, ctx);
}

// Types whose values are plain copies and read by one getter of the content reader.
template <class T, T (ContentReader::*Get)() const>
struct PlainFieldTraits {
  static void Read(T& out, const Json& j, ReadContext& ctx) { out = (ctx.Reader(j).*Get)(); }
  static void Copy(T& dst, const T& src, CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<bool> : PlainFieldTraits<bool, &ContentReader::Bool> {
  static std::string TypeName() { return "true or false"; }
};
template <>
struct FieldTraits<int> {
  static std::string TypeName() { return "a whole number"; }
  static void Read(int& out, const Json& j, ReadContext& ctx) { out = ctx.Reader(j).Int(); }
  static void Copy(int& dst, const int& src, CopyContext&) { dst = src; }
};
template <>
struct FieldTraits<float> : PlainFieldTraits<float, &ContentReader::Float> {
  static std::string TypeName() { return "a number"; }
};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, &ContentReader::String> {
  static std::string TypeName() { return "a text"; }
};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, &ContentReader::Vector2> {
  static std::string TypeName() { return "a 2D vector [x, y]"; }
};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, &ContentReader::Vector3> {
  static std::string TypeName() { return "a 3D vector [x, y, z]"; }
};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color, &ContentReader::Colour> {
  static std::string TypeName() { return "an HTML colour such as \"#ff8800\" or \"#ff880080\""; }
};
template <>
struct FieldTraits<LayerMask> {
  static std::string TypeName() { return "a list of layer names, \"Everything\" or \"Nothing\""; }
  static void Read(LayerMask& out, const Json& j, ReadContext& ctx);
  static void Copy(LayerMask& dst, const LayerMask& src, CopyContext&) { dst = src; }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string TypeName() { return ContentReader::EnumChoices<E>(); }
  static void Read(E& out, const Json& j, ReadContext& ctx) { out = ctx.Reader(j).template Enum<E>(); }
  static void Copy(E& dst, const E& src, CopyContext&) { dst = src; }
};
template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string TypeName() { return "a list of " + FieldTraits<T>::TypeName(); }
  static void Read(std::vector<T>& out, const Json& j, ReadContext& ctx) {
    std::vector<ContentReader> parts = ctx.Reader(j).Items(TypeName());
    std::vector<T> items(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) ReadPart(items[i], parts[i], ctx);
    out = std::move(items);
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, CopyContext& ctx) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
  }
};
template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static std::string TypeName() { return "a list of " + std::to_string(N) + " × " + FieldTraits<T>::TypeName(); }
  static void Read(std::array<T, N>& out, const Json& j, ReadContext& ctx) {
    ContentReader in = ctx.Reader(j);
    if (in.Size() != N) in.Expected(TypeName());
    std::vector<ContentReader> parts = in.Items(TypeName());
    for (size_t i = 0; i < N; ++i) ReadPart(out[i], parts[i], ctx);
  }
  static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
  }
};

// References to objects of the same template, by path of object names from its root.
template <class T>
struct FieldTraits<Ref<T>> {
  static std::string TypeName() { return "a path to an object of this template, or null"; }
  static void Read(Ref<T>& out, const Json& j, ReadContext& ctx) {
    ContentReader in = ctx.Reader(j);
    if (in.IsNull()) {
      out.Reset();
      return;
    }
    if (!in.IsString()) in.Expected(TypeName());
    const std::string path = in.String();
    GameObject* target = ctx.Resolve(path);
    if constexpr (std::is_same_v<T, GameObject>) {
      out.Reset(target);
    } else {
      T* c = target->template GetComponent<T>();
      if (!c) in.Fail("expected an object with the referenced component, but '" + path + "' has none");
      out.Reset(c);
    }
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, CopyContext& ctx) { dst.Reset(ctx.Map(src.get())); }
};

// References to other resources, by name.
template <ResourceKind K>
struct FieldTraits<ResourceRef<K>> {
  static std::string TypeName() { return std::string("the name of a ") + ResourceKindName(K) + ", or null"; }
  static void Read(ResourceRef<K>& out, const Json& j, ReadContext& ctx) {
    ContentReader in = ctx.Reader(j);
    if (in.IsNull()) {
      out = {};
      return;
    }
    if (!in.IsString()) in.Expected(TypeName());
    std::string name = in.String();
    if (!name.empty() && !Resources::Exists(K, name))
      in.Fail(std::string("no ") + ResourceKindName(K) + " named '" + name + "' (looked for " +
              Resources::Describe(K, name) + ")");
    if (ctx.uses && !name.empty()) ctx.uses->emplace_back(K, name);
    out = ResourceRef<K>(std::move(name));
  }
  static void Copy(ResourceRef<K>& dst, const ResourceRef<K>& src, CopyContext&) { dst = src; }
};

template <class C>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : type_(t) {}
  template <class F, class Owner>
  TypeBuilder& Field(const char* name, F Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "the member must belong to the component or a base");
    for (auto& f : type_.fields)
      if (f.name == name) return *this;  // registered already
    type_.fields.push_back({name, FieldTraits<F>::TypeName(),
                            [member](Component& c, const Json& j, ReadContext& ctx) {
                              FieldTraits<F>::Read(static_cast<C&>(c).*member, j, ctx);
                            },
                            [member](Component& dst, const Component& src, CopyContext& ctx) {
                              FieldTraits<F>::Copy(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member,
                                                   ctx);
                            }});
    return *this;
  }
  // Takes over the settings of a registered base component type.
  template <class Base>
  TypeBuilder& Inherit(std::string_view baseName);
  ComponentType& type() { return type_; }

 private:
  ComponentType& type_;
};

namespace Registry {
template <class C>
TypeBuilder<C> Register(std::string name) {
  static_assert(std::is_base_of_v<Component, C>, "only components can be registered");
  if constexpr (std::is_abstract_v<C>) {
    return TypeBuilder<C>(Add(std::move(name), typeid(C), nullptr));
  } else {
    return TypeBuilder<C>(Add(std::move(name), typeid(C), [] { return std::make_unique<C>(); }));
  }
}
}  // namespace Registry

template <class C>
template <class Base>
TypeBuilder<C>& TypeBuilder<C>::Inherit(std::string_view baseName) {
  static_assert(std::is_base_of_v<Base, C>);
  const ComponentType* base = Registry::Find(baseName);
  if (!base) throw std::logic_error("base component type '" + std::string(baseName) + "' is not registered yet");
  for (auto& f : base->fields) {
    bool present = false;
    for (auto& g : type_.fields) present |= g.name == f.name;
    if (!present) type_.fields.push_back(f);  // its accessors cast to Base, which C is
  }
  return *this;
}

}  // namespace engine
