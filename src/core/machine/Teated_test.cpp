// The message table: its sections, capacities and a few entries exactly.
#include "core/machine/Teated.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"

namespace lindar {
namespace {

TEST(Teated, HasFiveSectionsOfShortMessages) {
    const auto& table = MessageTable();
    for (int i = 0; i < kMessageCount; ++i) {
        SCOPED_TRACE(i);
        const std::string& entry = table[static_cast<std::size_t>(i)];
        EXPECT_LE(entry.size(), kMessageCapacity);
        // A character the code page lacks would have become "?"; only entry 64 asks a question.
        if (i != 64) {
            EXPECT_EQ(entry.find('?'), std::string::npos);
        }
        const bool header = i == 0 || i == 12 || i == 18 || i == 39 || i == 51;
        EXPECT_EQ(entry.starts_with("{*** ") && entry.ends_with(" ***}"), header);
    }
}

TEST(Teated, HoldsTheEntriesExactly) {
    struct Case {
        int index;
        const char* text;
    };
    const Case cases[] = {
        {7, " töötades alates ajamomendist %u käsuni (%s%u,'%s') jõudmiseni."},
        {17, "Saavutas ajapiiri %u"},
        {41, "Osa teste sisestavate\rtestide hulgast jäi ruumi\rpuuduse tõttu sisestamata!"},
        {52, "Faili ei õnnestunud avada!"},
        {61, "Antud arvude korteezi lindil kujutamiseks\rkuluks rohkem kui 1000 sümbolit!"},
        {62, "Ülesandetüübile sobimatu tähestik!"},
        {66, "Testide hulk salvestatud!"},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp1257ToUtf8(Message(c.index)), c.text) << c.index;
}

}  // namespace
}  // namespace lindar
