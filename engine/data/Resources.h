#pragma once

#include <filesystem>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class Template;

/// Templates and assets under the project's resources/ folder, found by name (the file name
/// without its kind's extension, or its path below resources/ without it). Assets load once and
/// stay owned here, named after their resource name; scene loads never destroy them.
class Resources {
public:
    /// A GameObject asks for a template: its root, kept inactive outside every scene of the
    /// current world, ready for Instantiate. Other types ask for the asset registered for that type
    /// (or a registered type derived from it). Missing, or of another type: null, without a log.
    template <class T>
    static T* Load(std::string_view name) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadTemplateRoot(name);
        } else {
            return dynamic_cast<T*>(Load(name, std::type_index(typeid(T)),
                                         [](Object* o) -> Object* { return dynamic_cast<T*>(o); }));
        }
    }
    /// `cast` returns the object when it is of the asked type, else null.
    static Object* Load(std::string_view name, std::type_index type, Object* (*cast)(Object*));

    /// The template's root in the current world (materialised on first use); null when none.
    static GameObject* LoadTemplateRoot(std::string_view name);
    /// The template file as read; null when none.
    static const Template* LoadTemplate(std::string_view name);

    /// The file for `name` with this ending under resources/; empty when none.
    static std::filesystem::path FindFile(std::string_view name, std::string_view extension);

    /// Drops every cached asset and the file index (tests that change the project root).
    static void UnloadAll();
};

}  // namespace engine
