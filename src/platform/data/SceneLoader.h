#pragma once
// Builds scenes and templates from their JSON form (the format is written down in
// README.md beside this file). Building is all or nothing: the whole tree is made
// detached, every field loaded strictly, every reference resolved and every
// component's data checked before anything is attached; any failure is one
// DataError naming the file and the JSON path, and what was built is dropped.
#include <filesystem>
#include <functional>
#include <memory>
#include "platform/base/Json.h"
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/LoadContext.h"

namespace tc {

class SceneLoader {
public:
    // Parses JSON text; malformed text is a DataError with the line and byte offset.
    static nlohmann::json Parse(std::string_view text, const std::string& file);
    // Reads and parses a file; `file` is the name used in messages.
    static nlohmann::json ParseFile(const std::filesystem::path& path, const std::string& file);

    // One object tree (a template), detached. Needs a current Engine.
    static std::shared_ptr<GameObject> BuildObject(const nlohmann::json& root, const std::string& file);
    // The roots of a scene file {"name", "roots"}, detached.
    static std::vector<std::shared_ptr<GameObject>> BuildScene(const nlohmann::json& scene, const std::string& file);
    // Reads the scene file at a resource path and builds its roots.
    static std::vector<std::shared_ptr<GameObject>> BuildSceneFile(const std::string& resourcePath);

    // A detached copy of a live tree, made through its JSON form. References into the
    // copied tree point at the copy; references outside it, and assets, are kept.
    static std::shared_ptr<GameObject> BuildClone(const GameObject& original);
    // The JSON form of a live tree, references written as hierarchy paths.
    static nlohmann::json Save(const GameObject& root);

    // For Engine::SetSceneBuilder: prepares an entry's file, then attaches its roots.
    static Engine::SceneBuilder Builder();
};

}  // namespace tc

// Use:
//   engine.SetSceneBuilder(tc::SceneLoader::Builder());
//   auto root = tc::SceneLoader::BuildObject(json, "Levels/1.json");  // throws DataError
//   tc::GameObject::Attach(root, engine.activeScene());               // hooks run here
// Pitfall: building needs a current Engine (detached parenting goes through it),
// but runs no hook; only Attach does.
