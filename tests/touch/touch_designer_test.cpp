// The designer "Touchscreen" and the text-screen window: what the installer's actions put on the
// wire of a loopback gateway and into the project tables.
#include "touch_fixture.h"
#include "userinput.h"

#include "app/config.h"
#include "bus/link.h"
#include "modules/reprog_output.h"
#include "platform/shell.h"
#include "touch/copytouch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace touchtest;

namespace {

QImage picture(std::initializer_list<std::pair<int, int>> blackPixels)
{
    QImage img(240, 128, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (auto [x, y] : blackPixels)
        img.setPixel(x, y, qRgb(0, 0, 0));
    return img;
}

// A link that fails after a number of writes.
class FailingLink : public bus::Link {
public:
    int allowed = 0;
    int writes = 0;
    bool isOpen() const override { return true; }
    void write(const QByteArray&) override
    {
        if (writes >= allowed)
            throw bus::LinkError(QStringLiteral("verbinding verbroken"));
        ++writes;
    }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    void close() override {}
};

} // namespace

class TouchDesignerTest : public TouchFixture {};

TEST_F(TouchDesignerTest, GraphicScreenOneGoesWordByWordAndItsPictureNameIsStored)
{
    // The arguments are name, group 3 and address 40, as the adnr and grnr checks below show.
    addTouch(QStringLiteral("Scherm"), 3, 40);
    // The row names "scherm1.bmp": the file is found whatever its case.
    writePicture(QStringLiteral("Scherm1.BMP"), picture({{0, 0}, {15, 0}, {239, 127}}));
    choose(QStringLiteral("Scherm"));
    EXPECT_EQ(d->adnr->text(), QStringLiteral("40"));
    EXPECT_EQ(d->grnr->text(), QStringLiteral("3"));
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("1"));
    EXPECT_EQ(d->dataadr->text(), QStringLiteral("11"));
    ASSERT_TRUE(d->prog_scherm->isEnabled());
    d->prog_scherm->click();
    const QByteArray got = sent();
    // 5760 * 2 = 11520 bytes, or 1920 words of six bytes each; 240 * 128 = 30720 pixels over 1920
    // words is 16 pixels per word.
    ASSERT_EQ(got.size(), 5760 * 2);
    // Each word starts with 0x28 = 40, the touch screen's address. The first word's data 8001 has
    // both end bits set for black pixels 0 and 15 of the top row, so the leftmost pixel sits in
    // the top bit.
    EXPECT_EQ(got.left(12), hex("28F3 8001 0011 28F3 0000 0111"));
    // Checks the word at byte offset 128 * 6 = 768, the 129th word.
    EXPECT_EQ(got.mid(128 * 6, 6), hex("28F3 0000 0012"));
    // Pixel (239,127) is the rightmost pixel of the last row, so it lands in the low bit of the
    // last word: 0001.
    EXPECT_EQ(got.right(6), hex("28F3 0001 7F1F"));
    EXPECT_FALSE(d->waiting->isVisible());
    // The row keeps its own lowercase name even though the file on disk was written as
    // "Scherm1.BMP".
    EXPECT_EQ(value(graf, grafRow(3, 40, 1), "tekening"), QStringLiteral("scherm1.bmp"));
}

