/*
 * Reads the project's JSON and pushes its layer names and tags into the shared layer table. Load
 * parses the file and hands it to Apply, which resets the table and applies each entry on its own.
 * The whole document is then kept for Data.
 */
#include "engine/core/Project.hpp"

#include "engine/core/ContentReader.hpp"
#include "engine/core/Layers.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Log.hpp"
#include "engine/platform/Paths.hpp"

namespace engine::Project {

namespace {
Json& Stored() {
  static Json data = Json::object();
  return data;
}

// Reads one part of the project; a fault is logged and the part keeps its defaults.
template <class Read>
bool Logged(Read read) {
  try {
    read();
    return true;
  } catch (const ContentError& e) {
    Log::Error(e.what());
    return false;
  }
}

int LayerNumber(const std::string& key) {
  // Capping the key at two digits rules out overflow in stoi; "08" gives 8 and "32" gives -1.
  if (key.empty() || key.size() > 2 || key.find_first_not_of("0123456789") != std::string::npos) return -1;
  int index = std::stoi(key);
  return index < Layers::kCount ? index : -1;
}
}  // namespace

bool Apply(const Json& project, const std::string& file) {
  const ContentReader in(project, file);
  // A document that is not an object is refused before the reset, so the earlier names and stored
  // data stay.
  if (!Logged([&] { in.ExpectObject(); })) return false;
  bool ok = true;
  Layers::Reset();
  if (auto layers = in.Optional("layers")) {
    std::vector<ContentReader> entries;
    ok &= Logged(
        [&] { entries = layers->Members("an object of layer numbers and names, such as {\"8\": \"Robbers\"}"); });
    // Each entry has its own guard, so one bad layer does not stop the others.
    for (const ContentReader& layer : entries)
      ok &= Logged([&] {
        int index = LayerNumber(layer.key());
        if (index < 0) layer.Fail("a layer number should be from 0 to 31");
        Layers::SetName(index, layer.String());
      });
  }
  if (auto tags = in.Optional("tags")) {
    std::vector<ContentReader> items;
    ok &= Logged([&] { items = tags->Items("a list of tag names"); });
    for (const ContentReader& tag : items) ok &= Logged([&] { Layers::AddTag(tag.String()); });
  }
  // Stored even when some parts failed, so other readers still get their sections.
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
  Json project;
  if (!Logged([&] { project = ParseContent(*text, path); })) return false;
  return Apply(project, path);
}

const Json& Data() { return Stored(); }

}  // namespace engine::Project
