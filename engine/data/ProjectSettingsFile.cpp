/*
 * Loads the project settings JSON over the built-in defaults. LoadProjectSettings resets the
 * settings, layer names and tags, parses the file and hands each top-level key to Reader, which
 * picks the check by key name and writes the result into those shared stores. A bad entry is
 * reported with its place in the file and skipped, so one mistake does not stop the rest. Layer
 * names go in before the other keys, since collision pairs look them up.
 */
#include "engine/data/ProjectSettingsFile.h"

#include "engine/core/LayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "engine/data/JsonValues.h"
#include "engine/data/ProjectPaths.h"

namespace engine {

namespace {

using data::Json;

// Takes a layer by name or by number, and gives -1 for a number outside 0 to cLayerCount - 1 or a
// value that is neither. Names are looked up as they stand at the time of the call.
int LayerOf(const Json& value) {
    if (value.is_string()) {
        return LayerMask::NameToLayer(value.get<std::string>());
    }
    int layer = -1;
    if (data::ReadInt(value, layer).empty() && layer >= 0 && layer < LayerMask::cLayerCount) {
        return layer;
    }
    return -1;
}

// Holds references to the caller's file name and to the current settings, so it must not outlive
// the load that made it.
struct Reader {
    const std::string& file;
    ProjectSettings& settings;

    void Report(const std::string& where, const std::string& message) const {
        data::ReportDataError(file, where, message + "; keeping the default");
    }

    // Writes out only after the checks pass. Both comparisons are negated so that NaN, which fails
    // every ordering test, is refused as well. Zero depends on positive: a timeScale of 0 is
    // accepted, a fixedDeltaTime of 0 is reported.
    void Number(const Json& value, const std::string& where, float& out, bool positive) const {
        float read = out;
        if (std::string error = data::ReadFloat(value, read); !error.empty()) {
            Report(where, error);
        } else if (positive && !(read > 0.0f)) {
            Report(where, "the value must be above 0");
        } else if (!(read >= 0.0f)) {
            Report(where, "the value must not be negative");
        } else {
            out = read;
        }
    }

    void Read(const std::string& key, const Json& value) {
        const std::string where = "/" + key;
        std::string error;
        if (key == "tags") {
            if (!value.is_array()) {
                Report(where, "expected a list of tag names");
                return;
            }
            // A failed entry is reported by its index, such as /tags/2 for the third, and the
            // others are still defined.
            for (size_t i = 0; i < value.size(); ++i) {
                std::string tag;
                if (error = data::ReadString(value[i], tag); !error.empty() || tag.empty()) {
                    Report(where + "/" + std::to_string(i), error.empty() ? "a tag needs a name" : error);
                    continue;
                }
                Tags::Define(tag);
            }
        } else if (key == "layers") {
            // The position in the list is the layer number, so this limit also keeps the index
            // below in range. A shorter list leaves the later names as ResetNames set them, and a
            // bad entry keeps its default without shifting the others.
            if (!value.is_array() || value.size() > static_cast<size_t>(LayerMask::cLayerCount)) {
                Report(where, "expected a list of at most 32 layer names");
                return;
            }
            auto& names = LayerMask::Names();
            for (size_t i = 0; i < value.size(); ++i) {
                std::string name;
                if (error = data::ReadString(value[i], name); !error.empty()) {
                    Report(where + "/" + std::to_string(i), error);
                    continue;
                }
                names[i] = name;
            }
        } else if (key == "ignoreLayerCollisions") {
            if (!value.is_array()) {
                Report(where, "expected a list of layer pairs");
                return;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                const Json& pair = value[i];
                // Anything but a two-item list gives -1 for both, which ends in the same report as
                // an unknown layer. The size is tested before the items are touched.
                const int a = pair.is_array() && pair.size() == 2 ? LayerOf(pair[0]) : -1;
                const int b = pair.is_array() && pair.size() == 2 ? LayerOf(pair[1]) : -1;
                if (a < 0 || b < 0) {
                    data::ReportDataError(file, where + "/" + std::to_string(i),
                                          "expected a pair of known layers; the pair is ignored");
                    continue;
                }
                settings.SetLayersCollide(a, b, false);
            }
        } else if (key == "gravity") {
            // Read into a local first, so a refused value leaves the setting as it was.
            Vector3 gravity;
            if (error = data::ReadVector3(value, gravity); !error.empty()) {
                Report(where, error);
            } else {
                settings.gravity = gravity;
            }
        } else if (key == "fixedDeltaTime") {
            Number(value, where, settings.fixedDeltaTime, true);
        } else if (key == "timeScale") {
            Number(value, where, settings.timeScale, false);
        } else if (key == "maximumDeltaTime") {
            Number(value, where, settings.maximumDeltaTime, true);
        } else if (key == "defaultMaxAngularSpeed") {
            Number(value, where, settings.defaultMaxAngularSpeed, false);
        } else if (key == "defaultDisplayRefreshRate") {
            Number(value, where, settings.defaultDisplayRefreshRate, true);
        } else if (key == "queriesHitTriggers") {
            bool hit = settings.queriesHitTriggers;
            if (error = data::ReadBool(value, hit); !error.empty()) {
                Report(where, error);
            } else {
                settings.queriesHitTriggers = hit;
            }
        } else if (key == "screenWidth" || key == "screenHeight") {
            int size = 0;
            if (error = data::ReadInt(value, size); !error.empty() || size <= 0) {
                Report(where, error.empty() ? "the size must be above 0" : error);
            } else {
                (key == "screenWidth" ? settings.screenWidth : settings.screenHeight) = size;
            }
        } else if (key == "scenes") {
            if (!value.is_array()) {
                Report(where, "expected a list of scene names");
                return;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                std::string scene;
                if (error = data::ReadString(value[i], scene); !error.empty()) {
                    Report(where + "/" + std::to_string(i), error);
                    continue;
                }
                // Appended in file order, with duplicates kept.
                settings.scenes.push_back(scene);
            }
        } else {
            data::ReportDataError(file, where, "unknown setting '" + key + "'; ignored");
        }
    }
};

}  // namespace

bool LoadProjectSettings() {
    return LoadProjectSettings(ProjectPaths::SettingsFile());
}

bool LoadProjectSettings(const std::filesystem::path& file) {
    // The resets come before reading, so a failed load leaves the defaults and a second load
    // carries nothing over from the first.
    ProjectSettings::Reset();
    LayerMask::ResetNames();
    Tags::Reset();
    const std::string shown = data::DisplayPath(file);
    Json document;
    std::string error;
    if (!data::ParseFile(file, document, error)) {
        data::ReportDataError(shown, "", error + "; using the built-in project settings");
        return false;
    }
    if (!document.is_object()) {
        data::ReportDataError(shown, "",
                              "expected an object of settings; using the built-in project settings");
        return false;
    }
    // Layers first: the collision pairs may name them.
    Reader reader{shown, ProjectSettings::Current()};
    // nlohmann::json walks keys in sorted order, which would put ignoreLayerCollisions before
    // layers, so layers is read here and passed over in the loop below.
    if (auto layers = document.find("layers"); layers != document.end()) {
        reader.Read("layers", *layers);
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "layers") {
            reader.Read(key, value);
        }
    }
    // True says that the file held an object, even if entries in it were refused.
    return true;
}

}  // namespace engine
