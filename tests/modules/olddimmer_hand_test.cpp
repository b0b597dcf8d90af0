// The old-dimmer dialog opened by the creation window's "dimmer" type, filled in by hand: its
// group, version, module name and a channel name reach the new rows of outputs.dbf.
#include "creation_fixture.h"
#include "userinput.h"

#include "addresses/aanm_ana.h"

#include <QPushButton>

namespace creationtest {
namespace {

// Replaces a field's text by keys: the old text is erased with Backspace, then typed.
::testing::AssertionResult oldDimHandRetype(QLineEdit* e, const QString& text)
{
    if (auto ok = hand::type(e, QString()); !ok)
        return ok;
    if (auto ok = hand::key(Qt::Key_End); !ok)
        return ok;
    for (int n = int(e->text().size()); n > 0; --n)
        if (auto ok = hand::key(Qt::Key_Backspace); !ok)
            return ok;
    return hand::type(e, text);
}

using OldDimmerByHand = CreationFixture;

TEST_F(OldDimmerByHand, DialogFromTheDimmerTypeCreatesTheModuleWithItsChannels)
{
    w->Show();
    ASSERT_TRUE(hand::activate(w));
    ASSERT_TRUE(hand::key(Qt::Key_F12));   // expert mode shows the type buttons
    QPushButton* dimmer = w->typeButtons.value(QStringLiteral("dimmer"));
    ASSERT_NE(dimmer, nullptr);
    Taanm_ana* d = forms().aanm_ana;
    bool shown = false;
    ui->onModal = [&](QWidget* dialog) {
        shown = dialog == d;
        dialog->show();
        EXPECT_TRUE(hand::activate(dialog));
        EXPECT_TRUE(hand::pick(d->groep, QStringLiteral("3")));
        EXPECT_TRUE(hand::pick(d->versiebox, QStringLiteral("ulo_163")));
        EXPECT_TRUE(oldDimHandRetype(d->mo, QStringLiteral("Dimmer living")));
        EXPECT_TRUE(oldDimHandRetype(d->k1, QStringLiteral("Zithoek")));
        EXPECT_TRUE(hand::click(d->ok));
        return 0;
    };
    ASSERT_TRUE(hand::click(dimmer));
    ui->onModal = nullptr;
    ASSERT_TRUE(shown);
    const QJsonArray rows = read(QStringLiteral("outputs.dbf"));
    ASSERT_EQ(rows.size(), 33) << ui->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows[0]["NAAMMODULE"].toString(), QStringLiteral("Dimmer living"));
    EXPECT_EQ(rows[0]["GROEP"].toInt(), 3);
    EXPECT_EQ(rows[0]["VERSIE"].toString(), QStringLiteral("ulo_163"));
    EXPECT_EQ(rows[1 + 14]["NAAMMODULE"].toString(), QStringLiteral("Zithoek"));   // channel 1
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(w->isVisible());
}

} // namespace
} // namespace creationtest
