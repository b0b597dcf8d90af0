// Temperature sensors kept in outlogic.dbf (variant B) and in inputs.dbf (variant A): load, save
// and programming, and the refusals that leave tables and bus untouched.
#include "displays_fixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

using namespace disptest;

class SensorTest : public DisplaysFixture {
public:
    // Fills line n of one of the four line pages as the installer would: it ticks the line active
    // and types the group, the address, the output name and the function. The refusal cases below
    // show that page 0 is "Verwarmen aan", page 1 is "Verwarmen uit" and page 3 is "Koelen uit".
    // The loops here use n from 1 to 6.
    void line(int page, int n, const QString& g, const QString& a, const QString& name, const QString& fct)
    {
        d->lact[size_t(page)][size_t(n)]->setChecked(true);
        d->lgrp[size_t(page)][size_t(n)]->setText(g);
        d->ladr[size_t(page)][size_t(n)]->setText(a);
        d->ltxt[size_t(page)][size_t(n)]->setText(name);
        d->lfct[size_t(page)][size_t(n)]->setEditText(fct);
    }
};

// A variant B sensor (version 72 at 3/40) with every line inactive: the save still sends the whole
// block. Then one active target shows up in its own frame.
TEST_F(SensorTest, VariantBAllInactiveThenOneTarget)
{
    create(QStringLiteral("Sensor B"), 3, 40, 72);
    selectSensor(QStringLiteral("Sensor B"));
    // A freshly created block stores a repeat of 0, and the window shows it as 200.
    EXPECT_EQ(d->v_herh->currentText(), "200") << "a created block holds 0";
    EXPECT_EQ(d->k_delta->text(), "1");
    // All 24 lines (4 pages of 6) are unticked, so each target slot on the wire must come out as
    // FF FF.
    for (int p = 0; p < 4; ++p)
        for (int n = 1; n <= 6; ++n)
            d->lact[size_t(p)][size_t(n)]->setChecked(false);
    d->v_herh->setEditText("100");
    d->k_herh->setEditText("100");
    ui->messages.clear();
    d->bewaren->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    QByteArray w = wire();
    ASSERT_EQ(w.size(), 28 * 6);
    // cell(c) takes bytes 2..3 of the frame for block line c. For example, cell(16) starts at
    // offset 6*14+2 = 86.
    auto cell = [&](int c) { return w.mid(6 * (c - 2) + 2, 2); };
    EXPECT_EQ(cell(2), hex("64 01"));
    EXPECT_EQ(cell(16), hex("64 01"));
    EXPECT_EQ(cell(3), hex("00 00"));
    EXPECT_EQ(cell(17), hex("00 00"));
    for (int c : {4, 9, 10, 15, 18, 23, 24, 29})
        EXPECT_EQ(cell(c), hex("FF FF")) << c;

    // Heating on, line 1: Toggle 2/17.
    line(0, 1, "2", "17", "Lamp", "Toggle");
    d->bewaren->click();
    w = wire();
    EXPECT_EQ(w.mid(12, 6), hex("28 F3 11 22 04 00"));
    // Selected again: the same targets, and inactive lines come back empty.
    d->ltxt[0][1]->clear();
    selectSensor(QStringLiteral("Sensor B"));
    EXPECT_TRUE(d->lact[0][1]->isChecked());
    EXPECT_EQ(d->ltxt[0][1]->text(), "Lamp");
    EXPECT_EQ(d->lfct[0][1]->currentText(), "Toggle");
    EXPECT_FALSE(d->lact[1][2]->isChecked());
    EXPECT_EQ(d->lgrp[1][2]->text(), "");
    EXPECT_EQ(d->v_herh->currentText(), "100");
    const QList<QJsonObject> rows = rowsOf("outlogic.dbf", "Sensor B");
    EXPECT_EQ(rows[2]["I_OTEXT"].toInt(), 1);
    EXPECT_EQ(rows[2]["FCTTEXT"].toInt(), 3);
    EXPECT_EQ(rows[8]["ACTGROEP"].toInt(), 255);
    EXPECT_EQ(d->dispnaam, "Sensor B");
    EXPECT_EQ(d->dispadres, "40");
}

