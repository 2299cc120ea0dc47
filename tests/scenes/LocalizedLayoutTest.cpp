// A layout label's "key" in place of its text: a broken one stops the start naming the entry.
#include <gtest/gtest.h>

#include "scenes/GameSession.h"
#include "support/ContentCopy.h"

namespace tenfold::testing {
namespace {

// Opens a game session on content in which one label of scenes/main.json has been edited, and
// expects the start to fail with an error naming entry and field.
class LocalizedLayoutTest : public testsupport::ContentCopy {};

TEST_F(LocalizedLayoutTest, ALabelWithTextAndKeyOrAnEmptyKeyStopsTheStart) {
    struct Case {
        const char* to;
        const char* error;
    } cases[] = {
        {"\"label\": {\"key\": \"Fight_Level\", \"text\": \"LEVEL\",",
         "main.json: entry 'Canvas/Fight/LevelCaption': field 'label.key': a label shows its text or the "
         "translation of its key, not both"},
        {"\"label\": {\"key\": \"\",",
         "main.json: entry 'Canvas/Fight/LevelCaption': field 'label.key': expected a "
         "non-empty text"},
    };
    for (const auto& c : cases) {
        // Run again for each case, so that the second does not build on the first's edit, which
        // would leave a "text" beside the empty key.
        SetUp();
        replace("scenes/main.json", "\"label\": {\"key\": \"Fight_Level\",", c.to);
        SessionOptions o;
        o.contentDir = dir.string();
        std::string error;
        EXPECT_FALSE(GameSession::open(o, error));
        // Only a part of the error is compared, so whatever stands before "main.json" is free.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace tenfold::testing
