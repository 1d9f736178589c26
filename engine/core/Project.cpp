#include "engine/core/Project.hpp"

#include "engine/core/Layers.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine::Project {

namespace {
nlohmann::json& Stored() {
  static nlohmann::json data = nlohmann::json::object();
  return data;
}
}  // namespace

bool Apply(const nlohmann::json& project, const std::string& file) {
  if (!project.is_object()) {
    Log::Error(file + ": should be a JSON object");
    return false;
  }
  bool ok = true;
  Layers::Reset();
  if (project.contains("layers")) {
    const auto& layers = project["layers"];
    if (!layers.is_object()) {
      Log::Error(file + ": 'layers' should map layer numbers (\"8\") to names");
      ok = false;
    } else {
      for (auto& [key, value] : layers.items()) {
        int index = -1;
        try {
          index = std::stoi(key);
        } catch (...) {}
        if (index < 0 || index >= Layers::kCount || !value.is_string()) {
          Log::Error(file + ": layer '" + key + "' should be a number from 0 to 31 with a name");
          ok = false;
          continue;
        }
        Layers::SetName(index, value.get<std::string>());
      }
    }
  }
  if (project.contains("tags")) {
    const auto& tags = project["tags"];
    if (!tags.is_array()) {
      Log::Error(file + ": 'tags' should be a list of names");
      ok = false;
    } else {
      for (auto& t : tags)
        if (t.is_string()) Layers::AddTag(t.get<std::string>());
    }
  }
  Stored() = project;
  return ok;
}

bool Load() {
  std::string path = Paths::ContentDir() + "/project.json";
  auto text = Files::ReadAll(path);
  if (!text) {
    Log::Error("No project file at " + path + "; only the built-in layers are known");
    return false;
  }
  try {
    return Apply(nlohmann::json::parse(*text), path);
  } catch (const nlohmann::json::exception& e) {
    Log::Error(path + ": not valid JSON: " + e.what());
    return false;
  }
}

const nlohmann::json& Data() { return Stored(); }

}  // namespace engine::Project
