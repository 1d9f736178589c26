#pragma once
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

#include <string_view>

namespace game {

class GetComponentFromChild {
 public:
  GetComponentFromChild() = delete;

  // The component of type T on the descendant named `childName`: a direct child of
  // that name first, otherwise each child's subtree in child order, depth first; the
  // first match wins. Null when there is no such descendant or it lacks the component.
  template <class T>
  static T* GetComponentFromNamedChild(const engine::GameObject& object, std::string_view childName) {
    engine::Transform* child = object.transform().FindDeep(childName);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
  }
};

}  // namespace game