TEST_F(TouchDesignerTest, PlusOneStaysOnTheTouchScreenAndScreenNineGoesToTheNextAddress)
{
    addTouch(QStringLiteral("Eerste"), 3, 40);
    addTouch(QStringLiteral("Tweede"), 3, 60);
    choose(QStringLiteral("Eerste"));
    d->min1->click();   // on screen 1: nothing
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("1"));
    // Eight clicks take screen 1 to 9, and the data address moves from 11 to 22.
    for (int i = 0; i < 8; ++i)
        d->plus1->click();
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("9"));
    EXPECT_EQ(d->dataadr->text(), QStringLiteral("22"));
    // From screen 9, seven clicks reach 16 and the other three do nothing. Tweede's rows at
    // address 60 would come next.
    for (int i = 0; i < 10; ++i)
        d->plus1->click();
    // +1 on screen 16 does not run into the next touch screen's rows.
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("16"));
    EXPECT_EQ(d->adnr->text(), QStringLiteral("40"));
    EXPECT_EQ(graf->RecNo(), grafRow(3, 40, 16));
    // Seven steps back: 16 to 9.
    d->min1->click();
    d->min1->click();
    d->min1->click();
    d->min1->click();
    d->min1->click();
    d->min1->click();
    d->min1->click();
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("9"));
    // Screen 9 goes out as 29F3 below, address 41 = 0x29 instead of 40.
    d->prog_schermClick();
    const QByteArray got = sent();
    ASSERT_EQ(got.size(), 5760 * 2);
    // The default picture (the row's file is missing) is white.
    EXPECT_EQ(got.left(6), hex("29F3 0000 0000"));
    EXPECT_EQ(got.right(6), hex("29F3 0000 7F0E"));
    // Edit1 names Scherm1.bmp under Picture/Schermen even though screen 9 is being programmed.
    EXPECT_TRUE(d->Edit1->text().endsWith(QStringLiteral("Picture/Schermen/Scherm1.bmp")));
}

TEST_F(TouchDesignerTest, AnsweringNoSendsNothingButStoresTheChosenPicture)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    writePicture(QStringLiteral("Hal.bmp"), picture({{1, 1}}));
    choose(QStringLiteral("Scherm"));
    // The queued answer is returned by the file dialog that SpeedButton1Click opens.
    ui->fileAnswers << m->tekeningenmap + QStringLiteral("/Hal.bmp");
    d->SpeedButton1Click();
    ASSERT_EQ(ui->fileRequests.size(), 1);
    EXPECT_EQ(ui->fileRequests[0].fileName, QStringLiteral("*.bmp"));
    EXPECT_EQ(d->bestand->text(), QStringLiteral("Hal.bmp"));
    // Nothing stored yet.
    EXPECT_EQ(value(graf, grafRow(3, 40, 1), "tekening"), QStringLiteral("scherm1.bmp"));
    // The confirmation is answered No: nothing goes out, yet the picture chosen with the dialog is
    // written to the row.
    ui->answers << ui::No;
    d->prog_schermClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(value(graf, grafRow(3, 40, 1), "tekening"), QStringLiteral("Hal.bmp"));
    EXPECT_EQ(messages().last(), QStringLiteral("Program ??"));
}

TEST_F(TouchDesignerTest, TransfersThatCannotGoOutSaySoAndSendNothing)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    addTouch(QStringLiteral("Rand"), 3, 255);
    // The file has a .bmp name but holds plain text, so it cannot be read as a picture.
    QFile junk(m->tekeningenmap + QStringLiteral("/kapot.bmp"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("geen tekening");
    junk.close();

    // A picture that cannot be decoded.
    choose(QStringLiteral("Scherm"));
    ui->fileAnswers << m->tekeningenmap + QStringLiteral("/kapot.bmp");
    d->SpeedButton1Click();
    d->prog_schermClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("kapot.bmp"))) << messages().last().toStdString();
    // Unlike the No case above, a picture that fails to decode leaves the row's stored name as it
    // was.
    EXPECT_EQ(value(graf, grafRow(3, 40, 1), "tekening"), QStringLiteral("scherm1.bmp"));

    // Screen 9 of a touch screen at 255.
    choose(QStringLiteral("Rand"));
    // Screen 9 would need address 255 + 1 = 256, which does not fit the one-byte address in each
    // word, so the message names 255.
    for (int i = 0; i < 8; ++i)
        d->plus1Click();
    d->prog_schermClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("255"))) << messages().last().toStdString();

    // No link on this PC.
    choose(QStringLiteral("Scherm"));
    // With nocom ticked there is no link to send on.
    cfg->nocom->setChecked(true);
    const int before = int(messages().size());
    d->prog_schermClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("geen verbinding"))) << messages().last().toStdString();
    EXPECT_GT(messages().size(), before);
    // Switches back to tcpip, then checks that none of the three refused transfers put bytes on
    // the wire.
    cfg->tcpip->setChecked(true);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(TouchDesignerTest, ALinkThatFailsHalfwayStopsTheTransferAndSaysHowFarItCame)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    // Lives on the stack, so it is unhooked from testLink before the test returns.
    FailingLink failing;
    // 3 * 100 + 1 = 301 writes are allowed; the expected count implies three writes per word.
    // Words 1 to 100 complete, the first write of word 101 succeeds and the next write throws. The
    // message counts only whole words.
    failing.allowed = 3 * 100 + 1;
    m->testLink = &failing;
    d->prog_schermClick();
    // Cleared before the checks, so a failing expectation cannot leave the fixture pointing at the
    // finished local.
    m->testLink = nullptr;
    EXPECT_TRUE(messages().last().contains(QStringLiteral("100 van de 1920 woorden"))) << messages().last().toStdString();
    EXPECT_FALSE(d->waiting->isVisible());
}

