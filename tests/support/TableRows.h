#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace engine::testing {

/// A table test: GoogleTest builds a fresh `Fixture`, and so a fresh world, for every row, so nothing
/// one row leaves behind can hide a fault in the next.
template <class Fixture, class Row>
class TableTest : public Fixture, public ::testing::WithParamInterface<Row> {};

/// Names each row of a table test after its `name` (or `what`, `label` or `type`) so a failure says
/// which row broke; each run of characters a test name cannot hold becomes one underscore. Rows
/// with none of these, or whose label leaves no name, are numbered.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        std::string label;
        if constexpr (requires { std::string(info.param.name); }) {
            label = info.param.name;
        } else if constexpr (requires { std::string(info.param.what); }) {
            label = info.param.what;
        } else if constexpr (requires { std::string(info.param.label); }) {
            label = info.param.label;
        } else if constexpr (requires { std::string(info.param.type); }) {
            label = info.param.type;
        } else {
            return "row" + std::to_string(info.index);
        }
        std::string name;
        for (const char c : label) {
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                name += c;
            } else if (!name.empty() && name.back() != '_') {
                name += '_';
            }
        }
        while (!name.empty() && name.back() == '_') {
            name.pop_back();
        }
        return name.empty() ? "row" + std::to_string(info.index) : name;
    }
};

}  // namespace engine::testing
