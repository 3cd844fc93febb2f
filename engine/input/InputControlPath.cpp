/*
 * Resolves binding text such as "<Keyboard>/r" into a record of the device and control to read.
 * ParseInputControlPath cuts out the layout between the angle brackets, then passes the rest to
 * ParseController, FindKey or the mouse table. Controller names go through an alias table before
 * the feature lookup. A failure at any step gives nullopt, with no logging, so the caller decides
 * how to report it.
 */
#include "engine/input/InputControlPath.h"

#include <cctype>
#include <string>

#include "engine/xr/XRDevice.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts matter: tolower is undefined for a negative char, which a non-ASCII byte can
        // be.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

struct KeyName {
    std::string_view name;
    KeyCode key;
};

// Names matched without regard to case after FindKey has tried single characters, "digit" names
// and function keys, so those need no entry here.
constexpr KeyName cKeyNames[] = {
    {"space", KeyCode::Space},          {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},        {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},  {"delete", KeyCode::Delete},
    {"upArrow", KeyCode::UpArrow},      {"downArrow", KeyCode::DownArrow},
    {"leftArrow", KeyCode::LeftArrow},  {"rightArrow", KeyCode::RightArrow},
    {"leftShift", KeyCode::LeftShift},  {"rightShift", KeyCode::RightShift},
    {"leftCtrl", KeyCode::LeftControl}, {"rightCtrl", KeyCode::RightControl},
    {"leftAlt", KeyCode::LeftAlt},      {"rightAlt", KeyCode::RightAlt},
};

std::optional<KeyCode> FindKey(std::string_view name) {
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        // Relies on KeyCode giving letters and digits their lower-case character codes: "R" and
        // "r" both become the code of 'r'. A lone "f" also ends here, as the letter.
        return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
    }
    if (name.size() == 6 && SameName(name.substr(0, 5), "digit") &&
        std::isdigit(static_cast<unsigned char>(name[5]))) {
        // "digit5" gives the same key as "5".
        return static_cast<KeyCode>(name[5]);
    }
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'f' || name[0] == 'F')) {
        const std::string digits(name.substr(1));
        if (std::isdigit(static_cast<unsigned char>(digits[0])) &&
            (digits.size() == 1 || std::isdigit(static_cast<unsigned char>(digits[1])))) {
            // At most two characters, both checked as digits, get here, so stoi can neither throw
            // nor overflow.
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 12) {
                // Needs F1 to F12 to have consecutive values: "f12" gives F1 + 11. "f0" and "f13"
                // fail the range test and end as nullopt, since the table has no such names.
                return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
            }
        }
    }
    for (const KeyName& entry : cKeyNames) {
        if (SameName(entry.name, name)) {
            return entry.key;
        }
    }
    return std::nullopt;
}

struct MouseName {
    std::string_view name;
    InputControlPath::MouseControl control;
    // Copied to the parsed path: true for controls read as a Vector2, false for buttons.
    bool twoD;
};

constexpr MouseName cMouseNames[] = {
    {"leftButton", InputControlPath::MouseControl::LeftButton, false},
    {"rightButton", InputControlPath::MouseControl::RightButton, false},
    {"middleButton", InputControlPath::MouseControl::MiddleButton, false},
    {"delta", InputControlPath::MouseControl::Delta, true},
    {"scroll", InputControlPath::MouseControl::Scroll, true},
    {"position", InputControlPath::MouseControl::Position, true},
};

// Controller control names that differ from the feature usage they read.
struct XRAlias {
    std::string_view name;
    std::string_view usage;
};

// Searched before the feature usages, so an alias wins if a usage has the same name.
constexpr XRAlias cXRAliases[] = {
    {"menu", CommonUsages::menuButton},
    {"thumbstick", CommonUsages::primary2DAxis},
    {"thumbstickClicked", CommonUsages::primary2DAxisClick},
    {"touchpad", CommonUsages::secondary2DAxis},
    {"touchpadClicked", CommonUsages::secondary2DAxisClick},
    {"primaryTouched", CommonUsages::primaryTouch},
    {"secondaryTouched", CommonUsages::secondaryTouch},
};