TEST_F(TouchDesignerTest, AChooserTextThatNoRowCarriesShowsAndProgramsNothing)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    addTouch(QStringLiteral("Ander"), 4, 50);
    choose(QStringLiteral("Ander"));
    const int rec = graf->RecNo();
    // "Sch" is a prefix of "Scherm" but the exact name of no row, so the record stays on Ander's
    // row and the fields are emptied.
    d->zoekprint->setEditText(QStringLiteral("Sch"));
    d->zoekprintChange();
    EXPECT_EQ(graf->RecNo(), rec);
    EXPECT_TRUE(d->adnr->text().isEmpty());
    EXPECT_FALSE(d->prog_scherm->isEnabled());
    // The slots are called directly, past the disabled button, and still send nothing.
    d->prog_schermClick();
    d->opvrversieClick();
    EXPECT_TRUE(sent().isEmpty());
    d->zoekprint->setEditText(QStringLiteral("Scherm"));
    d->zoekprintChange();
    EXPECT_TRUE(d->prog_scherm->isEnabled());
    EXPECT_EQ(d->adnr->text(), QStringLiteral("40"));
    // The text window follows the designer's choice.
    EXPECT_EQ(w->adnr->text(), QStringLiteral("40"));
    EXPECT_EQ(w->zoekprint->currentText(), QStringLiteral("Scherm"));
}

TEST_F(TouchDesignerTest, ModuleCommandsOfBothWindows)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    // Choosing screen 5 both shows it and moves the graf record to that screen's row.
    d->grafKnop[5]->click();
    EXPECT_EQ(d->schermnr->text(), QStringLiteral("5"));   // the designer shows that screen
    EXPECT_EQ(graf->RecNo(), grafRow(3, 40, 5));
    d->txtKnop[8]->click();
    d->opvrversie->click();
    d->opvrkoudereset->click();
    d->grafKnop[16]->click();
    d->zetschermClick();
    // Six commands of four bytes each, every one ending in 28D3 for address 40. grafKnop[16] and
    // zetscherm both give 1DE0, because zetscherm resends the current screen, now 16.
    EXPECT_EQ(sent(), hex("12E0 28D3 0AE0 28D3 0FE0 28D3 10E0 28D3 1DE0 28D3 1DE0 28D3"));

    w->Show();
    w->adnr->setText(QStringLiteral("40"));
    w->grnr->setText(QStringLiteral("3"));
    w->dataadr->setText(QStringLiteral("3"));
    w->datagr->setText(QStringLiteral("1"));
    w->testClick();
    // sent() returns only what went out since its last call, so only this one command is seen.
    EXPECT_EQ(sent(), hex("03E1 28D3"));
    // Data group 16, then 0 with an empty address, then a version request with no address. All
    // three are refused, and the test expects three messages in all.
    w->datagr->setText(QStringLiteral("16"));
    w->testClick();
    w->datagr->setText(QStringLiteral("0"));
    w->adnr->clear();
    w->testClick();
    w->opvrversieClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(messages().size(), 3);
}

