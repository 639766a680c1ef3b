// Where screenshots go: the option, then ZFDK_SCREENSHOT_DIR, then the program's folder in the
// pictures folder (on Linux read from user-dirs.dirs as xdg-user-dirs reads it).
#include "platform/view/screenshot_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    void set(const std::string& name, const std::optional<std::string>& value) {
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        put(name, value);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            put(name, value);
        }
    }

private:
    static void put(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
        _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
#endif
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

std::string in_current(const std::string& name) {
    return (fs::current_path() / name).lexically_normal().string();
}

TEST(ScreenshotFolder, TheOptionWinsThenTheEnvironment) {
    zfdk_test::TempDir dir;
    const std::string option = dir.file("chosen");
    const std::string variable = dir.file("from-environment");
    Environment env;
    struct Case {
        std::string option;
        std::optional<std::string> variable;
        std::string expected;
    };
    const Case cases[] = {
        {option, variable, option},
        {option, std::nullopt, option},
        {"", variable, variable},
        {"shots", std::nullopt, in_current("shots")},  // relative: from the current folder
        {"", "shots", in_current("shots")},
        {".", std::nullopt, fs::current_path().string()},  // named as a folder, no trailing "."
    };
    for (const Case& c : cases) {
        env.set("ZFDK_SCREENSHOT_DIR", c.variable);
        EXPECT_EQ(pc::screenshot_folder(c.option, "zfdk"), c.expected)
            << "option '" << c.option << "', variable " << c.variable.value_or("unset");
    }
}

// Wherever the pictures folder is (under wine too), the program's folder is inside it.
TEST(ScreenshotFolder, OtherwiseTheProgramsFolderInThePictures) {
    Environment env;
    env.set("ZFDK_SCREENSHOT_DIR", std::nullopt);
    const std::string pictures = pc::pictures_folder();
    ASSERT_FALSE(pictures.empty());
    EXPECT_TRUE(fs::path(pictures).is_absolute()) << pictures;
    EXPECT_EQ(pc::screenshot_folder("", "zfdk-showcase"),
              (fs::path(pictures) / "zfdk-showcase").lexically_normal().string());
    env.set("ZFDK_SCREENSHOT_DIR", "");  // set but empty counts as not set
    EXPECT_EQ(pc::screenshot_folder("", "zfdk"),
              (fs::path(pictures) / "zfdk").lexically_normal().string());
}

#ifndef _WIN32
TEST(XdgPictures, ReadAsXdgUserDirsReadsIt) {
    const std::string home = "/home/ann";
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Images\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         "/home/ann/Images"},
        {"  \tXDG_PICTURES_DIR \t= \"$HOME/Fotos\"", "/home/ann/Fotos"},  // no newline at end
        {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", "/srv/pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ann/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ann/"},  // the home folder itself
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"B\"\n", "/home/ann/A"},
        // Not set in a way the lookup accepts: relative, $HOME without its slash, no quotes,
        // another variable of a similar name, a comment, nothing.
        {"XDG_PICTURES_DIR=\"Bilder\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Bilder\n", ""},
        {"XDG_PICTURES_DIRS=\"$HOME/Bilder\"\n", ""},
        {"#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(pc::xdg_pictures_dir(text, home), expected) << text;
    }
}

TEST(XdgPictures, FromTheConfigurationFolderElsePictures) {
    zfdk_test::TempDir dir;
    const std::string home = dir.file("home");
    fs::create_directories(home + "/.config");
    fs::create_directories(dir.file("config"));
    dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(pc::pictures_folder_in(home, dir.file("config")), home + "/Bilder");
    // No configuration folder given: the one in the home folder, which has no file yet.
    EXPECT_EQ(pc::pictures_folder_in(home, ""), home + "/Pictures");
    dir.write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/shared\"\n");
    EXPECT_EQ(pc::pictures_folder_in(home, ""), "/srv/shared");
    dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"Bilder\"\n");  // relative: ignored
    EXPECT_EQ(pc::pictures_folder_in(home, dir.file("config")), home + "/Pictures");
    EXPECT_EQ(pc::pictures_folder_in(home, dir.file("missing")), home + "/Pictures");
}

// The whole lookup from the environment: HOME, XDG_CONFIG_HOME (ignored when relative), and
// the current folder when there is no home at all.
TEST(XdgPictures, TheEnvironmentChoosesTheFiles) {
    zfdk_test::TempDir dir;
    const std::string home = dir.file("home");
    fs::create_directories(home + "/.config");
    fs::create_directories(dir.file("config"));
    dir.write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    dir.write("config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Kuvat\"\n");
    // From here a relative "config" would name the folder of the second file.
    const fs::path previous = fs::current_path();
    fs::current_path(dir.file("."));
    Environment env;
    env.set("ZFDK_SCREENSHOT_DIR", std::nullopt);
    struct Case {
        std::optional<std::string> home;
        std::optional<std::string> config;
        std::string expected;
    };
    const Case cases[] = {
        {home, std::nullopt, home + "/Bilder/zfdk"},
        {home, "", home + "/Bilder/zfdk"},
        {home, dir.file("config"), home + "/Kuvat/zfdk"},
        {home, "config", home + "/Bilder/zfdk"},
        {home + "/", std::nullopt, home + "/Bilder/zfdk"},
        {dir.file("elsewhere"), std::nullopt, dir.file("elsewhere") + "/Pictures/zfdk"},
        {std::nullopt, std::nullopt, fs::current_path().string()},
        {"", std::nullopt, fs::current_path().string()},
    };
    for (const Case& c : cases) {
        env.set("HOME", c.home);
        env.set("XDG_CONFIG_HOME", c.config);
        EXPECT_EQ(pc::screenshot_folder("", "zfdk"), c.expected)
            << "HOME " << c.home.value_or("unset") << ", XDG_CONFIG_HOME "
            << c.config.value_or("unset");
    }
    fs::current_path(previous);
}
#endif

}  // namespace