// A variant A sensor (version 70 at 3/41) keeps its lines in inputs.dbf. Here the frame index
// equals the block line, so frame k starts at 6*k.
TEST_F(SensorTest, VariantAPositionsAndZeros)
{
    create(QStringLiteral("Sensor A"), 3, 41, 70);
    selectSensor(QStringLiteral("Sensor A"));
    // A stored cooling delta of 0 is shown as 10.
    EXPECT_EQ(d->k_delta->text(), "10") << "a stored cooling delta 0 loads as 10";
    line(0, 1, "1", "5", "Verwarming", "Set");       // block line 3
    line(2, 1, "1", "6", "Airco", "Set");            // block line 17
    line(1, 6, "1", "7", "Pomp", "Reset");           // block line 14
    // Repeat 0 and both deltas 0 are typed so the save can show how zeros are written: 200 (0xC8)
    // and 1.
    d->v_herh->setEditText("0");
    d->v_delta->setText("0");
    d->k_delta->setText("0");
    ui->messages.clear();
    d->bewaren->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    const QByteArray w = wire();
    ASSERT_EQ(w.size(), 40 * 6);
    auto lineBytes = [&](int k) { return w.mid(6 * k, 6); };
    EXPECT_EQ(lineBytes(1).mid(2, 2), hex("C8 01")) << "repeat 0 saves 200, delta 0 saves 1";
    // In this frame, 0x29 is the sensor's address 41 and 05 is the target address.
    EXPECT_EQ(lineBytes(3), hex("29 F0 05 31 80 33"));
    EXPECT_EQ(lineBytes(17).mid(2, 2), hex("06 31"));
    EXPECT_EQ(lineBytes(14).mid(2, 2), hex("07 11"));
    const QList<QJsonObject> rows = rowsOf("inputs.dbf", "Sensor A");
    EXPECT_EQ(rows[3]["UITGANG"].toString(), "Verwarming");
    EXPECT_EQ(rows[14]["FCTTEXT"].toInt(), 2);
    EXPECT_EQ(rows[16]["GROEP"].toInt(), 1);
    EXPECT_EQ(rows[12]["I_OTEXT"].toInt(), 1) << "heating-off line 4";
    // Round trip.
    for (int p = 0; p < 4; ++p)
        for (int n = 1; n <= 6; ++n)
            d->ltxt[size_t(p)][size_t(n)]->setText("x");
    selectSensor(QStringLiteral("Sensor A"));
    EXPECT_EQ(d->ltxt[0][1]->text(), "Verwarming");
    EXPECT_EQ(d->ltxt[2][1]->text(), "Airco");
    EXPECT_EQ(d->lfct[1][6]->currentText(), "Reset");
    EXPECT_EQ(d->v_herh->currentText(), "200");
    EXPECT_EQ(d->k_delta->text(), "1");
}

// Each case reselects the sensor first, so one bad value at a time is tested against a freshly
// loaded block.
TEST_F(SensorTest, RefusalsWriteAndSendNothing)
{
    create(QStringLiteral("Sensor B"), 3, 40, 72);
    struct Case { const char* name; std::function<void(SensorTest*)> set; const char* says; };
    const QList<Case> cases{
        {"stale function", [](SensorTest* t) { t->line(3, 2, "2", "9", "Lamp", ""); }, "Koelen uit, lijn 2"},
        {"group 16", [](SensorTest* t) { t->line(0, 3, "16", "9", "Lamp", "Set"); }, "Groep Verwarmen aan, lijn 3"},
        {"address 256", [](SensorTest* t) { t->line(1, 1, "1", "256", "Lamp", "Set"); }, "Adres Verwarmen uit, lijn 1"},
        {"repeat 300", [](SensorTest* t) { t->d->v_herh->setEditText("300"); }, "Herhalingsfrequentie"},
        {"delta x", [](SensorTest* t) { t->d->k_delta->setText("x"); }, "Delta"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectSensor(QStringLiteral("Sensor B"));
        c.set(this);
        // A byte snapshot of the project files. The save must leave them equal and send nothing.
        const auto before = files();
        ui->messages.clear();
        d->bewaren->click();
        EXPECT_EQ(files(), before);
        EXPECT_TRUE(wire().isEmpty());
        ASSERT_EQ(ui->messages.size(), 1);
        // Exactly one message, and it names the refused field or line.
        EXPECT_TRUE(ui->messages[0].text.contains(QString::fromLatin1(c.says))) << ui->messages[0].text.toStdString();
    }
    // A line as created (no name, 0/0, no function) keeps its stored function.
    selectSensor(QStringLiteral("Sensor B"));
    // A line left as created (0/0, no name, no function) passes the checks, and the full 28 frames
    // are sent.
    line(3, 2, "0", "0", "", "");
    ui->messages.clear();
    d->bewaren->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    EXPECT_EQ(wire().size(), 28 * 6);
}

} // namespace