TEST_F(TouchDesignerTest, MenusAndHooks)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    // The recorder takes the shell requests instead of launching them. The backend is reset before
    // the checks.
    shell::Recorder rec;
    shell::setBackend(&rec);
    choose(QStringLiteral("Scherm"));
    d->editorClick();
    d->Help2Click();
    shell::setBackend(nullptr);
    ASSERT_EQ(rec.requests.size(), 2);
    EXPECT_TRUE(rec.requests[0].target.endsWith(QStringLiteral("editor/imagedit.exe")));
    EXPECT_TRUE(rec.requests[1].target.endsWith(QStringLiteral("9.2_Lay_out_v_h__touchscreen.htm")));

    // wijzigen opens the rename window with the current address, group, name and version filled
    // in, and a return kind of "schermaanm".
    d->wijzigenClick();
    Treprog_output* r = forms().reprog_output;
    EXPECT_EQ(r->oudadres, QStringLiteral("40"));
    EXPECT_EQ(r->oudgroep, QStringLiteral("3"));
    EXPECT_EQ(r->oudenaam, QStringLiteral("Scherm"));
    EXPECT_EQ(r->terugsoort, QStringLiteral("schermaanm"));
    EXPECT_EQ(r->oudeversie, QStringLiteral("ye_1.40"));
    EXPECT_TRUE(ui->modalShown.isEmpty());   // not modal

    d->ouchscreenkopieren1Click();
    EXPECT_TRUE(forms().copytouch->isVisible());

    // "Klok acties" without clock lines of this touch screen: a message, the clock window stays shut.
    d->klokdbfClick();
    EXPECT_FALSE(forms().klok_dom->isVisible());
    EXPECT_TRUE(messages().last().contains(QStringLiteral("klok.dbf")));
}

// ---- text screens ----------------------------------------------------------------------------

TEST_F(TouchDesignerTest, TextLineIsPaddedStoredAndSent)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    w->Show();
    // Activating the window loads screen 1 of the chosen touch screen, and -1 is disabled there.
    w->FormActivate();
    EXPECT_EQ(w->schermnr->text(), QStringLiteral("1"));
    EXPECT_EQ(w->dataadr->text(), QStringLiteral("3"));
    EXPECT_FALSE(w->min1->isEnabled());
    w->lijn[1]->setText(QStringLiteral("AB"));
    EXPECT_EQ(w->Label[1]->text(), QStringLiteral("2"));
    w->proglijnClick();
    // One word 2122 0001, then 14 words whose fifth byte counts 1 to 14 and whose sixth byte is 1:
    // 15 words of six bytes in all.
    QByteArray want = hex("28F3 2122 0001");
    for (int loc = 1; loc <= 14; ++loc)
        want += hex("28F3 0000") + QByteArray(1, char(loc)) + QByteArray(1, 1);
    EXPECT_EQ(sent(), want);
    // Posting writes the edited row out, so the dbf file read by the script holds the new text.
    graf->Post();
    // Reads the table raw with dbfread and prints LIJN_1 and the trimmed SCHERMNR, separated by
    // "|".
    const QString script = QStringLiteral(
        "import sys, dbfread\n"
        "t = list(dbfread.DBF(sys.argv[1], encoding='cp1252', raw=True))\n"
        "print(t[0]['LIJN_1'].decode('cp1252') + '|' + t[0]['SCHERMNR'].decode().strip())\n");
    int code = -1;
    const QByteArray py = testutil::runPython(script, {projectFile(QStringLiteral("graf_touch.dbf"))}, &code);
    EXPECT_EQ(code, 0);
    // "AB" is padded with 28 spaces to a 30-character field.
    EXPECT_EQ(py.trimmed(), QByteArray("AB") + QByteArray(28, ' ') + "|1") << py.toStdString();
}

