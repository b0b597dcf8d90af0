// The music display's lines and the amplifier's rows are each stored as one change before they
// are programmed: a table that cannot be written refuses the whole action with a Dutch message
// naming it, every table stays byte for byte as it was and nothing reaches the gateway.
#include "audio_fixture.h"

#include "userinput.h"

#include <QFile>

namespace audiotest {
namespace {

class AudioOneChangeTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        addOutput(QStringLiteral("Versterker oud"), 2, 30, ver(131));
        addOutput(QStringLiteral("Display woonkamer"), 3, 50, ver(142));   // yo_241
        ASSERT_TRUE(forms().proout->aanmakenmuziekdisplay1Click());
        w->Show();
        ASSERT_TRUE(hand::activate(w));
        ui->answers = {ui::Yes};   // the amplifier's record is made when it is first chosen
        ASSERT_TRUE(hand::pick(w->zoekprint, QStringLiteral("Display woonkamer")));
        ASSERT_TRUE(hand::pick(w->zoekversterker, QStringLiteral("Versterker oud")));
        ASSERT_EQ(read("muziek.dbf").size(), 1);
        ui->messages.clear();
        ui->answers.clear();
    }
    void setAudioReadOnly(const QString& file, bool on)
    {
        ASSERT_TRUE(QFile::setPermissions(projectFile(file), on ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther
                                                                 : QFile::ReadOwner | QFile::WriteOwner));
    }
};

TEST_F(AudioOneChangeTest, ReadOnlyTableRefusesProgrammingAndSendsNothing)
{
    struct Case {
        const char* what;
        QPushButton* Tdisplay_muziek::*button;
        const char* readOnly;
    };
    const Case cases[] = {
        {"display texts", &Tdisplay_muziek::prog_disp, "outlogic.dbf"},
        {"amplifier settings", &Tdisplay_muziek::prog_muziek, "muziek.dbf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPushButton* button = w->*c.button;
        ASSERT_TRUE(hand::retype(w->tuit, QStringLiteral("Uit")));
        ASSERT_TRUE(hand::retype(w->tk1, QStringLiteral("Zaal")));
        sent();
        const auto before = snapshot();
        const QString file = QString::fromLatin1(c.readOnly);
        setAudioReadOnly(file, true);
        ASSERT_TRUE(hand::click(button));
        setAudioReadOnly(file, false);
        ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join("|").toStdString();
        const QString text = ui->messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("alleen lezen")) && text.contains(file) &&
                    text.endsWith(QStringLiteral("Er werd niets gewijzigd of verzonden.")))
            << text.toStdString();
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(sent().toHex(' '), QByteArray());
        // No edit of the refused action is left for a later move to store.
        for (TTable* t : {w->Table1, forms().Domo_logica->Table1})
            t->First();
        EXPECT_EQ(snapshot(), before);

        // Writable again: the same click stores and sends.
        ui->messages.clear();
        ASSERT_TRUE(hand::click(button));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join("|").toStdString();
        EXPECT_NE(snapshot().value(file), before.value(file));
        EXPECT_FALSE(sent().isEmpty());
    }
}

} // namespace
} // namespace audiotest
