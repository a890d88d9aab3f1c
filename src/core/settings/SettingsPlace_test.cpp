// Where the settings file goes: the program folder when it can be written, else the user's configuration
// folder, which is made on the first save; one warning when the file cannot be written.
#include "core/settings/SettingsPlace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/platform/FileIO.h"
#include "testsupport/ReadOnlyFolder.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

TEST(SettingsPlace, UserFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string dir;
    };
    const Case cases[] = {
        {"/x/conf", "/home/u", "/x/conf/lindar"},
        {nullptr, "/home/u", "/home/u/.config/lindar"},
        {"", "/home/u", "/home/u/.config/lindar"},
        {"relative/conf", "/home/u", "/home/u/.config/lindar"},  // ignored, as the XDG rules say
        {nullptr, "relative", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserSettingsDirectory(c.xdg, c.home), c.dir);
    }
}

// A program folder and a user folder (not made yet) inside one scratch folder.
struct Folders {
    TempDir dir;
    std::string program = dir.File("bin") + "/";
    std::string user = dir.File("home/.config/lindar");
    Folders() { ::mkdir(dir.File("bin").c_str(), 0755); }
};

TSeaded Saving(bool backup) {
    TSeaded s;
    s.SaveSettings = true;
    s.Backup = backup;
    return s;
}

TEST(SettingsPlace, ProgramFolderWhileItCanBeWrittenElseTheUserFolder) {
    Folders f;
    const TSettingsPlace place = FindSettingsPlace(f.program, f.user);
    EXPECT_EQ(place.Path, f.program + "Lindar.ini");
    EXPECT_EQ(place.ProgramPath, f.program + "Lindar.ini");
    EXPECT_EQ(place.UserPath, f.user + "/Lindar.ini");
    {
        ReadOnlyFolder readOnly(f.dir.File("bin"));
        EXPECT_FALSE(FolderWritable(f.dir.File("bin")));
        EXPECT_EQ(FindSettingsPlace(f.program, f.user).Path, f.user + "/Lindar.ini");
        // With no user folder known there is nowhere else to go.
        EXPECT_EQ(FindSettingsPlace(f.program, "").Path, f.program + "Lindar.ini");
    }
    EXPECT_TRUE(FolderWritable(f.dir.File("bin")));
}

// The user folder and its missing parents are made private; what is stored there reads back; saving turned
// off removes the file again.
TEST(SettingsPlace, StoresInAUserFolderItMakes) {
    TestPlatform platform;
    Folders f;
    ReadOnlyFolder readOnly(f.dir.File("bin"));
    const TSettingsPlace place = FindSettingsPlace(f.program, f.user);
    ASSERT_TRUE(StoreSettings(place, Saving(false)));
    struct stat st {};
    ASSERT_EQ(::stat(f.dir.File("home/.config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    TSeaded back;
    ASSERT_TRUE(ReadSettingsFile(place.Path, back));
    EXPECT_FALSE(back.Backup);
    EXPECT_FALSE(ReadWholeFile(place.ProgramPath));

    ASSERT_TRUE(StoreSettings(place, TSeaded{}));
    EXPECT_FALSE(ReadWholeFile(place.Path));
    EXPECT_TRUE(platform.messages.messages.empty());
}

TEST(SettingsPlace, WarnsOnceWhenNoFolderTakesTheFile) {
    TestPlatform platform;
    Folders f;
    ::mkdir(f.dir.File("home").c_str(), 0755);
    ReadOnlyFolder program(f.dir.File("bin"));
    ReadOnlyFolder home(f.dir.File("home"));
    const TSettingsPlace place = FindSettingsPlace(f.program, f.user);
    // Nothing to save: nothing to say.
    EXPECT_TRUE(StoreSettings(place, TSeaded{}));
    EXPECT_TRUE(platform.messages.messages.empty());

    EXPECT_FALSE(StoreSettings(place, Saving(true)));
    ASSERT_EQ(platform.messages.messages.size(), 1u);
    EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Warning);
    const std::string text = platform.messages.TextsUtf8()[0];
    EXPECT_NE(text.find("Parameetreid ei saanud salvestada"), std::string::npos) << text;
    EXPECT_NE(text.find(f.dir.File("bin")), std::string::npos) << text;
    EXPECT_NE(text.find(place.UserPath), std::string::npos) << text;
    EXPECT_NE(text.find("(" + FileErrorReason(EACCES) + ")"), std::string::npos) << text;
}

TEST(SettingsPlace, WarnsWhenTheProgramFolderFileCannotBeWritten) {
    TestPlatform platform;
    Folders f;
    const TSettingsPlace place = FindSettingsPlace(f.program, f.user);
    ReadOnlyFolder program(f.dir.File("bin"));  // after the choice: as when it changed during the run
    EXPECT_FALSE(StoreSettings(place, Saving(true)));
    ASSERT_EQ(platform.messages.messages.size(), 1u);
    EXPECT_NE(platform.messages.TextsUtf8()[0].find(place.ProgramPath), std::string::npos);
}

}  // namespace
}  // namespace lindar