TEST_F(TouchDesignerTest, TextWithoutCodeIsRefusedAndScreenNineWarns)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    w->Show();
    w->FormActivate();
    // Byte snapshot of the table, used to prove the refused actions write nothing.
    const QByteArray before = testutil::readFile(projectFile(QStringLiteral("graf_touch.dbf")));
    w->lijn[2]->setText(QStringLiteral("Hal!"));
    w->lijnClick(2);   // reloads the stored (empty) text
    w->lijn[2]->setText(QStringLiteral("Hal!"));
    w->proglijnClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("\"!\" op lijn 2, kolom 4"))) << messages().last().toStdString();
    w->progschermClick();
    EXPECT_TRUE(sent().isEmpty());
    // The refused line and screen leave the table file byte-for-byte unchanged.
    EXPECT_EQ(testutil::readFile(projectFile(QStringLiteral("graf_touch.dbf"))), before);

    // No current line after "Prog scherm" of a clean screen.
    w->lijn[2]->setText(QStringLiteral("Hal"));
    w->progschermClick();
    // 720 * 2 = 1440 bytes, or 240 words of six bytes, for one text screen.
    EXPECT_EQ(sent().size(), 720 * 2);
    w->proglijnClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("geen lijn gekozen")));
    EXPECT_TRUE(sent().isEmpty());

    // Screen 3, then 9 typed: the warning, then the row before.
    w->plus1Click();
    w->plus1Click();
    EXPECT_EQ(w->schermnr->text(), QStringLiteral("3"));
    w->schermnr->setText(QStringLiteral("9"));
    EXPECT_TRUE(messages().contains(
        QStringLiteral("Er zijn slechts 8 tekstschermen beschikbaar\nKlik op de knop -1 om lager te gaan.")));
    // After the warning the field shows 2, not the 3 it showed before the typed 9, and graf
    // follows to screen 2's row.
    EXPECT_EQ(w->schermnr->text(), QStringLiteral("2"));
    EXPECT_EQ(graf->RecNo(), grafRow(3, 40, 2));
}

TEST_F(TouchDesignerTest, TableWindowRenamesAndDeletesAfterAsking)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    Ttoeg_scre_data* t = forms().toeg_scre_data;
    // Record 3 belongs to the touch screen's block.
    graf->setRecNo(3);
    t->wijzignaam1Click();
    // Renaming from the table window opens the rename form modally with kind "tschermen", unlike
    // the designer's non-modal wijzigen.
    EXPECT_EQ(forms().reprog_output->terugsoort, QStringLiteral("tschermen"));
    EXPECT_EQ(forms().reprog_output->oudenaam, QStringLiteral("Scherm"));
    EXPECT_EQ(ui->modalShown.size(), 1);
    ui->answers << ui::No;
    t->wisrecord1Click();
    // addTouch gives a touch screen 16 rows; answering No keeps all 16, and Yes removes one.
    EXPECT_EQ(graf->RecordCount(), 16);
    ui->answers << ui::Yes;
    t->wisrecord1Click();
    EXPECT_EQ(graf->RecordCount(), 15);
    EXPECT_TRUE(messages().contains(QStringLiteral("Bent u zeker om te wissen?")));
}

// ---- settings and sensor fields ----------------------------------------------------------------

