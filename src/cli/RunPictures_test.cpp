// The files of `lindar-run run --spacetime / --trace`: the PNG read back pixel by pixel, and a failed write.
#include "cli/RunPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "cli/PngImage.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

TEST(RunPictures, SpaceTimePngOfTheBusyBeaverEndsOnItsFinalTape) {
    TestPlatform platform;
    TempDir dir;
    auto machine = TMasin::CreateFromFile(TestData("machines/BusyBeaver4.lnd"));
    auto s = TSituatsioon::Create(*machine);
    RunPictureOptions options;
    options.spaceTimePath = dir.File("bb4.png");
    std::ostringstream err;
    ASSERT_TRUE(WriteRunPictures(*s, options, err)) << err.str();
    const auto bytes = ReadWholeFile(*options.spaceTimePath);
    ASSERT_TRUE(bytes);
    const auto image = DecodePng(*bytes);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->height, 108);
    ASSERT_EQ(s->TimeMoment(), 107);

    // Each pixel colour stands for one symbol, with or without the head.
    std::map<std::uint32_t, std::pair<std::uint8_t, bool>> meaning;
    for (std::uint8_t symbol : {kNoCell, kBlank, std::uint8_t{2}}) {
        for (bool head : {false, true}) meaning[SymbolColour(symbol, head)] = {symbol, head};
    }
    std::vector<std::uint8_t> symbols;
    int headX = -1;
    const int row = image->height - 1;
    for (int x = 0; x < image->width; ++x) {
        const auto it = meaning.find(image->pixels[static_cast<std::size_t>(row) * image->width + x]);
        ASSERT_NE(it, meaning.end()) << x;
        symbols.push_back(it->second.first);
        if (it->second.second) {
            EXPECT_EQ(headX, -1);
            headX = x;
        }
    }
    // The marks of the last row, from the first to the last that is not blank, are the final tape, and
    // the head stands as far from the first of them as on the tape.
    std::int32_t first = s->RightBound(), last = s->LeftBound();
    for (std::int32_t c = s->LeftBound(); c <= s->RightBound(); ++c) {
        if (s->Cell(c) != kBlank) first = std::min(first, c), last = std::max(last, c);
    }
    const auto firstX =
        std::find_if(symbols.begin(), symbols.end(), [](auto c) { return c != kBlank; }) - symbols.begin();
    std::vector<std::uint8_t> tape;
    for (std::int32_t c = first; c <= last; ++c) tape.push_back(s->Cell(c));
    std::vector<std::uint8_t> shown(symbols.begin() + firstX,
                                    symbols.begin() + firstX + static_cast<long>(tape.size()));
    EXPECT_EQ(shown, tape);
    EXPECT_TRUE(std::all_of(symbols.begin() + firstX + static_cast<long>(tape.size()), symbols.end(),
                            [](auto c) { return c == kBlank; }));
    EXPECT_EQ(std::count(symbols.begin(), symbols.end(), 2), 13);
    EXPECT_EQ(headX - firstX, s->HeadPlace() - first);
}

TEST(RunPictures, AFileThatCannotBeWrittenIsReported) {
    TestPlatform platform;
    TempDir dir;
    auto machine = TMasin::CreateFromFile(TestData("machines/BusyBeaver2.lnd"));
    auto s = TSituatsioon::Create(*machine);
    RunPictureOptions options;
    options.tracePath = dir.File("no-such-folder/trace.csv");
    std::ostringstream err;
    EXPECT_FALSE(WriteRunPictures(*s, options, err));
    EXPECT_NE(err.str().find("no-such-folder/trace.csv: ei saa kirjutada: "), std::string::npos) << err.str();
}

}  // namespace
}  // namespace lindar
