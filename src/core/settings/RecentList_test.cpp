// The recent-files list: order, case-insensitive duplicates, capacity.
#include "core/settings/RecentList.h"

#include <gtest/gtest.h>

namespace lindar {
namespace {

using Paths = std::vector<std::string>;

TEST(RecentList, AddingAPathThatDiffersInCaseMovesItToTopWithTheNewSpelling) {
    TRecentList list;
    list.Add("/m/a.lnd");
    list.Add("/m/b.lnd");
    list.Add("/M/A.LND");
    EXPECT_EQ(list.Paths(), (Paths{"/M/A.LND", "/m/b.lnd"}));
    list.Add("/m/Ülo.lnd");
    list.Add("/m/ülo.lnd");  // code page letters fold too
    EXPECT_EQ(list.Paths(), (Paths{"/m/ülo.lnd", "/M/A.LND", "/m/b.lnd"}));
    list.Remove("/m/B.lnd");
    EXPECT_EQ(list.Paths(), (Paths{"/m/ülo.lnd", "/M/A.LND"}));
}

TEST(RecentList, PathsOutsideTheCodePageFoldOnlyInAscii) {
    TRecentList list;
    list.Add("/m/Яa.lnd");
    list.Add("/m/Жa.lnd");  // both would be "?" in the code page: still two different files
    list.Add("/M/яA.LND");  // Cyrillic case is not folded, so this is a third file
    EXPECT_EQ(list.Count(), 3);
    list.Add("/m/Жa.LND");
    EXPECT_EQ(list.Paths(), (Paths{"/m/Жa.LND", "/M/яA.LND", "/m/Яa.lnd"}));
}

TEST(RecentList, AnEleventhPathDropsTheOldestAndCapacityStaysWithinBounds) {
    TRecentList list;
    for (int i = 0; i < 11; ++i) list.Add("/f" + std::to_string(i));
    ASSERT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Get(0), "/f10");
    EXPECT_EQ(list.Get(9), "/f1");
    list.SetCapacity(0);
    list.SetCapacity(17);
    EXPECT_EQ(list.Capacity(), 10);
    list.SetCapacity(3);
    EXPECT_EQ(list.Paths(), (Paths{"/f10", "/f9", "/f8"}));
}

}  // namespace
}  // namespace lindar
