#pragma once
// The project file, "project.json" in the content folder: layer names, tags and the
// settings of engine services (physics reads its collision matrix from it).
//   {"layers": {"8": "Robbers", "9": "IgnoreCollision"}, "tags": ["SPIKE", "CUT"], "physics": {...}}
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine::Project {

// Reads the project file of the content folder and applies layers and tags. A missing
// or broken file is logged and the built-in layers stay. Returns false on a fault.
bool Load();
// Applies a project description directly (tests use small ones).
bool Apply(const nlohmann::json& project, const std::string& file = "project.json");
// The last project applied (an empty object before).
const nlohmann::json& Data();

}  // namespace engine::Project
