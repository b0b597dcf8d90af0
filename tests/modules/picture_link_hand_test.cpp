// The creation window's own picture, chosen by hand, is copied into the project's pictures
// folder. A pictures folder (or a picture in it) that a copied project brought along as a link to
// a folder elsewhere gets nothing: the folder outside stays byte for byte, and the installer is
// told why.
#include "creation_fixture.h"
#include "userinput.h"

#include <QImage>

namespace creationtest {
namespace {

using PictureLinkByHand = CreationFixture;

TEST_F(PictureLinkByHand, NoPictureIsCopiedThroughALinkOutOfTheProject)
{
    testutil::TempDir elsewhere;   // where the installer keeps his pictures
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(elsewhere.file("keuken.bmp")));
    testutil::TempDir thuis;       // someone's folder beside the project
    testutil::writeFile(thuis.file("foto.bmp"), "BM niet aanraken");
    const auto before = testutil::folderFiles(thuis.path());

    struct Case { const char* what; bool folderLink; };
    for (const Case c : {Case{"the pictures folder", true}, Case{"the picture's name", false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(m->tekeningenmap).removeRecursively());
        if (c.folderLink) {
            ASSERT_TRUE(QFile::link(thuis.path(), m->tekeningenmap));
        } else {
            ASSERT_TRUE(QDir().mkpath(m->tekeningenmap));
            ASSERT_TRUE(QFile::link(thuis.file("keuken.bmp"), m->tekeningenmap + "/keuken.bmp"));
        }
        ui->messages.clear();
        w->Show();
        ASSERT_TRUE(hand::activate(w));
        if (!w->zoekimage->isVisible()) {
            ASSERT_TRUE(hand::click(w->standtek));   // own picture instead of the standard one
        }
        ASSERT_TRUE(w->zoekimage->isVisible());
        const QString shown = w->afbeelding->text();
        ui->fileAnswers = {elsewhere.file("keuken.bmp")};
        ASSERT_TRUE(hand::click(w->zoekimage));
        EXPECT_EQ(testutil::folderFiles(thuis.path()), before);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains("buiten de projectmap")) << ui->messages[0].text.toStdString();
        EXPECT_EQ(w->afbeelding->text(), shown);
        QFile::remove(m->tekeningenmap);   // the link, not what it points at
    }
}

} // namespace
} // namespace creationtest
