#include "apps/tovek-play/ComponentDocs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "apps/tovek-play/RegisterAllTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ProjectPaths.h"

namespace tovek_play {
namespace {

std::string Described() {
    RegisterAllTypes(engine::TypeRegistry::Global());
    return DescribeComponentTypes(engine::TypeRegistry::Global());
}

TEST(ComponentDocs, TheShippedFileIsInStepWithTheRegistry) {
    std::ifstream file(engine::ProjectPaths::Root() / "docs" / "components.md");
    ASSERT_TRUE(file) << "docs/components.md is missing: run tools/docs.sh";
    std::stringstream shipped;
    shipped << file.rdbuf();
    // Not EXPECT_EQ: a whole-file diff would bury the one thing to do.
    EXPECT_TRUE(shipped.str() == Described())
        << "docs/components.md is out of date with the registered types: run tools/docs.sh";
}

TEST(ComponentDocs, RowsShowEnumNamesListEntriesAndRecordFields) {
    const std::string text = Described();
    for (const char* row : {
             "| `HandSide` | enum: Left 0, Right 1, None 2 | Left |",
             "| `GripAmount` | float | 0.9 |",
             "| `attackPrefabs` | list of records | empty |",
             "| `attackPrefabs[].type` | enum: None 0, Special1 1, Special2 2, Special3 3, Special4 4 | None "
             "|",
             "| `grabbersInArea` | list of reference to Grabber | empty |",
         }) {
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    // Describing builds each type once and leaves the registry as it was: a second text is the same.
    EXPECT_EQ(text, Described());
}

}  // namespace
}  // namespace tovek_play