TEST_F(TouchDesignerTest, SettingsLoadStoreAndProgramInThreeBursts)
{
    // Ander is added first so that its logic block sits before Scherm's; it is checked below for
    // being left alone.
    addTouch(QStringLiteral("Ander"), 3, 20);
    addTouch(QStringLiteral("Scherm"), 3, 40);
    sensorRow(QStringLiteral("Keuken"), 2, 45);
    choose(QStringLiteral("Scherm"));
    EXPECT_EQ(d->startgraf->currentText(), QStringLiteral("Gr 2"));
    EXPECT_EQ(d->starttekst->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(d->klokactief->isChecked());
    EXPECT_EQ(d->kortewacht->currentText(), QStringLiteral("2"));
    EXPECT_EQ(d->langewacht->currentText(), QStringLiteral("3"));
    EXPECT_EQ(d->kt[14]->text(), QStringLiteral("14"));
    EXPECT_EQ(d->ak[14]->text(), QStringLiteral("5"));
    EXPECT_EQ(d->ts[3]->count(), 1);

    d->startgraf->setEditText(QStringLiteral("15"));   // a bare number becomes its entry
    // The typed 15 selects the entry "Gr 16", one higher than the number typed.
    EXPECT_EQ(d->startgraf->currentText(), QStringLiteral("Gr 16"));
    d->starttekst->setEditText(QStringLiteral("Tx 8"));
    d->klokactief->setChecked(true);
    // Choosing the one sensor name copies that sensor's group 2 and address 45 into the field.
    d->ts[3]->setCurrentIndex(0);
    d->tsChange(3);
    EXPECT_EQ(d->gs[3]->text(), QStringLiteral("2"));
    EXPECT_EQ(d->as[3]->text(), QStringLiteral("45"));
    d->bs[1]->setText(QStringLiteral("128"));
    d->ps[1]->setText(QStringLiteral("43"));
    d->ss[1]->setText(QStringLiteral("17"));
    d->bewarensens->click();

    EXPECT_EQ(value(logic, logicLine(3, 40, 2), "actadres"), QStringLiteral("15"));
    EXPECT_EQ(value(logic, logicLine(3, 40, 2), "actGroep"), QStringLiteral("151"));
    EXPECT_EQ(value(logic, logicLine(3, 40, 16), "actadres"), QStringLiteral("45"));
    EXPECT_EQ(value(logic, logicLine(3, 40, 16), "actGroep"), QStringLiteral("178"));
    EXPECT_EQ(value(logic, logicLine(3, 40, 16), "actuitgang"), QStringLiteral("Keuken"));
    EXPECT_EQ(value(logic, logicLine(3, 40, 5), "actGroep"), QStringLiteral("145"));
    // The other touch screen's block is untouched.
    EXPECT_EQ(value(logic, logicLine(3, 20, 2), "actadres"), QStringLiteral("1"));

    const QByteArray got = sent();
    ASSERT_EQ(got.size(), 294 * 2);
    for (int k = 0; k < 98; ++k) {
        const int nr = k + 2;
        const int rec = logicLine(3, 40, nr);
        // Each word is 28F3, the stored actadres byte, the actGroep byte, the line number and a
        // zero, so the wire is checked against the table rather than against fixed bytes.
        const QByteArray want = hex("28F3") + QByteArray(1, char(value(logic, rec, "actadres").toInt())) +
                                QByteArray(1, char(value(logic, rec, "actGroep").toInt())) + QByteArray(1, char(nr)) +
                                QByteArray(1, 0);
        ASSERT_EQ(got.mid(6 * k, 6), want) << nr;
    }
    // Two pauses split the 98 words into three bursts. The last bytes before each pause carry
    // line-number bytes 0x20 = 32 and 0x41 = 65.
    ASSERT_EQ(lastBeforePause.size(), 2);
    EXPECT_EQ(lastBeforePause[0], hex("2000"));   // after line 32
    EXPECT_EQ(lastBeforePause[1], hex("4100"));   // after line 65
    EXPECT_EQ(logic->RecNo(), logicLine(3, 40, 2));

    // Loading back shows what was stored.
    choose(QStringLiteral("Ander"));
    // Switching away and back reloads the fields from the table.
    choose(QStringLiteral("Scherm"));
    EXPECT_EQ(d->startgraf->currentText(), QStringLiteral("Gr 16"));
    EXPECT_EQ(d->starttekst->currentText(), QStringLiteral("Tx 8"));
    EXPECT_TRUE(d->klokactief->isChecked());
    EXPECT_EQ(d->ts[3]->currentText(), QStringLiteral("Keuken"));
}

TEST_F(TouchDesignerTest, SettingsRefusalsLeaveTableAndBusUntouched)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    const QString file = projectFile(QStringLiteral("outlogic.dbf"));
    const QByteArray before = testutil::readFile(file);
    // Each case spoils one setting. The store must then refuse with a message that names that
    // setting.
    struct Case {
        std::function<void()> edit;
        const char* says;
    } cases[] = {
        {[&] { d->gs[1]->setText(QStringLiteral("16")); }, "groep"},
        {[&] { d->ps[2]->setText(QStringLiteral("300")); }, "positie"},
        {[&] { d->as[3]->setText(QStringLiteral("abc")); }, "adres"},
        // "0".."15" become their entries as they are typed; "16" is no entry.
        {[&] { d->startgraf->setEditText(QStringLiteral("16")); }, "startscherm"},
    };
    for (const Case& c : cases) {
        // Reloading from the table before each case undoes the previous case's bad edit.
        d->ladensensorClick();
        // Sets a valid text start screen, so the case's own edit is the only fault.
        d->starttekst->setEditText(QStringLiteral("Tx 1"));
        c.edit();
        d->bewarensensClick();
        EXPECT_TRUE(messages().last().contains(QLatin1String(c.says))) << messages().last().toStdString();
        // The table file must stay byte-for-byte as it was before the cases.
        EXPECT_EQ(testutil::readFile(file), before) << c.says;
    }
    // A touch screen without a register block: loading changes nothing, storing refuses.
    addTouch(QStringLiteral("Zonder"), 5, 70);
    for (int r = logicLine(5, 70, 2); r <= logic->PhysicalCount(); ++r) {
        logic->setRecNo(r);
        logic->Delete();
    }
    const QByteArray without = testutil::readFile(file);
    choose(QStringLiteral("Zonder"));
    // A value typed before loading shows that loading without a block changes nothing.
    d->kortewacht->setEditText(QStringLiteral("9"));
    d->ladensensorClick();
    EXPECT_EQ(d->kortewacht->currentText(), QStringLiteral("9"));
    d->bewarensensClick();
    EXPECT_TRUE(messages().last().contains(QStringLiteral("registerblok"))) << messages().last().toStdString();
    EXPECT_EQ(testutil::readFile(file), without);
    EXPECT_TRUE(sent().isEmpty());
    // Nothing is sent and no burst pause happens.
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(TouchDesignerTest, CoupleDisplayCarriesIntoTheHighBit)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    // Rewrites every display row with the given actienr; the name is set only when one is passed.
    auto setDisp = [&](int actienr, int a, int g, const QString& name = {}) {
        for (int r = 1; r <= disp->PhysicalCount(); ++r)
            if (value(disp, r, "actienr").toInt() == actienr) {
                disp->setRecNo(r);
                disp->Edit();
                disp->FieldByName(QStringLiteral("actadres")).setAsInteger(a);
                disp->FieldByName(QStringLiteral("actGroep")).setAsInteger(g);
                if (!name.isEmpty())
                    disp->FieldByName(QStringLiteral("actuitgang")).setAsString(name);
                disp->Post();
            }
    };
    setDisp(128, 10, 17);
    setDisp(135, 45, 178, QStringLiteral("Keuken"));
    d->sdClick(1);
    EXPECT_EQ(d->bs[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(d->ps[1]->text(), QStringLiteral("72"));
    EXPECT_EQ(d->ss[1]->text(), QStringLiteral("17"));
    EXPECT_EQ(d->gs[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(d->as[1]->text(), QStringLiteral("45"));
    EXPECT_EQ(d->ts[1]->currentText(), QStringLiteral("Keuken"));
    setDisp(144, 200, 17);
    d->sdClick(2);
    EXPECT_EQ(d->bs[2]->text(), QStringLiteral("128"));
    EXPECT_EQ(d->ps[2]->text(), QStringLiteral("6"));
    EXPECT_EQ(d->ss[2]->text(), QStringLiteral("17"));
    EXPECT_TRUE(forms().DispTouch->domodata->isVisibleTo(forms().DispTouch));

    // No display lines of this touch screen: a message, the edits stay.
    addTouch(QStringLiteral("Leeg"), 4, 80);
    // Deletes Leeg's display rows by their module name, leaving it none.
    for (int r = 1; r <= disp->PhysicalCount(); ++r)
        if (value(disp, r, "Naammodule") == QLatin1String("Leeg")) {
            disp->setRecNo(r);
            disp->Delete();
        }
    choose(QStringLiteral("Leeg"));
    d->ps[1]->setText(QStringLiteral("7"));
    d->sdClick(1);
    EXPECT_EQ(d->ps[1]->text(), QStringLiteral("7"));
    EXPECT_TRUE(messages().last().contains(QStringLiteral("disptouch.dbf")));
}

// The box that stretches the picture to its frame, found by its Dutch caption and ticked by hand.
TEST_F(TouchDesignerTest, TheStretchBoxIsFoundByItsDutchCaptionAndStretchesThePicture)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    // Brings the designer up as a real window, so the checkbox can be clicked through the mouse.
    ASSERT_TRUE(hand::activate(d));
    // Half the 240x128 screen size, so stretching visibly changes the pixmap size.
    d->picture = picture({{0, 0}}).scaled(120, 64);
    d->passendClick();
    QCheckBox* box = nullptr;
    for (QCheckBox* b : d->findChildren<QCheckBox*>())
        if (b->text() == QLatin1String("Passend in venster"))
            box = b;
    ASSERT_NE(box, nullptr) << "no box captioned \"Passend in venster\"";
    // Before ticking, the pixmap keeps the picture's own 120x64 size.
    EXPECT_EQ(d->Image1->pixmap().size(), QSize(120, 64));
    ASSERT_TRUE(hand::click(box));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(d->Image1->pixmap().size(), d->Image1->size());
}

TEST_F(TouchDesignerTest, PickingAPositionOnTheScreenImage)
{
    addTouch(QStringLiteral("Scherm"), 3, 40);
    choose(QStringLiteral("Scherm"));
    // Image2 stays hidden until a position pick is started.
    EXPECT_FALSE(d->Image2->isVisible());
    // A click before any cell was under the pointer stores nothing.
    d->zs[5]->click();
    d->Image2Click();
    // ps starts at "0" and the click leaves it there.
    EXPECT_EQ(d->ps[5]->text(), QStringLiteral("0"));
    struct Case {
        int screen, x, y;
        const char *b, *p, *s;
    } cases[] = {{1, 100, 50, "0", "192", "16"}, {16, 130, 70, "128", "0", "31"}, {3, 239, 127, "128", "223", "18"}};
    for (const Case& c : cases) {
        // Both the stretched and the unstretched image must map the pointer to the same values.
        for (bool fit : {false, true}) {
            // Reselecting the touch screen each pass restores its fields before the screen button
            // is pressed.
            d->zoekprint->setEditText(QStringLiteral("Scherm"));
            d->zoekprintChange();
            d->grafKnop[c.screen]->click();
            d->passend->setChecked(fit);
            d->zsClick(5);
            EXPECT_TRUE(d->Image2->isVisibleTo(d));
            d->Image2MouseMove(c.x, c.y);
            d->Image2MouseMove(8, 0);   // between cells: tpos keeps its number
            d->Image2Click();
            // The click that stores a position also hides the image again.
            EXPECT_FALSE(d->Image2->isVisibleTo(d));
            EXPECT_EQ(d->bs[5]->text(), QLatin1String(c.b)) << c.screen;
            EXPECT_EQ(d->ps[5]->text(), QLatin1String(c.p)) << c.screen;
            EXPECT_EQ(d->ss[5]->text(), QLatin1String(c.s)) << c.screen;
        }
    }
    // The setting position of a field.
    d->ziClick(2);
    EXPECT_EQ(d->poscode, 22);
    d->Image2MouseMove(0, 0);
    d->Image2Click();
    EXPECT_EQ(d->pi[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(d->si[2]->text(), QStringLiteral("18"));
    // Wis of field 12 names it after itself.
    d->wisSensorClick(12);
    EXPECT_EQ(d->ts[12]->currentText(), QStringLiteral("sens 12"));
    // Wiping field 12 sets kt back to 14, the same value field 14 loaded with at the start of the
    // settings test.
    EXPECT_EQ(d->kt[12]->text(), QStringLiteral("14"));
}
