// The projection of a named table names its components; the class column keeps its name.
#include <gtest/gtest.h>

#include "../DatasetFixtures.h"
#include "pca/PcaTask.h"

namespace {

using Names = std::vector<std::string>;

TEST(PcaNames, PcaNamesItsComponents) {
    auto doc = namedDoc("1,2,3,a|2,1,0,b|3,5,1,a|4,4,4,b", {"x", "y", "z", "class"});
    mPCAOption options;
    options.components = 2;
    runPcaTask(options, *doc, nullptr);
    EXPECT_EQ(doc->getTable()->names(), (Names{"PC1", "PC2", "class"}));
}

}  // namespace
