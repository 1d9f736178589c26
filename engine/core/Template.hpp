#pragma once
// Templates: trees of objects described in JSON, copied into the world by Instantiate.
//
// A template file holds one object; a scene file holds {"objects": [ ... ]}. An object:
//   {
//     "name": "Crown", "tag": "Untagged", "layer": "Default", "active": true,
//     "position": [0, 1, 0], "rotation": [0, 0, 45] (or just 45, about z), "scale": [1, 1, 1] (or 2),
//     "components": [ {"type": "CrownController", "deathOffset": [3, 8, 0]} ],
//     "children": [ ... ]
//   }
// An object may instead be a copy of another template: {"template": "Crown", "position": ...};
// its name, tag, layer, active flag and transform override the template's; listed
// components set settings on the template's root components of the same type or are
// added; listed children are added. References to objects are paths of names from the
// root of the template that names them ("" or "." for the root itself).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Resources.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// One object of a template as read from its file (Template.cpp).
struct TemplateNode;

class Template {
 public:
  // Parses and checks a template (isScene: a scene file). Throws ContentError.
  // Nested templates are loaded through Resources.
  static std::unique_ptr<Template> Parse(std::string_view text, std::string name, std::string file,
                                         bool isScene = false);
  ~Template();
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  const std::vector<TemplateNode>& roots() const { return roots_; }
  bool isScene() const { return isScene_; }
  // What a copy's components get (Template.cpp); null for scenes.
  struct Prototype;
  const Prototype* prototype() const { return prototype_.get(); }
  // Every resource the settings of a template name (the template's own copies included, nested
  // templates not); nothing for scenes.
  void ForEachUse(const std::function<void(ResourceKind, const std::string&)>& visit) const;

 private:
  Template();
  std::string name_;
  std::string file_;
  bool isScene_ = false;
  std::vector<TemplateNode> roots_;
  std::unique_ptr<Prototype> prototype_;
};

// Builds a copy of a template (its one root, or each root of a scene). Returns the root,
// or null after logging the fault; nothing of a failed copy stays in the world.
GameObject* BuildFromTemplate(World& world, const Template& t, Transform* parent, const Vec3* position,
                              const Quat* rotation);
// Like BuildFromTemplate, but throws ContentError instead of logging (the checks use it).
GameObject* BuildFromTemplateOrThrow(World& world, const Template& t, Transform* parent);
void InstantiateScene(World& world, const Template& scene);
GameObject* CloneObject(World& world, const GameObject& original, Transform* parent, const Vec3* position,
                        const Quat* rotation);

}  // namespace engine
