// The creation window itself: activation, the type list and buttons, connection boxes, expert
// mode and the picture tools.
#include "creation_fixture.h"
#include "../app/hand.h"

#include "modules/aanm_rol.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace creationtest {
namespace {

TEST_F(CreationFixture, ActivationFillsTheListsAndKeepsTheRememberedVersion)
{
    EXPECT_EQ(w->selectmodule->count(), 29);
    EXPECT_EQ(w->selectmodule->currentIndex(), -1);
    EXPECT_EQ(w->versiebox->findText("Hulpadres") >= 0, true) << "outlijst 1";
    EXPECT_EQ(w->versiebox->findText("Hulp_audio"), -1) << "outlijst 0";
    EXPECT_EQ(w->versiebox->findText("gi_1.208.2"), -1) << "outlijst 2 is only for a version change";

    // Choosing a type sets the version box; FormActivate must bring that choice back.
    w->selectmodule->setCurrentIndex(25);   // "Touchscreen": from column res1, the row with 2
    EXPECT_EQ(w->versiebox->currentText(), "ye_1.55");
    EXPECT_EQ(w->versiebox->count(), 16);
    w->FormActivate();
    EXPECT_EQ(w->versiebox->currentText(), "ye_1.55") << "the remembered version comes back";

    // A text another window writes is not remembered.
    w->versiebox->setCurrentText("ulo_163");
    w->FormActivate();
    EXPECT_EQ(w->versiebox->currentText(), "ye_1.55");

    // Choosing the separator leaves the version as it was.
    w->selectmodule->setCurrentIndex(11);   // the separator line
    EXPECT_EQ(w->versiebox->currentText(), "ye_1.55");
}

TEST_F(CreationFixture, TypeButtonsPrepareTheEntry)
{
    w->selectmodule->setCurrentIndex(0);   // QOR
    EXPECT_EQ(w->versiebox->currentText(), "QOR_21");
    EXPECT_EQ(w->versiebox->count(), 2);
    EXPECT_TRUE(w->P2->isVisibleTo(w));
    EXPECT_TRUE(w->P6->isVisibleTo(w));
    EXPECT_FALSE(w->P8->isVisibleTo(w));
    EXPECT_EQ(w->afbeelding->text(), "qor.bmp");

    w->selectmodule->setCurrentIndex(17);   // push-button board: all four boxes
    EXPECT_TRUE(w->P8->isVisibleTo(w));
    EXPECT_EQ(w->versiebox->currentText(), "zu_1.29");

    w->selectmodule->setCurrentIndex(12);   // older motion detector
    // The older motion detector gets P2 checked but hidden, so its connection is set without a
    // visible choice.
    EXPECT_TRUE(w->P2->isChecked());
    EXPECT_FALSE(w->P2->isVisibleTo(w));

    // The name is set first because the dialog that index 13 opens copies it into its mo field.
    w->naammodule->setText("Oude dimmer");
    w->selectmodule->setCurrentIndex(13);   // old dimmer: the dialog, with group 5 address 1
    EXPECT_EQ(forms().aanm_ana->mo->text(), "Oude dimmer");
    EXPECT_EQ(w->adres_veld->text(), "1");
    EXPECT_EQ(w->groep_veld->text(), "5");
    EXPECT_TRUE(ui->modalShown.contains(forms().aanm_ana));
    EXPECT_EQ(w->versiebox->currentText(), "ulo_163");

    // The button key "muziek" sets the version, the name and the fixed address 4.255.
    w->typeClick("muziek");
    EXPECT_EQ(w->versiebox->currentText(), "audiohulpadres");
    EXPECT_EQ(w->naammodule->text(), "Audio hulpadressen");
    EXPECT_EQ(w->adres_veld->text(), "255");
    EXPECT_EQ(w->groep_veld->text(), "4");

    // The expert list of help-address sets.
    w->Hulpstuur->setCurrentIndex(6);
    EXPECT_EQ(w->versiebox->currentText(), "tscreenhulpadres");
    EXPECT_EQ(w->selectmodule->currentIndex(), -1);
    w->Hulpstuur->setCurrentIndex(0);
    EXPECT_EQ(w->versiebox->currentText(), ver(66));
}

TEST_F(CreationFixture, ConnectionBoxes)
{
    w->selectmodule->setCurrentIndex(17);
    // Checking P6 on board 17 unchecks P2 and switches the picture to dk-6P.bmp.
    w->P6->click();
    EXPECT_TRUE(w->P6->isChecked());
    EXPECT_FALSE(w->P2->isChecked());
    EXPECT_EQ(w->afbeelding->text(), "dk-6P.bmp");
    w->P6->click();   // the only checked box unchecked: P2 takes over
    EXPECT_FALSE(w->P6->isChecked());
    EXPECT_TRUE(w->P2->isChecked());
}

TEST_F(CreationFixture, ExpertModeShowsTheTypeButtons)
{
    EXPECT_FALSE(w->keuzevenster->isVisibleTo(w));
    // Expertmodeaan toggles: the first trigger shows keuzevenster and Hulpstuur, the second hides
    // them.
    w->Expertmodeaan->trigger();
    EXPECT_TRUE(w->keuzevenster->isVisibleTo(w));
    EXPECT_TRUE(w->Hulpstuur->isVisibleTo(w));
    // Expert mode does not show a button for every type.
    EXPECT_FALSE(w->typeButtons.value("qorm")->isVisibleTo(w)) << "reached only through the type list";
    EXPECT_TRUE(w->typeButtons.value("trivomaxel")->isVisibleTo(w));
    w->Expertmodeaan->trigger();
    EXPECT_FALSE(w->keuzevenster->isVisibleTo(w));
}

// A roller blind or curtain pair made with the hand: the direction boxes carry the kind's words,
// and the two rows are named after them.
TEST_F(CreationFixture, RelayPairsAreNamedAfterTheirKindsDirections)
{
    // One case per type button: the two directions its dialog must show and the address typed for
    // the first row.
    struct Case {
        const char* button;
        const char* adres;
        QString open, dicht;
    };
    const Case cases[] = {{"rol", "7", "op", "neer"}, {"gordijn", "11", "open", "dicht"}};
    w->Show();
    // The key press and clicks that follow need a shown, exposed window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(handtest::pressKey(w, Qt::Key_F12));   // expert mode: the type buttons
    Taanm_rol* d = forms().aanm_rol;
    // Ctrl+A before typing replaces any text already in the edit.
    auto type = [](QWidget* edit, const QString& text) {
        EXPECT_TRUE(handtest::clickAt(edit));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QStringList captions;
        // Runs when the dialog is shown modally: it records the direction captions before anything
        // is typed, fills the dialog and presses OK.
        ui->onModal = [&](QWidget* dialog) {
            dialog->show();
            captions = QStringList{d->open->text(), d->dicht->text()};
            type(d->loc_naam, QStringLiteral("Keuken"));
            EXPECT_TRUE(handtest::clickAt(d->open));
            type(d->ad1, QString::fromLatin1(c.adres));
            EXPECT_TRUE(handtest::clickAt(d->ok));
            dialog->hide();
            return 0;
        };
        ASSERT_TRUE(handtest::clickAt(w->typeButtons.value(QString::fromLatin1(c.button))));
        EXPECT_EQ(captions, (QStringList{c.open, c.dicht}));
        const QJsonArray rows = read(QStringLiteral("outputs.dbf"));
        // Each button adds two outputs rows; when the count is wrong, the texts shown are printed.
        ASSERT_EQ(rows.size(), row + 2) << ui->texts().join('|').toStdString();
        // Each row is named after the location, a space and the direction caption.
        EXPECT_EQ(rows[row]["NAAMMODULE"].toString(), QStringLiteral("Keuken ") + c.open);
        EXPECT_EQ(rows[row + 1]["NAAMMODULE"].toString(), QStringLiteral("Keuken ") + c.dicht);
        // The second button appends after the first pair, so the expected rows move on by two.
        row += 2;
    }
    // The handler is cleared because it captures variables of the loop by reference.
    ui->onModal = nullptr;
}

TEST_F(CreationFixture, ChosenPictureIsStoredByNameInTheProject)
{
    testutil::TempDir elsewhere;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The picture is saved outside the project, so choosing it must copy it into tekeningenmap.
    ASSERT_TRUE(img.save(elsewhere.file("keuken.bmp")));
    w->standtek->click();
    EXPECT_TRUE(w->zoekimage->isVisibleTo(w));
    ui->fileAnswers = {elsewhere.file("keuken.bmp")};
    w->zoekimageClick();
    EXPECT_EQ(w->afbeelding->text(), "keuken.bmp");
    EXPECT_TRUE(QFileInfo::exists(m->tekeningenmap + "/keuken.bmp"));
    EXPECT_FALSE(w->Image->pixmap().isNull());

    // A name of 45 characters with its extension.
    const QString longName = QString(41, 'a') + ".bmp";
    ASSERT_TRUE(img.save(elsewhere.file(longName)));
    ui->fileAnswers = {elsewhere.file(longName)};
    w->zoekimageClick();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(w->afbeelding->text(), "keuken.bmp") << "a name over 40 characters is refused";

    // The module takes the bare name.
    create("Keuken", "1", "1", ver(35));
    EXPECT_EQ(read("outputs.dbf")[0].toObject()["RUBRIEK8"].toString(), "keuken.bmp");
}

TEST_F(CreationFixture, RemovingThePicture)
{
    addRow("Keuken", 1, 1);
    outputs->FieldByName("rubriek8").setAsString("keuken.bmp");
    outputs->Post();
    w->afbeelding->setText("keuken.bmp");
    // No row has address 2.1, so even a Yes leaves the picture.
    w->groep_veld->setText("2");
    w->adres_veld->setText("1");
    ui->answers = {ui::Yes};
    w->VerwijderClick();
    EXPECT_EQ(w->afbeelding->text(), "keuken.bmp") << "no row with that address";
    w->groep_veld->setText("1");
    // No keeps the stored picture; the Yes after it puts leeg.bmp in both the row and the field.
    ui->answers = {ui::No};
    w->VerwijderClick();
    EXPECT_EQ(read("outputs.dbf")[0].toObject()["RUBRIEK8"].toString(), "keuken.bmp");
    ui->answers = {ui::Yes};
    w->VerwijderClick();
    EXPECT_EQ(read("outputs.dbf")[0].toObject()["RUBRIEK8"].toString(), "leeg.bmp");
    EXPECT_EQ(w->afbeelding->text(), "leeg.bmp");
}

TEST_F(CreationFixture, NuvoGatewayNeedsTwentyAddresses)
{
    // "Bezet" at 3.119 lies in the 20 addresses 3.100 to 3.119; "Elders" is in group 4 and does
    // not count.
    addRow("Bezet", 3, 119);
    addRow("Elders", 4, 105);
    create("Nuvo", "3", "100", "OXL_151");
    EXPECT_EQ(ui->texts(), QStringList{"Voor de Nuvo communicatiemodule zijn 20 opeenvolgende adressen nodig.\n"
                                       "Een of meer adressen binnen de reeks, volgend op 3.100 zijn reeds in gebruik.\n"
                                       "Wijzig eerst het basisadres voor de nieuwe module.\n"
                                       "Deze bewerking wordt afgebroken. Voer deze later opnieuw uit"});
    EXPECT_FALSE(forms().nuvo->isVisible());
    ui->messages.clear();
    // From 3.99 the range is 99 to 118, which misses 3.119, so the Nuvo form opens with 20 zone
    // fields.
    create("Nuvo", "3", "99", "OXL_151");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(forms().nuvo->isVisible());
    EXPECT_EQ(forms().nuvo->Edit20->text(), "Nuvo - zone 20");
    ui->messages.clear();
    forms().nuvo->hide();
    // 240 plus 20 addresses would run to 259, past 255, so the creation is refused with one
    // message.
    create("Nuvo2", "5", "240", "OXL_151");
    EXPECT_EQ(ui->messages.size(), 1) << "a range past 255";
    EXPECT_FALSE(forms().nuvo->isVisible());
}

} // namespace
} // namespace creationtest
