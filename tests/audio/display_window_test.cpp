// The display half of "Audio": reading texts back from the register block, programming the
// block and the push-button display's line, display keys.
#include "audio_fixture.h"
#include "../app/hand.h"

#include "platform/paths.h"

#include <QDir>

namespace audiotest {
namespace {

// Exercises the display side of the music window on a project holding an amplifier at 2.30 and a
// display at 3.50, whose 126 logic lines are made in SetUp through the outputs window's
// music-display action. Tests select a display to read its texts back, program it through
// Prog_disp, and check the captured telegrams and the logic or input lines written. Refusals must
// leave the tables and the gateway untouched. Other tests make the project folder current with the
// character table closed, and cover the display keys and the copying and pasting of texts.
class DisplayWindow : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        addOutput(QStringLiteral("Versterker oud"), 2, 30, ver(131));
        addOutput(QStringLiteral("Display woonkamer"), 3, 50, ver(142));   // yo_241
        ASSERT_TRUE(forms().proout->aanmakenmuziekdisplay1Click());
        // Every test needs the display's block to exist: 126 lines, numbered from actienr 2.
        ASSERT_EQ(forms().Domo_logica->Table1->RecordCount(), 126);
        w->Show();
        // Yes answers the question asked when the amplifier is first chosen.
        ui->answers = {ui::Yes};
        selectAmplifier(QStringLiteral("Versterker oud"));
        ui->messages.clear();
    }
    // The outlogic.dbf line with actienr n of the display, as dbfread reads it.
    QJsonObject line(const QJsonArray& lines, int actienr) const { return lines[actienr - 2].toObject(); }
};

