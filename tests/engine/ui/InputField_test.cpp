/*
 * Checks that submitted text is cut to the field's limit in whole characters.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace fw::testing {
namespace {

using InputFieldTest = EngineTest;

TEST_F(InputFieldTest, TheLimitCountsCharactersAndNeverCutsOneInHalf) {
    struct Case {
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {0, "Wölfin", "Wölfin"}, {4, "Wolf", "Wolf"}, {4, "Wolfgang", "Wolf"},
        {4, "Wölfin", "Wölf"},   {2, "Wöö", "Wö"},    {3, "狼狼狼狼", "狼狼狼"},
    };
    InputField& field = eng().CreateObject("Name").AddComponent<InputField>();
    // A limit of 0 keeps everything. In UTF-8 "ö" takes two bytes, so "Wö" is two characters but
    // three bytes; counting bytes would split the letter.
    for (const Case& c : cases) {
        field.characterLimit = c.limit;
        field.Submit(c.typed);
        EXPECT_EQ(field.text, c.kept) << c.typed << " limited to " << c.limit;
    }
}

}  // namespace
}  // namespace fw::testing
