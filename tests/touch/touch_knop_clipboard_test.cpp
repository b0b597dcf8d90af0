// Copy, paste, wipe and undo of a touch-screen button and of one line, read back with
// python3-dbfread.
#include "knop_fixture.h"

#include <QAction>
#include <QPushButton>

using namespace touchtest;

// Fixture: the touch screen "Scherm" at group 3, address 40, with its buttons, and the button
// window open on it.
class TouchClipboardTest : public TouchKnopTest {
protected:
    void SetUp() override
    {
        TouchKnopTest::SetUp();
        addTouchWithButtons(QStringLiteral("Scherm"), 3, 40);
        chooseButton(QStringLiteral("Scherm"), 1, 5, 5);
    }
    // Lines with values of their own in all 15 copied fields and in those a paste keeps.
    void fill(int button, int base)
    {
        for (int r = 1; r <= 5; ++r) {
            const int v = base + r;
            set(line(1, 1, button, r), {{"Groep", v % 16},
                                        {"adres", v},
                                        {"Aan_Af", 1},
                                        {"fcttext", r},
                                        {"flktext", r + 1},
                                        {"i_otext", r % 3},
                                        {"progf0", 1},
                                        {"progf1", r % 2},
                                        {"progf2", 1},
                                        {"progf3", (r + 1) % 2},
                                        {"progf4", base % 2},
                                        {"progf5", 1},
                                        {"progf9", base % 2},
                                        {"blokw", base % 200},
                                        {"blokz", r}});
            const QByteArray u = QStringLiteral("knop %1 lijn %2").arg(button).arg(r).toUtf8();
            const QByteArray kontakt = QStringLiteral("k%1").arg(v).toUtf8();
            setText(line(1, 1, button, r), {{"uitgang", u.constData()},
                                            {"Functie", "Set"},
                                            {"Flank", base % 2 ? "Openen contact" : "Sluiten contact"},
                                            {"In_Out", "Ingang"},
                                            {"Naamkontak", kontakt.constData()}});
        }
    }
    // The JSON rows count from 0 while record numbers count from 1, hence the minus one.
    QJsonObject row(const QJsonArray& rows, int button, int r) { return rows[line(1, 1, button, r) - 1].toObject(); }
    // A row with the 15 copied values of `from` and everything else of `to`.
    static QJsonObject pasted(const QJsonObject& from, QJsonObject to)
    {
        for (const char* f : {"GROEP", "ADRES", "UITGANG", "FUNCTIE", "FLANK", "IN_OUT", "AAN_AF", "FCTTEXT", "FLKTEXT",
                              "I_OTEXT", "NAAMKONTAK", "PROGF0", "PROGF1", "PROGF2", "PROGF3"})
            to[QLatin1String(f)] = from[QLatin1String(f)];
        return to;
    }
    QString file() const { return projectFile(QStringLiteral("knop_touch.dbf")); }
};

// Before any copy, both undo actions are disabled. Each paste action adds exactly one message and
// changes no byte of the file.
TEST_F(TouchClipboardTest, NothingCopiedYetPastesNothing)
{
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    EXPECT_FALSE(k->ongedaanregister->isEnabled());
    fill(2, 20);
    knop->setRecNo(line(1, 1, 2, 3));
    const QByteArray before = testutil::readFile(file());
    for (QAction* a : {k->Plakkenschakelaar1, k->Plakkenregister1}) {
        const int shown = int(messages().size());
        a->trigger();
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_EQ(messages().last(), QStringLiteral("Er is nog niets gekopieerd."));
    }
    // Any pending edit is posted first, so the file compared is the one a paste would have
    // produced.
    if (knop->state() != TTable::dsBrowse)
        knop->Post();
    EXPECT_EQ(testutil::readFile(file()), before);
}

TEST_F(TouchClipboardTest, ButtonCopiedOnLineThreePastedOnLineFive)
{
    fill(2, 20);
    fill(9, 91);
    const QJsonArray before = readKnop();
    knop->setRecNo(line(1, 1, 2, 3));
    k->Kopierenschakelaar1->trigger();
    EXPECT_TRUE(k->ongedaanmaken->isEnabled());
    EXPECT_EQ(knop->RecNo(), line(1, 1, 2, 3));
    knop->setRecNo(line(1, 1, 9, 5));
    k->Plakkenschakelaar1->trigger();
    EXPECT_EQ(knop->RecNo(), line(1, 1, 9, 5));
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    if (knop->state() != TTable::dsBrowse)
        knop->Post();
    const QJsonArray after = readKnop();
    for (int r = 1; r <= 5; ++r) {
        // Register order: line 1 to line 1; keys, progf4..progf9 and the header words stay.
        EXPECT_EQ(row(after, 9, r), pasted(row(before, 2, r), row(before, 9, r))) << "line " << r;
        EXPECT_EQ(row(after, 2, r), row(before, 2, r)) << "line " << r;
    }
    // Worked numbers: fill(9, 91) gave PROGF4 = 91 % 2 = 1 and BLOKW = 91 % 200 = 91. Both survive
    // the paste.
    EXPECT_EQ(row(after, 9, 1)["PROGF4"].toInt(), 1);
    EXPECT_EQ(row(after, 9, 1)["BLOKW"].toInt(), 91);
}