TEST_F(DisplayWindow, FreshBlockReadsBackItsDefaultTexts)
{
    selectDisplay(QStringLiteral("Display woonkamer"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_TRUE(w->dispteksten->isVisibleTo(w));
    EXPECT_EQ(w->adresmuziek->text(), "50");
    // Read-back texts are eight characters wide, with spaces inside where needed.
    EXPECT_EQ(w->tuit->text(), "Muz  uit");
    EXPECT_EQ(w->tk1->text(), "Kanaal 1");
    EXPECT_EQ(w->tk4->text(), "Kanaal 4");
    EXPECT_EQ(w->top->text(), "Vol   op");
    EXPECT_EQ(w->taf->text(), "Vol   af");
    // The fresh block links no amplifier: none stays selected to program.
    EXPECT_TRUE(w->v_verst->text().isEmpty());
    sent();
    // Without a linked amplifier, programming stops with a message before anything is sent.
    w->Prog_dispClick();
    EXPECT_EQ(ui->texts(), QStringList{"Kies eerst een versterker uit de lijst."});
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(DisplayWindow, ProgrammingWritesTheBlockAndSendsIt)
{
    selectDisplay(QStringLiteral("Display woonkamer"));
    selectAmplifier(QStringLiteral("Versterker oud"));
    w->tuit->setText("Uit");
    w->tk4->setText("");
    sent();
    // Pauses are cleared so that the two counted below come from this programming alone.
    pauses.clear();
    w->Prog_dispClick();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    const QByteArray got = sent();
    // Only the first 12 and the last 6 of the 588 bytes are compared.
    ASSERT_EQ(got.size(), 588);
    EXPECT_EQ(got.left(12).toHex(' '), hex("32F3 1EB2 0200 32F3 0000 0300").toHex(' '));
    EXPECT_EQ(got.right(6).toHex(' '), hex("32F3 0000 6300").toHex(' '));
    EXPECT_EQ(pauses.size(), 2);

    const QJsonArray lines = read("outlogic.dbf");
    ASSERT_EQ(lines.size(), 126);
    // Line actienr 2 is the link to the amplifier: it holds the amplifier's address 30 and its
    // name.
    EXPECT_EQ(line(lines, 2)["ACTADRES"].toInt(), 30);
    EXPECT_EQ(line(lines, 2)["ACTGROEP"].toInt(), 178);
    EXPECT_EQ(line(lines, 2)["ACTUITGANG"].toString(), "Versterker oud");
    const int text[][2] = {{85, 105}, {116, 254}, {254, 254}, {254, 254}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line(lines, 5 + i)["ACTADRES"].toInt(), text[i][0]) << i;
        EXPECT_EQ(line(lines, 5 + i)["ACTGROEP"].toInt(), text[i][1]) << i;
        EXPECT_EQ(line(lines, 25 + i)["ACTADRES"].toInt(), 254);
        EXPECT_EQ(line(lines, 25 + i)["ACTGROEP"].toInt(), 254);
    }
    EXPECT_EQ(line(lines, 5)["ACTUITGANG"].toString(), "Ui");
    EXPECT_EQ(line(lines, 6)["ACTUITGANG"].toString(), "t");
    for (int cleared : {3, 4, 9, 14, 19, 24, 29, 34}) {
        EXPECT_EQ(line(lines, cleared)["ACTADRES"].toInt(), 0) << cleared;
        EXPECT_EQ(line(lines, cleared)["ACTGROEP"].toInt(), 0) << cleared;
    }
    EXPECT_EQ(line(lines, 39)["ACTIENAAM"].toString(), "Niet gebruikt") << "lines past 38 are not touched";

    // Read back: the texts as programmed, the amplifier from the link line.
    selectAmplifier(QStringLiteral("Bestaat niet"));
    selectDisplay(QStringLiteral("Versterker oud"));
    selectDisplay(QStringLiteral("Display woonkamer"));
    // The programmed "Uit" comes back padded to eight characters, and the emptied tk4 comes back
    // as eight spaces.
    EXPECT_EQ(w->tuit->text(), "Uit     ");
    EXPECT_EQ(w->tk4->text(), "        ");
    EXPECT_EQ(w->tk1->text(), "Kanaal 1");
    EXPECT_EQ(w->zoekversterker->currentText(), "Versterker oud");
    EXPECT_EQ(w->adresverst->text(), "30");
}

TEST_F(DisplayWindow, DisplayWithoutLinesIsRefused)
{
    // A display with no logic lines: both selecting it and programming it must stop with the same
    // message.
    addOutput(QStringLiteral("Kale display"), 3, 60, ver(142));
    w->FormActivate();
    const auto before = snapshot();
    sent();
    selectDisplay(QStringLiteral("Kale display"));
    EXPECT_EQ(ui->texts(), QStringList{"De display heeft geen lijnen in de logische database."});
    ui->messages.clear();
    selectAmplifier(QStringLiteral("Versterker oud"));
    w->Prog_dispClick();
    EXPECT_EQ(ui->texts(), QStringList{"De display heeft geen lijnen in de logische database."});
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DisplayWindow, PushButtonDisplayLine)
{
    addOutput(QStringLiteral("Knopdisplay"), 4, 20, ver(159));   // yo_220
    TTable* in = forms().Proinp->Table1;
    QList<FieldValues> rows;
    // Five empty register lines of switch 1 belonging to the push-button display, for programming
    // to fill.
    for (int reg = 1; reg <= 5; ++reg)
        rows.append({{QStringLiteral("Naammodule"), QStringLiteral("Knopdisplay")},
                     {QStringLiteral("Printnumme"), 20},
                     {QStringLiteral("Printgroep"), 4},
                     {QStringLiteral("Schakelaar"), 1},
                     {QStringLiteral("Register"), reg},
                     {QStringLiteral("Groep"), 0},
                     {QStringLiteral("adres"), 0},
                     {QStringLiteral("Aan_Af"), 0},
                     {QStringLiteral("fcttext"), 0}});
    in->AppendRecords(rows);
    w->FormActivate();
    selectDisplay(QStringLiteral("Knopdisplay"));
    // A push-button display has no text block, so the texts panel is hidden.
    EXPECT_FALSE(w->dispteksten->isVisibleTo(w));
    selectAmplifier(QStringLiteral("Versterker oud"));
    sent();
    w->Prog_dispClick();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    const QByteArray got = sent();
    EXPECT_EQ(got.left(4).toHex(' '), hex("14F0 1EB2").toHex(' '));
    // The first inputs line, register 1 of switch 1, is the one expected to receive the amplifier.
    const QJsonObject l = read("inputs.dbf")[0].toObject();
    EXPECT_EQ(l["UITGANG"].toString(), "Versterker oud");
    EXPECT_EQ(l["GROEP"].toInt(), 2);
    EXPECT_EQ(l["ADRES"].toInt(), 30);
    EXPECT_EQ(l["FUNCTIE"].toString(), "Techniek");
    EXPECT_EQ(l["FCTTEXT"].toInt(), 12);
    EXPECT_EQ(l["AAN_AF"].toInt(), 1);

    // Reading back names the amplifier without selecting it.
    selectAmplifier(QStringLiteral("Bestaat niet"));
    selectDisplay(QStringLiteral("Display woonkamer"));
    selectDisplay(QStringLiteral("Knopdisplay"));
    EXPECT_EQ(w->zoekversterker->currentText(), "Versterker oud");
}

// With a project's folder current and the character table closed, as the main window leaves it
// after loading its copy, a display chosen by typing its name reads its texts with the program
// folder's table, and "Programmeer" codes them with it.
TEST_F(DisplayWindow, TheCharacterTableIsTheProgramFoldersWhateverFolderIsCurrent)
{
    TTable* ascii = forms().asci->ascii;
    // The character table is closed and its database name cleared, so it has to be opened again
    // before texts can be coded.
    ascii->Close();
    ascii->DatabaseName.clear();
    const QString cwd = QDir::currentPath();
    // The project folder becomes current and has no ascii.dbf, so a table looked up in the current
    // folder would not be found.
    ASSERT_TRUE(setCurrentDir(projectFolder()));
    ASSERT_FALSE(fileExists(projectFile(QStringLiteral("ascii.dbf"))));
    // The destructor restores the previous folder even when a failed ASSERT leaves the test early.
    struct Restore {
        QString dir;
        ~Restore() { setCurrentDir(dir); }
    } restore{cwd};

    // Clicking at a widget's drawn point needs the window to be exposed on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    ASSERT_TRUE(handtest::clickAt(w->zoekprint));
    // Ctrl+A selects the search text so the typed name replaces it.
    QTest::keyClick(w->zoekprint, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->zoekprint, QStringLiteral("Display woonkamer"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(w->tuit->text(), "Muz  uit");
    EXPECT_EQ(w->tk1->text(), "Kanaal 1");

    selectAmplifier(QStringLiteral("Versterker oud"));
    w->tk1->setText(QStringLiteral("Radio"));
    sent();
    ASSERT_TRUE(handtest::clickAt(w->prog_disp));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
    EXPECT_EQ(sent().size(), 588);
    const QJsonArray lines = read("outlogic.dbf");
    EXPECT_EQ(line(lines, 10)["ACTUITGANG"].toString(), "Ra");
    EXPECT_EQ(line(lines, 10)["ACTADRES"].toInt(), 82);   // "R" on the displays
    EXPECT_EQ(line(lines, 12)["ACTGROEP"].toInt(), 254);
}

TEST_F(DisplayWindow, DisplayKeysAndTextClipboard)
{
    selectDisplay(QStringLiteral("Display woonkamer"));
    sent();
    w->Volume_up->click();
    // Volume up sends its telegram twice; Kanaal_4 and the version key each send theirs once.
    EXPECT_EQ(sent().toHex(' '), hex("0AE0 32D3 0AE0 32D3").toHex(' '));
    w->Kanaal_4->click();
    EXPECT_EQ(sent().toHex(' '), hex("08E0 32D3").toHex(' '));
    w->VersieClick();
    EXPECT_EQ(sent().toHex(' '), hex("0FE0 32D3").toHex(' '));

    // Pasting before any copy leaves the texts as they are.
    w->Plakkendisplayteksten1Click();
    EXPECT_EQ(w->tuit->text(), "Muz  uit") << "nothing copied yet";
    w->Kopierendisplayteksten1Click();
    w->tuit->setText("x");
    w->taf->setText("y");
    // Pasting restores the texts held at copy time and overwrites the edits made after the copy.
    w->Plakkendisplayteksten1Click();
    EXPECT_EQ(w->tuit->text(), "Muz  uit");
    EXPECT_EQ(w->taf->text(), "Vol   af");
}

} // namespace
} // namespace audiotest