std::optional<XRFeatureSlot> FindControllerFeature(std::string_view name) {
    for (const XRAlias& alias : cXRAliases) {
        if (SameName(alias.name, name)) {
            return FindXRFeature(alias.usage);
        }
    }
    // Usages are matched exactly first, then without regard to case.
    if (auto slot = FindXRFeature(name)) {
        return slot;
    }
    // Only the usages listed here can match in a different case; the lookup is then repeated with
    // the listed spelling. A new usage needs an entry to get this.
    for (std::string_view usage :
         {CommonUsages::primary2DAxisClick, CommonUsages::secondary2DAxisClick, CommonUsages::primaryButton,
          CommonUsages::secondaryButton, CommonUsages::menuButton, CommonUsages::primaryTouch,
          CommonUsages::secondaryTouch, CommonUsages::primary2DAxisTouch, CommonUsages::thumbrest,
          CommonUsages::grip, CommonUsages::trigger, CommonUsages::indexTouch, CommonUsages::thumbTouch,
          CommonUsages::primary2DAxis, CommonUsages::secondary2DAxis}) {
        if (SameName(usage, name)) {
            return FindXRFeature(usage);
        }
    }
    return std::nullopt;
}

// Takes what follows "<XRController>". For "{LeftHand}/{grip}" the brace closes at index 9, so the
// hand is the 8 characters from index 1; dropping 10 characters and then the slash leaves
// "{grip}". The hand is required: a path without one is rejected.
std::optional<InputControlPath> ParseController(std::string_view rest) {
    InputControlPath control;
    control.source = InputControlPath::Source::XRController;
    if (rest.empty() || rest[0] != '{') {
        return std::nullopt;
    }
    const size_t close = rest.find('}');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view hand = rest.substr(1, close - 1);
    if (SameName(hand, "LeftHand")) {
        control.hand = 0;
    } else if (SameName(hand, "RightHand")) {
        control.hand = 1;
    } else {
        return std::nullopt;
    }
    rest.remove_prefix(close + 1);
    if (rest.size() < 2 || rest[0] != '/') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    std::optional<XRFeatureSlot> slot;
    if (rest.front() == '{') {
        // A usage: any button, axis or 2D feature, and "menu" for menuButton.
        if (rest.back() != '}') {
            return std::nullopt;
        }
        const std::string_view usage = rest.substr(1, rest.size() - 2);
        // Names in braces skip the alias table apart from "menu", so "{thumbstick}" is looked up
        // as a usage, while plain "thumbstick" means primary2DAxis.
        slot = SameName(usage, "menu") ? FindXRFeature(CommonUsages::menuButton) : FindXRFeature(usage);
    } else if (SameName(rest, "triggerTouched")) {
        control.xrControl = InputControlPath::XRControl::TriggerTouched;
        slot = FindXRFeature(CommonUsages::indexTouch);
    } else if (SameName(rest, "thumbstickTouched")) {
        control.xrControl = InputControlPath::XRControl::ThumbstickTouched;
        slot = FindXRFeature(CommonUsages::primary2DAxisTouch);
    } else {
        slot = FindControllerFeature(rest);
    }
    // A binding reads a float or a Vector2, so features holding a Vector3 or a rotation are
    // refused like unknown names.
    if (!slot || slot->type == XRFeatureType::Vector3 || slot->type == XRFeatureType::Quaternion) {
        return std::nullopt;
    }
    control.feature = *slot;
    // The two touched controls stay one-dimensional whatever the type of the feature behind them.
    control.twoD =
        control.xrControl == InputControlPath::XRControl::Feature && slot->type == XRFeatureType::Vector2;
    return control;
}

}  // namespace

std::optional<InputControlPath> ParseInputControlPath(std::string_view path) {
    if (path.empty() || path[0] != '<') {
        return std::nullopt;
    }
    const size_t close = path.find('>');
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view layout = path.substr(1, close - 1);
    std::string_view rest = path.substr(close + 1);
    // Controllers branch off before the slash test because their hand stands between the layout
    // and the slash.
    if (SameName(layout, "XRController")) {
        return ParseController(rest);
    }
    if (rest.size() < 2 || rest[0] != '/') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    InputControlPath control;
    if (SameName(layout, "Keyboard")) {
        auto key = FindKey(rest);
        if (!key) {
            return std::nullopt;
        }
        control.source = InputControlPath::Source::Keyboard;
        control.key = *key;
        return control;
    }
    if (SameName(layout, "Mouse")) {
        for (const MouseName& entry : cMouseNames) {
            if (SameName(entry.name, rest)) {
                control.source = InputControlPath::Source::Mouse;
                control.mouse = entry.control;
                control.twoD = entry.twoD;
                return control;
            }
        }
    }
    return std::nullopt;
}

}  // namespace engine