TEST_F(TouchClipboardTest, UndoAfterWipingRestoresTheLastCopy)
{
    fill(4, 40);
    knop->setRecNo(line(1, 1, 4, 2));
    k->Kopierenschakelaar1Click();
    // A change, then a second copy: the undo brings back the second.
    set(line(1, 1, 4, 2), {{"adres", 222}});
    knop->setRecNo(line(1, 1, 4, 2));
    k->Kopierenschakelaar1Click();
    // A snapshot of the file as it stood at the second copy, including adres 222. This is what
    // undo must bring back.
    const QJsonArray copied = readKnop();

    const QByteArray before = testutil::readFile(file());
    // Answers are queued for the confirmation dialogs and taken in order: No here, so the wipe
    // leaves the file as it was.
    ui->answers << ui::No;
    k->wisschakelaar->click();
    EXPECT_EQ(testutil::readFile(file()), before);

    ui->answers << ui::Yes;
    k->wisschakelaar->click();
    EXPECT_EQ(messages().last(), QStringLiteral("Bent u zeker om te wissen?"));
    EXPECT_EQ(knop->RecNo(), line(1, 1, 5, 1));   // line 1 of the next button
    const QJsonArray wiped = readKnop();
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(row(wiped, 4, r)["UITGANG"].toString(), QString()) << r;
        EXPECT_EQ(row(wiped, 4, r)["AAN_AF"].toInt(), 0) << r;
        EXPECT_EQ(row(wiped, 4, r)["PROGF5"].toInt(), 1) << r;
    }
    EXPECT_TRUE(k->ongedaanmaken->isEnabled());   // a wipe takes no copy and keeps the undo

    knop->setRecNo(line(1, 1, 4, 4));
    k->ongedaanmaken->click();
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    const QJsonArray undone = readKnop();
    for (int r = 1; r <= 5; ++r) {
        // progf4 is not part of the copy: the wipe's 0 stays.
        QJsonObject want = row(copied, 4, r);
        want["PROGF4"] = 0;
        EXPECT_EQ(row(undone, 4, r), want) << "line " << r;
    }
    // Adres 222 shows that undo restored the second copy, not the first.
    EXPECT_EQ(row(undone, 4, 2)["ADRES"].toInt(), 222);
}

TEST_F(TouchClipboardTest, OneLineCopiedPastedAndWiped)
{
    fill(6, 60);
    fill(7, 71);
    const QJsonArray before = readKnop();
    knop->setRecNo(line(1, 1, 6, 2));
    k->Kopierenregister1->trigger();
    knop->setRecNo(line(1, 1, 7, 4));
    k->Plakkenregister1->trigger();
    EXPECT_EQ(knop->RecNo(), line(1, 1, 7, 4));
    EXPECT_FALSE(k->ongedaanmaken->isEnabled());
    EXPECT_FALSE(k->ongedaanregister->isEnabled());
    knop->setRecNo(line(1, 1, 7, 1));   // leaving the line stores it
    QJsonArray after = readKnop();
    for (int r = 1; r <= 5; ++r) {
        const QJsonObject want = r == 4 ? pasted(row(before, 6, 2), row(before, 7, 4)) : row(before, 7, r);
        EXPECT_EQ(row(after, 7, r), want) << "line " << r;
    }

    knop->setRecNo(line(1, 1, 7, 5));
    ui->answers << ui::Yes;
    k->wisregister->click();
    EXPECT_EQ(knop->RecNo(), line(1, 1, 7, 5));
    after = readKnop();
    EXPECT_EQ(row(after, 7, 5)["UITGANG"].toString(), QString());
    EXPECT_EQ(row(after, 7, 4)["UITGANG"].toString(), QStringLiteral("knop 6 lijn 2"));
    // The register undo pastes the line buffer.
    k->ongedaanregisterClick();
    knop->Post();
    after = readKnop();
    EXPECT_EQ(row(after, 7, 5)["UITGANG"].toString(), QStringLiteral("knop 6 lijn 2"));
}

TEST_F(TouchClipboardTest, PasteIntoALineOfAnotherTouchScreenIsRefused)
{
    addTouchWithButtons(QStringLiteral("Ander"), 3, 60);
    fill(2, 20);
    knop->setRecNo(line(1, 1, 2, 1));
    k->Kopierenschakelaar1Click();
    k->Kopierenregister1Click();
    const QByteArray before = testutil::readFile(file());
    // A record among the lines of "Ander". Both pastes add exactly one refusal message each.
    knop->setRecNo(4801 + 12);
    for (QAction* a : {k->Plakkenschakelaar1, k->Plakkenregister1}) {
        const int shown = int(messages().size());
        a->trigger();
        ASSERT_EQ(messages().size(), shown + 1);
        EXPECT_TRUE(messages().last().contains(QStringLiteral("Er werd niets gewijzigd.")));
    }
    ui->answers << ui::Yes << ui::Yes;
    // Even with Yes queued for both, the wipes here leave knop_touch.dbf byte-identical.
    k->wisschakelaarClick();
    k->wisregisterClick();
    EXPECT_EQ(testutil::readFile(file()), before);
}
