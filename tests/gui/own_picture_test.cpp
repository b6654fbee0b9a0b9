// Pictures of the keys and forms are read only from regular files of the
// till's own: a link to a picture outside, or a pipe put in a picture's
// place after it was chosen, shows no picture and never holds the screen.
#include <QImage>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "gui/own_picture.h"
#include "gui_test_support.h"
#include "tests/common/temp_data_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(OwnPicture, OnlyARegularFileInRealFoldersIsShown) {
    TestQtApplication();
    common_test::TempDataDir dir;
    const fs::path outside = dir.data().root().parent_path() / "outside";
    fs::create_directories(outside);
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((outside / "key.png").string()), "PNG"));
    fs::create_directories(dir.path("IMAGE"));
    fs::copy_file(outside / "key.png", dir.path("IMAGE/own.png"));
    fs::create_symlink(outside / "key.png", dir.path("IMAGE/linked.png"));
    fs::create_directory_symlink(outside, dir.path("LINKED"));
    ASSERT_EQ(::mkfifo(dir.path("IMAGE/pipe.png").c_str(), 0600), 0);
    struct Case {
        const char* name;
        bool shown;
    };
    for (const Case& c : {Case{"IMAGE/own.png", true}, Case{"IMAGE/linked.png", false}, Case{"LINKED/key.png", false},
                          Case{"IMAGE/pipe.png", false}, Case{"IMAGE/missing.png", false}}) {
        EXPECT_EQ(!gui::LoadOwnPicture(dir.path(c.name).string()).isNull(), c.shown) << c.name;
    }
}

}  // namespace
