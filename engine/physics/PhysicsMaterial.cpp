/*
 * Reads a surface's settings from JSON, copies them, lists them for field visitors and blends two
 * surfaces' values into one contact value. Loading starts from a default-constructed material and
 * overwrites only the keys that pass their check, so a partly bad file still yields a material.
 * Nothing is cached: each load or clone hands the caller a new object to own.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/EnumValues.h"
#include "engine/core/Fields.h"

namespace engine {

// The settings are listed by hand here, in Clone and in Load, so a new one has to be added to all
// three or it is lost on that path.
void PhysicsMaterial::VisitFields(FieldVisitor& v) {
    v.Field("dynamicFriction", dynamicFriction);
    v.Field("staticFriction", staticFriction);
    v.Field("bounciness", bounciness);
    v.Field("frictionCombine", frictionCombine);
    v.Field("bounceCombine", bounceCombine);
}

std::unique_ptr<PhysicsMaterial> PhysicsMaterial::Clone(std::string copyName) const {
    auto copy = std::make_unique<PhysicsMaterial>(std::move(copyName));
    copy->dynamicFriction = dynamicFriction;
    copy->staticFriction = staticFriction;
    copy->bounciness = bounciness;
    copy->frictionCombine = frictionCombine;
    copy->bounceCombine = bounceCombine;
    return copy;
}

std::unique_ptr<PhysicsMaterial> PhysicsMaterial::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogError("Physics material file " + file.string() + " cannot be read.");
        return nullptr;
    }
    // With exceptions turned off, a syntax error yields a discarded value, so malformed text and a
    // valid non-object such as [1, 2] take the same error path.
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        Debug::LogError("Physics material file " + file.string() + " is not a JSON object.");
        return nullptr;
    }
    constexpr std::string_view cExtension = ".physicmaterial.json";
    std::string name = file.filename().string();
    // "ice.physicmaterial.json" gives "ice"; a file with another ending keeps its full name.
    if (name.ends_with(cExtension)) {
        name.resize(name.size() - cExtension.size());
    }
    auto material = std::make_unique<PhysicsMaterial>(name);
    auto bad = [&](std::string_view key) {
        Debug::LogError("Physics material file " + file.string() + ": \"" + std::string(key) +
                        "\" is not valid and keeps its default.");
    };
    for (auto [key, target] : {std::pair{"dynamicFriction", &material->dynamicFriction},
                               std::pair{"staticFriction", &material->staticFriction},
                               std::pair{"bounciness", &material->bounciness}}) {
        if (auto it = data.find(key); it != data.end()) {
            // The finite test is made after the conversion to float, because a number such as 1e39
            // is finite in JSON but too large for a float.
            if (it->is_number() && std::isfinite(it->get<float>()) && it->get<float>() >= 0.0f) {
                *target = it->get<float>();
            } else {
                bad(key);
            }
        }
    }
    for (auto [key, target] : {std::pair{"frictionCombine", &material->frictionCombine},
                               std::pair{"bounceCombine", &material->bounceCombine}}) {
        if (auto it = data.find(key); it != data.end()) {
            const auto valid = EnumValues(PhysicsMaterialCombine{});
            // Only whole numbers pass: 2 selects Multiply, while 2.0 is stored as a floating-point
            // number and is refused.
            if (it->is_number_integer() &&
                std::find(valid.begin(), valid.end(), it->get<int>()) != valid.end()) {
                *target = static_cast<PhysicsMaterialCombine>(it->get<int>());
            } else {
                bad(key);
            }
        }
    }
    return material;
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine modeA, float b, PhysicsMaterialCombine modeB) {
    // The enum's numeric order is the precedence, so renumbering it changes contacts. Minimum (1)
    // against Multiply (2) multiplies: 0.4 and 0.5 give 0.2.
    switch (std::max(modeA, modeB)) {
        case PhysicsMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicsMaterialCombine::Multiply:
            return a * b;
        case PhysicsMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicsMaterialCombine::Average:
            break;
    }
    return (a + b) * 0.5f;
}

}  // namespace engine
