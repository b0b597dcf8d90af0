// Every window of the program shown on a small project, and every button the installer can press
// on it: nothing else may lie at the point where the button is drawn.
#include "bus_fixture.h"

#include "addresses/proout.h"
#include "core/vtlform.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <iostream>

namespace bustest {
namespace {

// A small project: a few modules and rooms, so that the windows show their lists and buttons.
class WindowWalk : public BusFixture {
protected:
    void SetUp() override
    {
        BusFixture::SetUp();
        ASSERT_TRUE(writeEmptyTable(schemaGraftree(), projectFile(QStringLiteral("graftree.dbf"))));
        TTable* rooms = forms().grafoutputs->Table2;
        m->tabelopenen(rooms);
        for (const char* room : {"Keuken", "Bureau"}) {
            rooms->Append();
            rooms->FieldByName(QStringLiteral("Verdiep")).setAsString(QString::fromLatin1(room));
            rooms->Post();
        }
        TTable* out = forms().conf_lamp->Table1;
        const struct { const char* naam; int groep, adres; } modules[] = {{"Keuken", 1, 12}, {"Living dim", 3, 1}};
        for (const auto& r : modules) {
            out->Append();
            out->FieldByName(QStringLiteral("Naammodule")).setAsString(QString::fromLatin1(r.naam));
            out->FieldByName(QStringLiteral("Groep")).setAsInteger(r.groep);
            out->FieldByName(QStringLiteral("Adres")).setAsInteger(r.adres);
            out->Post();
        }
    }
};

TEST_F(WindowWalk, NothingLiesOverAButtonOfAnyWindow)
{
    // Windows that show a module open with one chosen, as the installer comes to them: a click on
    // the first module of "Adressen Database" makes it the current module of the project.
    Tproout* db = forms().proout;
    db->Show();
    ASSERT_TRUE(hand::clickCell(db->DBGrid1, 0, 0));
    db->Close();

    QStringList covered;
    QStringList refused;
    int windows = 0;
    for (QWidget* w : forms().windows) {
        auto* form = qobject_cast<VtlForm*>(w);
        if (form)
            form->Show();
        else
            w->show();
        QCoreApplication::processEvents();
        if (!w->isVisible()) {
            refused << QString::fromLatin1(w->metaObject()->className());   // it needs its caller's choice
            continue;
        }
        ++windows;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || !b->isEnabled() || b->window() != w)
                continue;
            // Not drawn at all (scrolled away, no size): a matter of the window's size, not of
            // what lies over it.
            if (b->visibleRegion().isEmpty())
                continue;
            if (::testing::AssertionResult ok = hand::onTop(b); !ok)
                covered << QString::fromUtf8(ok.message());
        }
        if (form)
            form->Close();
        else if (!qobject_cast<QMainWindow*>(w))
            w->hide();
    }
    if (!refused.isEmpty())
        std::cout << "niet geopend zonder de keuze van hun oproeper: " << refused.join(QLatin1String(", ")).toStdString()
                  << "\n";
    EXPECT_GT(windows, 60);
    EXPECT_TRUE(covered.isEmpty()) << covered.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace bustest
