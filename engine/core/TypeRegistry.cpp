/*
 * Turns mangled type names into bare ones and answers lookups by name. Method, routine and IsA
 * lookups climb the base links from the type itself, so a derived entry hides a base entry of the
 * same name. The registry only maps names to records, which live as statics in TypeInfoOf.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace detail {

std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : name;
    // __cxa_demangle allocates with malloc, so the caller frees the result; free accepts the null
    // of a failed call.
    std::free(demangled);
    // Drop the namespace: type names in files and logs are bare.
    if (size_t colon = result.rfind("::"); colon != std::string::npos) {
        // engine::Transform becomes Transform.
        result = result.substr(colon + 2);
    }
    return result;
}

}  // namespace detail

const MethodInfo* TypeInfo::FindMethod(std::string_view method, ArgKind kind) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const MethodInfo& info : type->methods) {
            // Kind None finds only a method without an argument here; the overload without a kind
            // takes the first method of that name, whatever its argument.
            if (info.name == method &&
                (kind == ArgKind::None ? info.arg == ArgKind::None : info.arg == kind)) {
                return &info;
            }
        }
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const MethodInfo& info : type->methods) {
            if (info.name == method) {
                return &info;
            }
        }
    }
    return nullptr;
}

const RoutineInfo* TypeInfo::FindRoutine(std::string_view routine) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        for (const RoutineInfo& info : type->routines) {
            if (info.name == routine) {
                return &info;
            }
        }
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type != nullptr; type = type->base) {
        // Records are compared by address, since TypeInfoOf keeps one per type.
        if (type == &other) {
            return true;
        }
    }
    return false;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::Add(TypeInfo& info) {
    // A later type under the same name replaces the earlier one.
    byName_[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    all.reserve(byName_.size());
    for (const auto& [name, info] : byName_) {
        all.push_back(info);
    }
    return all;
}

}  // namespace engine
